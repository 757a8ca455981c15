#include "widgets/ui_index.h"

#include "engine/mapping.h"
#include "platform/runtime.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "widgets/ui_plane.h"

namespace vt {
namespace {

float unit(float value) { return std::isfinite(value) ? std::clamp(value, 0.f, 1.f) : 0; }

}  // namespace

void ui_index::onStart() {
    copyMaterials();
    m_x = m_y = 0;
    mouse_x = mouse_y = -1;
    SceneObject& own = object();
    own.tag = "touch";
    own.layer = Layer::Ui;
    // An inch and a half on screen, kept between a quarter and six tenths of the smaller screen side.
    const float m = std::min(getScreenWidthInGame(), getScreenHeightInGame());
    const float inches = screenXtoGame(screen().dpi * 1.5f) - screenXtoGame(0);
    const float s = std::clamp(inches, 0.25f * m, 0.6f * m);
    const ui_plane* plane = scene().find<ui_plane>("plane");
    const Vec2 at{plane ? plane->m_rect.x : 0, plane ? plane->m_rect.y : 0};
    if (Graphic* image = own.get<Graphic>(); image && own.get<RectTransform>()) {
        // An image of the canvas interface: the canvas lays it out, and it is picked where it shows.
        image->material = material_button;
        m_rect = {at.x, at.y, own.get<RectTransform>()->size().x, own.get<RectTransform>()->size().y};
    } else {
        m_rect = {at.x, at.y, s * 0.25f, s};
        showMesh(own, quad9(s * 0.25f, s, {0, 0.5f}), material_button);
    }
    if (material_button) {
        material_button->set("_h", _h);
        material_button->set("_s", _s);
        material_button->set("_v", _v);
        material_button->set("_type", 6);
    }
    own.getOrAdd<Collider>();
    // Its marker shows the hue it was given before it started, which no refresh could show without a rectangle.
    showHue();
}

SceneObject& ui_index::set_ui(float, float, float w, float h, const MaterialPtr& m, Vec2 pivot, SceneObject* target) {
    SceneObject& into = target ? *target : scene().create("ui");
    if (!target) into.resetTransform();
    showMesh(into, quad9(w, h, meshPivot(pivot)), m);
    return into;
}

SceneObject& ui_index::addButton(const std::string& name) {
    SceneObject& item = listRow(set_ui(0, 0, m_rect.width, m_rect.height, material_button, {0.5f, 0.5f}, nullptr), name,
                                m_rect.size(), Layer::Default);
    showHue();
    return item;
}

void ui_index::showHue() {
    if (!IsValidRect(m_rect)) return;
    _h = unit(_h);
    _s = unit(_s);
    _v = unit(_v);
    if (material_button) {
        material_button->set("_h", _h);
        material_button->set("_s", _s);
        material_button->set("_v", _v);
    }
    SceneObject* marker = m_button.get();
    const bool onCanvas = object().get<RectTransform>() != nullptr;
    if (!marker) {
        marker = &scene().create("tag");
        // The marker takes the third material when there is one, so it need not look like the strip.
        showMesh(*marker, quad9(m_rect.width, m_rect.width * 0.1f, {0.5f, 0.5f}),
                 material ? material : material_button);
        m_button = marker;
    }
    marker->setName("tag");
    marker->setParent(&object());
    marker->layer = Layer::Ui;
    if (onCanvas) {
        // The canvas lays the strip out, so the marker goes by the strip's shown size about its centre.
        placeMarker(*marker, {0, (_h - 0.5f) * object().get<RectTransform>()->size().y});
        return;
    }
    marker->setLocalPosition({m_rect.width * 0.5f, (_h - 0.5f) * m_rect.height, -0.1f});
}

void ui_index::onMouse(int x, int y, int type, int) {
    const UiEvent event = UiEvent(type);
    if (event == UiEvent::Release) {
        mouse_x = mouse_y = -1;
        mouse_t = 0;
        return;
    }
    if (event != UiEvent::Press && event != UiEvent::Drag) return;
    if (object().get<RectTransform>()) {
        const Rect shown = shownOnScreen(object());
        _h = shown.height > 0 ? unit((float(y) - shown.y) / shown.height) : 0;
    } else {
        const float Y = screenYtoGame(float(y));
        const float height = m_rect.height;
        _h = height > 0 ? unit((Y - object().position().y + height * 0.5f) / height) : 0;
    }
    if (ui_plane* plane = scene().find<ui_plane>("plane")) {
        plane->_h = _h;
        plane->relist();
    }
    if (material_button) material_button->set("_h", _h);
    showHue();
    mouse_x = float(x);
    mouse_y = float(y);
    if (event == UiEvent::Press) {
        mouse_t = 1;
        mouse_time = realTime();
    } else {
        mouse_t = ticksSince(mouse_time);
    }
}

}  // namespace vt
