/*
 * Converts between HSV and RGB and runs a colour picker on one rectangle. A press or drag in
 * onMouse is turned into changes of _h, _s and _v; relist then clamps them, hands the resulting
 * RGB to the host and moves the two markers to match. The marker formulas in relist are the
 * inverse of the pointer formulas in onMouse, so a change to the proportions of either must be
 * made in both. takeColor goes the other way, loading the three fields from a colour without
 * touching the material or the markers.
 */
#include "widgets/ui_plane.h"

#include "engine/mapping.h"
#include "platform/runtime.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "widgets/ui_index.h"
#include "widgets/ui_pos.h"

namespace vt {

// Splits the hue circle into six sectors and blends within one. Hue wraps, so 1 gives the same red
// as 0, and a negative hue counts as 0. For h = 0.5, s = 1, v = 1 the sector is 3 with f = 0,
// giving p = 0 and q = 1, so the result is {0, 1, 1}.
Vec3 hsvToRgb(float h, float s, float v) {
    const float sector = std::fmod(std::max(h, 0.f), 1.f) * 6;
    const int i = std::min(int(sector), 5);
    const float f = sector - float(i);
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0: return {v, t, p};
        case 1: return {q, v, p};
        case 2: return {p, v, t};
        case 3: return {p, q, v};
        case 4: return {t, p, v};
        default: return {v, p, q};
    }
}

// With no spread between the channels the hue is undefined, so hueOfGrey is returned; black also
// gets saturation 0 rather than a division by zero.
Vec3 rgbToHsv(Vec3 rgb, float hueOfGrey) {
    const float high = std::max({rgb.r, rgb.g, rgb.b}), low = std::min({rgb.r, rgb.g, rgb.b});
    const float range = high - low;
    float h = hueOfGrey;
    if (range > 0) {
        if (high == rgb.r)
            h = std::fmod((rgb.g - rgb.b) / range + 6, 6.f) / 6;
        else if (high == rgb.g)
            h = ((rgb.b - rgb.r) / range + 2) / 6;
        else
            h = ((rgb.r - rgb.g) / range + 4) / 6;
    }
    return {h, high > 0 ? range / high : 0, high};
}

namespace {

/// Canvas units between the plane and a hue strip on the canvas interface.
constexpr float StripGap = 8;

// The finite test comes first because std::clamp would let a NaN through.
float unit(float value) { return std::isfinite(value) ? std::clamp(value, 0.f, 1.f) : 0; }

}  // namespace

Vec2 ui_plane::size() const {
    const RectTransform* rect = object().get<RectTransform>();
    return rect ? rect->size() : Vec2(m_rect.width, m_rect.height);
}

Vec2 ui_plane::scale() const { return Vec2(object().lossyScale()); }

Rect ui_plane::screenRect() const { return shownOnScreen(object()); }

void ui_plane::onStart() {
    copyMaterials();
    if (Graphic* image = object().get<Graphic>()) image->material = material_button;
    m_x = m_y = 0;
    object().tag = "touch";
    object().layer = Layer::Ui;
    // Read before m_rect is assigned below, since size() falls back to m_rect when there is no
    // RectTransform.
    const Vec2 W = size(), s = scale();
    const float width = float(std::max(screen().width, 1)), height = float(std::max(screen().height, 1));
    m_rect = {0, 0, getScreenWidthInGame() * (W.x * s.x / width),
              getScreenHeightInGame() * ((W.y * s.y + 30) / height)};
    object().getOrAdd<Collider>();
    if (material_button) {
        material_button->set("_h", _h);
        material_button->set("_s", _s);
        material_button->set("_v", _v);
    }
    if (SceneObject* strip = scene().find("index")) {
        if (RectTransform* stripRect = strip->get<RectTransform>()) {
            // On the canvas interface the strip hangs from the plane's top right corner, as tall as the plane.
            setAnchors(*stripRect, {0, 1}, {0, 1});
            stripRect->pivot = {0, 1};
            stripRect->setAnchoredPosition({W.x + StripGap, 0});
            // The anchors coincide, so sizeDelta is the strip's actual size: its width is kept and
            // its height becomes the plane's.
            stripRect->sizeDelta = {stripRect->size().x, W.y};
        } else {
            strip->setLocalPosition({W.x, 0, 0});
        }
        if (ui_index* hue = strip->get<ui_index>()) hue->m_rect = {m_rect.x, m_rect.y, W.x * 0.25f, W.y};
    }
}

void ui_plane::onFrame() {
    if (material_button) material_button->set("m_type", m_direction);
}

void ui_plane::onButton(const std::string& c_path) {
    if (c_path != "setPaper") return;
    m_x = m_y = 0;
    object().tag = "touch";
    object().layer = Layer::Ui;
}

void ui_plane::takeColor(Color color) {
    // Passing the current _h keeps the hue marker in place when a grey or black comes in.
    const Vec3 hsv = rgbToHsv({color.r, color.g, color.b}, _h);
    _h = hsv.x;
    _s = hsv.y;
    _v = hsv.z;
}

