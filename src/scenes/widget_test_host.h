// The host of the widget test scene: screen metrics, the commands of the scene's controls, a paint list and the
// popups, without the painting engine. Every widget of the toolkit is built and can be driven here.
#pragma once

#include "widgets/ui_dlg.h"
#include "widgets/ui_menu.h"

namespace vt {

class WidgetTestHost : public WidgetHost {
public:
    /// The commands that reached the host, oldest first.
    std::vector<std::string> commands;
    std::string status;
    int tool = 0;  ///< Tool of the brush
    int act = 0;   ///< pick mode
    int pressure = 0;
    int saves = 0;  ///< settings saves asked for
    std::string loadedPreset, openedPicture;
    /// The brush record the rows write, in place of the painting engine's.
    data_info brush;
    data_info* brushRecord() override { return &brush; }

    void onStart() override;
    void onFrame() override;
    void onButton(const std::string& command) override;
    void relist_ui() override;
    void showText(const std::string& text, const std::string& dlg = "") override;
    void on_ui_scale() override;

    int list_getCount(ui_menu& menu, int tag) override;
    SceneObject* list_get_ui(ui_menu& menu, int tag, int index) override;
    void list_on_button(ui_menu& menu, int tag, int index) override;

    void onLoadDraw(const std::string& path) override { loadedPreset = path; }
    void onLoadImage(const std::string& path) override { openedPicture = path; }
    int pickMode() const override { return act; }
    int pressureType() const override { return pressure; }
    int toolsType() const override { return tool; }

    /// Measures the screen again and, when it changed, lays every panel out afresh.
    void measure();
    void showColour();
    void openSettings();
    void openGallery();
    void openBrushes();

private:
    void layoutStrip();
    void placeHueStrip();
    void placePlane();
    void fillBars();
    void fillCarousels();

    int m_frames = 0;
    IVec2 m_measured{0};
    float m_measuredDpi = 0;
    std::vector<Ref<SceneObject>> m_paintRows;
    std::vector<Ref<ui_dlg>> m_pending;
    std::vector<Ref<SceneObject>> m_overlay;
    Ref<ui_menu> m_menu;
    Ref<SceneObject> m_sizeSlider;
};

}  // namespace vt
