/*
 * Feeds the widget materials of interface images. Plain and dialog images are refreshed on every
 * physics step, while hover rows change only when the pointer enters or leaves, so the two paths
 * never write to the same image while its kind stays the same. Both need a widget host, which
 * supplies the backdrop and the theme, and return early without one. ui_uv is separate: it sets up
 * one image a frame after its start and then ends.
 */
#include "widgets/config_mat.h"

#include "platform/core/log.h"
#include "platform/runtime.h"
#include "platform/scene/camera.h"
#include "platform/ui/canvas.h"
#include "widgets/ui_group.h"

namespace vt {

void config_mat::lookUp() {
    _image = object().get<Image>();
    _rect = object().get<RectTransform>();
    _uiGroup = object().get<ui_group>();
}

// The image gets its own copy of the material, so values set here do not show on other images that
// started from the same one.
void config_mat::onCreate() {
    lookUp();
    if (_image && _image->material) _image->material = copyOf(_image->material);
}

WidgetHost* config_mat::GetBuffer() {
    // A host once found is kept; while there is none, each call searches again.
    if (!m_info) m_info = findWidgetHost();
    return m_info.get();
}

void config_mat::onButtonTouch(const std::string&) { logInfo("."); }

Material* config_mat::imageMaterial() const { return _image ? _image->material.get() : nullptr; }

// The smallest of three limits wins: 95% of the screen width, 70% of its height, and a width of
// four inches. At 1920 x 1080 and 96 dpi they are 2.13, 0.96 and 0.45, so the dialog is scaled by
// 0.45 and is 384 pixels wide.
float config_mat::dialogScale(IVec2 screenSize, float dpi) {
    return std::min({float(screenSize.x) * 0.95f / 855, float(screenSize.y) * 0.7f / 790, dpi * 4 / 855});
}

void config_mat::onPhysicsStep() {
    lookUp();
    // Hover rows must be left out here, or the next step would overwrite the colours the pointer
    // handlers have set.
    if (m_type == int(MatKind::HoverRow) || m_type == int(MatKind::HoverRowLit) || m_type == int(MatKind::Still))
        return;
    WidgetHost* owner = GetBuffer();
    Material* m = imageMaterial();
    if (!owner || !m || !_rect) return;
    if (m_type == int(MatKind::Dialog)) {
        const float s = dialogScale(screen().size(), screen().dpi);
        object().setLocalScale({s, s, 1});
        const Vec2 size = _rect->size();
        // Half of what the scaled dialog leaves free goes on each side: 384 pixels on a 1920 wide
        // screen give an x of 768.
        _rect->setAnchoredPosition(
            {(float(screen().width) - size.x * s) * 0.5f, (float(screen().height) - size.y * s) * 0.5f});
    }
    const Rect shown = _rect->canvasRect();
    const UiCanvas* canvas = _image->canvas();
    // The canvas rectangle is multiplied by the scale factor to match the screen size in pixels
    // set below. _image is not null here, since imageMaterial returned a material.
    const float k = canvas ? canvas->scaleFactor() : 1;
    const TexturePtr backdrop = owner->uiTexture();
    m->set("_ui_texture", backdrop);
    m->set("_direction", 0);
    m->set("_start_x", shown.x * k);
    m->set("_start_y", shown.y * k);
    m->set("_width", shown.width * k);
    m->set("_height", shown.height * k);
    m->set("_pos", 0);
    m->set("_screenWidth", screen().width);
    m->set("_screenHeight", screen().height);
    m->set("_img", backdrop);
    if (m_image) m->set("_img_ui", m_image);
    m->set("_a", m_t);
    m->set("_scale", m_scale);
    m->set("_scale_image", m_scale_image);
    m->set("_bgColor", m_color);
    m->set("rect_range", owner->m_ui_width_screen / 5);
}

void config_mat::onPointerEnter(const PointerEvent&) {
    if (m_type != int(MatKind::HoverRow) && m_type != int(MatKind::HoverRowLit)) return;
    WidgetHost* owner = GetBuffer();
    Material* m = imageMaterial();
    if (!owner || !m) return;
    const SysInfo& theme = owner->settings();
    if (_uiGroup && _uiGroup->m_buttonText) _uiGroup->m_buttonText->color = theme.ui_image_text_color;
    m->set("_a", 1);
    m->set("rect_range", rect_range);
    m->set("_color", theme.ui_image_text_color);
    m->set("_bgColor", theme.ui_image_color);
    m->set("_type", m_type == int(MatKind::HoverRow) ? 3 : 1);
}

void config_mat::onPointerExit(const PointerEvent&) {
    if (m_type != int(MatKind::HoverRow) && m_type != int(MatKind::HoverRowLit)) return;
    WidgetHost* owner = GetBuffer();
    Material* m = imageMaterial();
    if (!owner || !m) return;
    const SysInfo& theme = owner->settings();
    // HoverRow fades out with _a at 0 and keeps the _type it was given on entry; HoverRowLit stays
    // at 1.
    m->set("_a", m_type == int(MatKind::HoverRow) ? 0 : 1);
    if (_uiGroup && _uiGroup->m_buttonText) _uiGroup->m_buttonText->color = theme.ui_text_color;
    m->set("_color", theme.ui_text_color);
    if (_image) _image->color = theme.ui_text_color;
    m->set("_bgColor", Color{theme.ui_color.r, theme.ui_color.g, theme.ui_color.b, 0});
    if (m_type == int(MatKind::HoverRowLit)) m->set("_type", 1);
}

Routine ui_uv::update_ui() {
    co_await nextFrame();
    Image* image = object().get<Image>();
    SceneObject* cameraObject = scene().find("cam (1)");
    const Camera* camera = cameraObject ? cameraObject->get<Camera>() : nullptr;
    if (image) {
        material = copyOf(material ? material : image->material);
        if (material) {
            if (camera) material->set("_img", camera->target);
            const Vec2 size = image->rectTransform().size();
            // The scale is 32 over the image's size, so a width of 128 gives 0.25; an empty side
            // gives 0 instead of a division by zero.
            material->set("m_scale_x", size.x > 0 ? 32 / size.x : 0);
            material->set("m_scale_y", size.y > 0 ? 32 / size.y : 0);
        }
        image->material = material;
    }
    co_await nextFrame();
}

}  // namespace vt