void ui_plane::writeColor() {
    _h = unit(_h);
    _s = unit(_s);
    _v = unit(_v);
    if (material_button) {
        material_button->set("_h", _h);
        material_button->set("_s", _s);
        material_button->set("_v", _v);
    }
}

void ui_plane::relist() {
    writeColor();
    WidgetHost* owner = host();
    if (owner) {
        const Vec3 rgb = hsvToRgb(_h, _s, _v);
        owner->setColor(Color{rgb.r, rgb.g, rgb.b, owner->color().a});
        owner->relist_ui();
    }
    const Vec2 W = size();
    const bool ring = m_direction == int(PlaneLayout::Ring);
    if (SceneObject* marker = m_button.get()) {
        marker->setName("tag");
        marker->setParent(&object());
        // In the rectangle the field takes the lower three quarters of the height. With a height
        // of 200, _v = 0.5 lands at 75 - 100 = -25 from the centre, which is 75 above the bottom
        // edge.
        placeMarker(*marker, ring ? Vec2(_s * W.x * 0.5f - W.x * 0.25f, (_v - 0.5f) * W.y * 0.5f)
                                  : Vec2(_s * W.x - W.x * 0.5f, _v * W.y * 0.75f - W.y * 0.5f));
        marker->layer = Layer::Ui;
    }
    if (SceneObject* marker = index_tag.get()) {
        marker->setName("tag");
        marker->setParent(&object());
        // The ring's marker rides on the ring about the plane's centre; the children's units are the plane's own,
        // so its scale is not applied twice.
        const Vec2 onRing = getLinePosFloat(_h * 360, W.x * 0.41f);
        // The hue bar is the top quarter, so its middle line lies at 0.875 of the height.
        placeMarker(*marker, ring ? onRing : Vec2(_h * W.x - W.x * 0.5f, W.y * 0.875f - W.y * 0.5f));
        marker->layer = Layer::Ui;
    }
}

void ui_plane::onMouse(int x, int y, int type, int) {
    const UiEvent event = UiEvent(type);
    if (event == UiEvent::Release) {
        mouse_t = 0;
        // The field covers the panel "plane" it lies in: a short click of it counts toward pinning the panel.
        const bool click = realTime() - m_pressTime <= 0.5f &&
                           glm::distance(Vec2(float(x), float(y)), m_pressPoint) <= ui_pos::ClickMoveTolerance;
        if (ui_pos* panel = object().get<ui_pos>(); panel && click) panel->clickTap({float(x), float(y)});
        return;
    }
    if (event == UiEvent::Press) {
        m_pressTime = realTime();
        m_pressPoint = {float(x), float(y)};
    }
    if (event != UiEvent::Press && event != UiEvent::Drag) return;
    const Rect shown = screenRect();
    // A plane with no extent on screen would make the divisions below divide by zero.
    if (shown.width <= 0 || shown.height <= 0) return;
    // Offsets from the left and bottom edges of the plane, pixels.
    const float a = float(x) - shown.x, b = float(y) - shown.y;
    const float w = shown.width, h = shown.height;
    const bool press = event == UiEvent::Press;
    if (m_direction == int(PlaneLayout::Rectangle)) {
        // The part is chosen on the press alone, so a drag that strays out of it keeps changing
        // the same values, held at their limits by writeColor.
        if (press) _toolsType = b < h * 0.75f ? 0 : 1;
        if (_toolsType == 0) {
            _s = a / w;
            _v = b / (h * 0.75f);
        } else {
            _h = a / w;
        }
    } else {
        // The ring about the plane's centre; the square inside it spans the middle half both ways.
        const float dy = b - h / 2;
        // Everything outside the middle square counts as the ring, corners included. On a 200 by
        // 200 plane the square covers a from 50 to 150 and dy from -50 to 50.
        if (press) _toolsType = (a < 0.25f * w || dy > 0.25f * h || a > 0.75f * w || dy < -0.25f * h) ? 0 : 1;
        if (_toolsType == 0) {
            _h = getRotate(w * 0.5f, 0, a, dy) / 360;
        } else {
            _s = (a - 0.25f * w) / (0.5f * w);
            _v = (dy + 0.25f * h) / (0.5f * h);
        }
    }
    writeColor();
    relist();
    if (press) {
        mouse_t = 1;
        mouse_time = realTime();
    } else {
        mouse_t = ticksSince(mouse_time);
    }
}

// A given target keeps its transform; only a newly created object has its own reset.
SceneObject& ui_plane::set_ui(float, float, float w, float h, const MaterialPtr& m, Vec2 pivot, SceneObject* target) {
    m_pivot = meshPivot(pivot);
    SceneObject& into = target ? *target : scene().create("ui");
    if (!target) into.resetTransform();
    showMesh(into, quad4(w, h, m_pivot), m);
    return into;
}

SceneObject& ui_plane::addButton(const std::string& name) {
    const Vec2 W = size();
    SceneObject& item =
        listRow(set_ui(0, 0, W.x, W.y, material_button, {0.5f, 0.5f}, nullptr), name, W, Layer::Default);
    relist();
    return item;
}

}  // namespace vt
