// The material driver of canvas-interface images: every physics step it tells the image's widget material where
// the image is, how big the screen is, the interface backdrop and its own colours; list rows get hover feedback
// in the theme colours instead. ui_uv shows the second camera's picture on an image.
#pragma once

#include "platform/ui/controls.h"
#include "widgets/widget_host.h"

namespace vt {

class ui_group;

/// Kinds of `config_mat`.
enum class MatKind { Plain = 0, HoverRow = 5, HoverRowLit = 6, Still = 7, Dialog = 70 };

class config_mat : public Component, public PointerHandler {
public:
    Ref<WidgetHost> m_info;
    MaterialPtr m_mat;
    int m_type = 0;
    Color m_color{0, 0, 0, 0};
    TexturePtr m_image;
    std::string m_id;
    float m_scale = 0.3f;
    float m_scale_image = 0.2f;
    float m_t = 1;
    float rect_range = 0.06f;
    Ref<SceneObject> m_target;
    Ref<Text> m_text;

    void onCreate() override;
    void onStart() override { lookUp(); }
    void onPhysicsStep() override;
    WidgetHost* GetBuffer();
    /// A touch a template binds; it is only logged.
    void onButtonTouch(const std::string& type);
    void onPointerEnter(const PointerEvent&) override;
    void onPointerExit(const PointerEvent&) override;

    /// The dialog scale that fits a 855 x 790 dialog on this screen.
    static float dialogScale(IVec2 screenSize, float dpi);

private:
    void lookUp();
    Material* imageMaterial() const;

    Ref<Image> _image;
    Ref<RectTransform> _rect;
    Ref<ui_group> _uiGroup;
};

class ui_uv : public Component {
public:
    MaterialPtr material;

    void onStart() override { start(update_ui()); }

private:
    Routine update_ui();
};

/// A picture loader that loads nothing: its routine waits a frame and ends.
class loadImage : public Component {
public:
    Routine load(std::string /*path*/) { co_await nextFrame(); }
};

/// Interface configuration with no behaviour of its own.
class ui_config : public Component {};

}  // namespace vt
