// A panel kept in place by rules: tool buttons, tool bars, menus, sliders and information panels. Its dock record
// says where it belongs; the panel layout (ui_pos_layout.cpp) moves and sizes it there while it is live. The user
// drags a live panel to a new place (which undocks it), holds it for five seconds to make it live, double-clicks it
// to pin it, and drops it on a tool bar or the picture library to make it a member there.
#pragma once

#include <optional>

#include "widgets/ui_info.h"
#include "widgets/ui_touch.h"

namespace vt {

/// States of a panel (`itemType`). Negative values never enter edit mode by a long press.
enum class PanelState { Reset = 0, Open = 1, Collapsed = 2, Library = 3, DockedPopup = 5, PlacedPopup = 50 };

/// What a panel is (`categroy`).
namespace Category {
inline constexpr std::string_view Button = "button", Tools = "tools", Slider = "slider", Menu = "ui_menu",
                                  Dialog = "dlg", Info = "info";
}

/// A bar's cell t (a button's side), the padding at its ends and the gap between members, in world units.
struct BarMetrics {
    float t, pad, gap;
};
BarMetrics barMetrics(float cell, float toolsScale);
/// The local scale of a tool button, in a bar or not: a bar gives its members this scale, so a button's quad is
/// built at its shown size divided by it, and its press feedback and drags scale relative to it.
inline float toolButtonScale(float toolsScale) { return 0.4f * toolsScale; }

class ui_pos : public ui_touch {
public:
    /// A dock record with its member names, as a stored layout would keep it.
    struct ui_pos_list {
        ui_info info;
        std::vector<std::string> list;
    };

    static constexpr float DoubleClickInterval = 0.35f;  ///< seconds
    static constexpr float ClickMoveTolerance = 14;      ///< screen pixels
    /// Ticks of a press that make the panel live (5 s).
    static constexpr int LongPressTicks = 151;

    std::string id;  ///< the member id: its object name, once it joins a bar or the library
    int pos_type = 0;
    std::optional<ui_info> m_pos_info;
    std::vector<std::string> m_itemList;  ///< members of a bar, the library or an information panel
    std::vector<std::string> m_buttonList;
    int itemType = int(PanelState::Collapsed);
    int edit_t = 0;  ///< frames of live layout and editing left
    float edit_time = 0;
    std::string group;  ///< the id of the owner the panel belongs to
    Ref<ui_pos> group_info;
    std::string categroy;
    std::string ui_type;
    int m_mouse_time = 0;
    float m_lastClickTime = -1;
    Vec2 m_lastClickPosition{0};
    Vec2 m_clickStartPosition{0};
    bool m_clickCandidate = false;
    int ui_speed = 3;            ///< frames of fast layout left
    float old_x = 0, old_y = 0;  ///< grab offset, pixels
    Ref<SceneObject> m_dlg_ui;   ///< the content object
    Rect m_dlg_rect{0, 0, 0, 0};
    int row_count = 0, row_height = 0;
    Ref<SceneObject> m_bottom_ui;
    Rect m_bottom_rect{0, 0, 0, 0};
    Rect m_view_rect{0, 0, 0, 0};
    ui_pos_list pos_List;
    Ref<SceneObject> hide_button;
    MaterialPtr hide_button_mat;
    Ref<SceneObject> m_text_ui, m_button_ui, m_note_button;

    void onStart() override;
    void onFrame() override;
    /// Creates the dock record when missing. Returns 1.
    int init();
    void relist() override;
    void onMouse(int x, int y, int type, int tools) override;
    SceneObject& add_Button(const std::string& c_path, const std::string& imagePath, float w, float h, MaterialPtr mat,
                            int itemType) override;

    /// The size as a member of a bar, world units; a height of -1 leaves it to the bar.
    Vec2 getSize(int type = 0) const;
    /// The `itemType` of the panel named `name` when the screen point lies in its rectangle, else 0.
    static int isItem(std::string_view name, float x, float y);
    static std::string isCategroy(std::string_view name, float x, float y);
    /// Where a rectangle of size r1 and pivot pivot1 stands so that its point at p1 meets this panel's point at p2
    /// plus the offset p.
    Vec3 fixedToPoint(Vec2 p, Rect r1, Vec2 pivot1, Vec2 p1, Vec2 p2) const;
    Vec3 fixedToPoint_ui(Vec2 p, Rect r1, Vec2 pivot1, Vec2 p1, Vec2 p2) const {
        return fixedToPoint(p, r1, pivot1, p1, p2);
    }
    /// Places the tool highlight behind the active tool. Returns 1 (0 for a panel of kind 17).
    int update_ui();
    std::string save() const;
    void load();

    bool pinned() const { return m_pos_info && m_pos_info->_fixed == 1; }
    /// A tap on a part of the panel that handles its own presses (a list's row, the colour field), at a screen point:
    /// it counts as a click toward the double click that pins or unpins the panel.
    void clickTap(Vec2 at);
    bool pressed() const { return mouse_t > 0; }

protected:
    /// One frame of the panel layout, after the gate; false when the panel is not laid out.
    bool layout();

private:
    void grabOffset(int x, int y);
    void doubleClick(int x, int y);
    void joinToolBar(int x, int y, bool& joined);
    void joinLibrary(int x, int y, bool& joined);
    void setMaterialBounds(Material& m, bool body);

    // The layout's steps (ui_pos_layout.cpp).
    Vec2 targetSize(WidgetHost& host, float f);
    Vec2 barSize(WidgetHost& host, float& f);
    /// The bar's cell, ends and gaps, the last two narrowed where the members would not fit the safe area.
    BarMetrics fittedBar(WidgetHost& host);
    Vec2 dockTarget(WidgetHost& host) const;
    void moveToDock(WidgetHost& host, float f);
    void keepOnScreen(WidgetHost& host);
    void layoutBarMembers(WidgetHost& host, Vec2 size, float f);
    void layoutInfoRows(WidgetHost& host, float f);
    void pressFeedback();
};

/// The panel on the object named `name`, or null.
ui_pos* findPanel(std::string_view name);

}  // namespace vt
