// The settings panel: a canvas-interface panel of slider and button rows in two columns, one row per setting. The
// settings popups add rows with onSet and lay them out with update_menu; "back" and "next" page through long lists.
#pragma once

#include "platform/ui/graphic.h"
#include "widgets/ui_touch.h"

namespace vt {

class ui_group;

class draw_ui : public ui_touch {
public:
    /// Canvas units of one row.
    static constexpr float RowWidth = 170, RowHeight = 70;
    /// Physics steps during which a further word is dropped.
    static constexpr int DebounceSteps = 15;
    /// A page from this on also asks for a backdrop image.
    static constexpr int BackdropPage = 10000;

    /// Object templates of slider rows and of button rows.
    std::string m_slider_pre = "setting_slider", m_button_pre = "setting_button";
    /// The template of a button row with no title and no template of its own.
    static constexpr const char* LegacyButton = "Button (Legacy) 1";
    Ref<SceneObject> m_img;  ///< the backdrop image
    MaterialPtr m_mat;
    int m_pos_type = 0;
    int bian = 10;  ///< margin, canvas units
    int page = 0;
    int pageSize = 4;
    int pageWidth = 1;
    Ref<SceneObject> m_backButton, m_nextButton;
    int m_width = 0;
    float m_scale = 1;
    int relist_type = 0;
    Ref<SceneObject> m_text_ui, m_button_ui;

    void onStart() override;
    void onFrame() override {}
    void onPhysicsStep() override {
        if (m_direction > 0) --m_direction;
    }

    SceneObject* onSet(const std::string& c_type, WidgetHost* c_info, const std::string& c_id, float c_value,
                       float c_start, float c_end, const std::string& pre = "", const std::string& title = "",
                       SceneObject* background = nullptr);
    SceneObject* onSet(int relist_type, const std::string& c_type, WidgetHost* c_info, const std::string& c_id,
                       float c_value, float c_start, float c_end, const std::string& pre = "",
                       const std::string& title = "");
    void update_menu();
    void update_menu1();
    void update_menu2();
    void onButton(const std::string& str) override;
    void update_ui();
    int getSize() const { return 0; }

    int rowCount() const { return int(m_list.size()); }

private:
    SceneObject* addRow(bool full, const std::string& c_type, WidgetHost* c_info, const std::string& c_id,
                        float c_value, float c_start, float c_end, const std::string& pre, const std::string& title);
    RectTransform* panelRect() const { return object().get<RectTransform>(); }
    void place(SceneObject& row, Vec2 centre, Vec2 size);
    void backdropImage();
};

}  // namespace vt
