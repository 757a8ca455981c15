// The list menu: one of the controller's lists (layers, paints, brush presets, the gallery, the system menu, popup
// panels) as a docking panel. Collapsed it shows the current row alone; open it shows a content panel on the
// canvas interface with every row. It owns no data: the host's list data source gives the count and the row
// objects of its tag, and hears of taps.
#pragma once

#include "engine/brush_record.h"
#include "platform/ui/controls.h"
#include "widgets/ui_pos.h"

namespace vt {

/// List tags of the data source.
enum class ListTag { Layers = 0, PopupPanel = 1, Gallery = 15, Paints = 50, Presets = 70, SystemMenu = 1050 };

class ui_menu : public ui_pos {
public:
    /// The popup a gallery row's information opens; one at a time.
    static constexpr const char* ImageActionsName = "Image_ui_image_show";
    /// The question whether to discard a gallery row's file.
    static constexpr const char* DropQuestionName = "Image_ui_lib_drop";

    Ref<SceneObject> m_target;
    Ref<SceneObject> m_mask;
    Ref<SceneObject> m_note;
    Ref<Text> m_note_text;
    int m_t = 0;  ///< 1 after "select" or the end of a "clear" animation
    /// The object template of the content panel, instantiated when the menu opens.
    std::string m_item = "menu_content";
    /// The interface canvas its panel and rows stand on.
    std::string m_canvas = "Canvas";
    std::vector<std::shared_ptr<menuClass>> itemList;  ///< gallery and preset items
    std::vector<std::string> infoList;
    std::vector<TexturePtr> imageList;
    int button_t = 0;

    void onStart() override;
    void onFrame() override;
    /// The open content panel goes with its menu.
    void onDestroy() override {
        if (m_dlg_ui) m_dlg_ui->destroy();
    }
    void relist() override;
    void onButton(const std::string& c_path) override;
    /// Deletes the selected default-list row and its file.
    void onButton();

    void onRow(int index);
    void onTouchInfo(int index);
    void onTouchInfoButton(const std::string& tag, int index);
    void onTouch(int) { mouse_t = 60; }
    /// Removes a gallery item, its row, its thumbnail and its file. Returns 1.
    int removeItem(int index);
    /// Makes `item` the content panel and takes its size. Returns that size in world units.
    Rect put_ui(SceneObject& item);
    /// Frame-stepped words: "show_row" scrolls the current row into view.
    Routine show(std::string str);
    /// One step of that scroll toward row `index`: (0, 0, 100, 100), or zeros when the row is in view already.
    Rect onShow(int index);
    /// Where row `index` of a strip of 105-unit cells stands below the menu; zeros without a rectangle.
    Rect getRect(int index) const;
    SceneObject* addButton(const std::string& /*c_path*/, SceneObject* item, TexturePtr /*img*/) { return item; }
    /// A second pointer handler: the press tick counter, held back while a discard is armed (`m_type` 2).
    void onMouse1(int x, int y, int type, int tools);

    /// Row height in pixels of an open menu, and the collapsed row size (negative: the row keeps its own).
    float rowHeight() const;
    Vec2 collapsedRowSize() const;
    /// The scroll content the rows go into.
    RectTransform* content() const;
    int rowCount();

private:
    void layoutRows();
    void layoutGallery(int count);
    void collapsedRow();
    void openPanel();
    /// Docked and placed popups, the footer, information rows and the library's content.
    void placePopups();
    /// The panel's own quad and its collider cover the list as it is shown: the current row while collapsed, the
    /// content panel while open. Nothing beside it takes the panel's presses.
    void fitCollider();
    void styleRow(SceneObject& row, const RectTransform& view);
    /// The content offset that brings row `index` into view, or none when it is in view.
    std::optional<float> scrollTarget(int index) const;
    static void deleteListedFile(const std::string& path);
};

/// The dock record of a popup: held in the middle of the safe area, two cells above it, placed and not fast, until
/// it is moved.
void holdAsPopup(ui_pos& place);

}  // namespace vt
