// What the widgets ask of the painting controller. The shell puts a WidgetHost (or a class of its own derived from
// it) on the object "buffer"; every call upward from a widget passes through it, so the widgets know nothing of the
// shell. The defaults work over the engine alone, which is all the widget test scene needs.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/buffer_temp.h"

namespace vt {

class ui_dlg;
class ui_menu;
class ui_touch;

class WidgetHost : public Component {
public:
    /// The interface cell: world units and screen pixels. The shell's screen metrics keep them.
    float m_ui_width = 1;
    float m_ui_width_screen = 100;
    /// 0 landscape (or a tablet), 1 a portrait phone; other values are other layouts.
    int m_screenType = 0;
    /// Exponents of the slider values (brush size, paint thickness, opacity).
    float size_scale = 1.7f, houdu_scale = 1.7f, color_a_scale = 0.7f;
    /// The canvas's brush-size scale: the brush size at a slider value of 1 (the controller's, which each new
    /// canvas sets).
    float drawSize() const { return controller() ? controller()->m_draw_size : 300.f; }
    /// The light's base angles, degrees; the light rows add the settings' offsets to them.
    Vec3 m_light_con_pos{50, -30, 0};
    /// The widget that the pointer holds, from press to release.
    Ref<ui_touch> m_ui_touch;
    /// The carousel that the pointer holds, from press to release.
    Ref<ui_dlg> m_ui_dlg;

    /// The painting controller on the same object, or null.
    bufferTemp* controller() const;
    /// The settings record: the controller's, or one of the host's own when there is none.
    SysInfo& settings();
    /// The brush record, or null without a controller.
    virtual data_info* brushRecord();
    /// The image of the interface behind the panels, or null.
    TexturePtr uiTexture() const;
    /// The safe area in pixels, from the bottom left; a reported area that makes no sense gives the whole screen.
    virtual Rect GetValidScreenSafeArea() const;

    virtual void onButton(const std::string& command);
    virtual void relist_ui() {}
    virtual void showText(const std::string& text, const std::string& dlg = "");
    virtual std::string getString(std::string_view id) const;
    /// The colour shortcuts open the colour plane, or refresh it from the current colour when it is open.
    virtual void EnsureColorPlaneOpenForShortcut() {}
    /// The colour plane opens, or closes when it is open.
    virtual void ToggleColorPlaneForShortcut() {}
    /// The interface scale settings changed.
    virtual void on_ui_scale() { relist_ui(); }
    /// The popup factory: a settings panel on the interface, over a backdrop that closes it (or `image`, when given)
    /// for the types that have one. The default makes none.
    virtual SceneObject* config_menu(SceneObject* /*image*/, int /*type*/) { return nullptr; }

    /// The rows of one list tag, served by the subsystem that owns them (the gallery, the brush presets) rather than
    /// by the host itself.
    struct ListSource {
        std::function<int(ui_menu&)> count;
        std::function<SceneObject*(ui_menu&, int index)> row;
        std::function<void(ui_menu&, int index)> tapped;
    };
    /// A later source of the same tag replaces the earlier one.
    void setListSource(int tag, ListSource source) { m_listSources[tag] = std::move(source); }

    // The list data source of the list menus. These defaults ask the list source of the tag, when there is one; a
    // host that serves tags of its own passes the others on to them.
    virtual int list_getCount(ui_menu& menu, int tag);
    virtual SceneObject* list_get_ui(ui_menu& menu, int tag, int index);
    virtual void list_on_button(ui_menu& menu, int tag, int index);

    // Values that widgets write. The defaults write the engine's brush.
    /// The brush colour, straight alpha.
    virtual Color color() const;
    virtual void setColor(Color color);
    /// Channel 0 to 3 of the brush colour.
    virtual void setColorChannel(int channel, float value);
    virtual void setBrushSize(int size);
    virtual void setThickness(float rate);
    virtual void setDiluteRate(float rate);
    /// Paper and light controls of the settings rows.
    virtual void OnColor_light(float /*value*/) {}
    virtual void onPaperMat_smoothess(float value);
    virtual void onPaperMat_metallic(float value);
    virtual void onSide(float value);
    virtual void onDiluteRate(float value) { setDiluteRate(value); }
    virtual void setPaperMaterial(std::string_view name, float value);
    virtual void reDraw();
    /// Turns the scene's light to its base angles plus the settings' offsets.
    virtual void turnLight();

    // Carousel actions.
    virtual std::string m_drawPath() const { return m_shownPreset; }
    virtual void setDrawPath(const std::string& path) { m_shownPreset = path; }
    virtual void onLoadDraw(const std::string& path);
    /// Opens a picture as a new canvas; the picture itself never becomes the document the next save writes. The
    /// default hands the path to the opener of documents, when one has been set.
    virtual void onLoadImage(const std::string& path) {
        if (m_documentOpener) m_documentOpener(path);
    }
    /// Who opens canvas files and imports pictures for the widgets (the documents subsystem).
    void setDocumentOpener(std::function<void(const std::string&)> opener) { m_documentOpener = std::move(opener); }
    /// 0 while no drawing tool (pen or pointer) is pressed.
    virtual int drawToolsPressed() const { return 0; }

    // What the tool highlight needs to know of the brush.
    virtual int pickMode() const;
    virtual int pressureType() const;
    virtual int toolsType() const;

private:
    const ListSource* listSource(int tag) const;

    std::map<int, ListSource> m_listSources;
    std::function<void(const std::string&)> m_documentOpener;
    SysInfo m_ownSettings;
    Color m_ownColor{0.25f, 0.41f, 0.4f, 1};
    std::string m_shownPreset;
};

/// The host on the object "buffer", or null.
WidgetHost* findWidgetHost();

}  // namespace vt
