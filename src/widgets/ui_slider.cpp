/*
 * Maps the pointer to a value from 0 to 1 along a track, redraws the knob there and hands the
 * value to the widget host. Press and drag go through valueFrom, which relies on the screen bounds
 * measured by the last set_ui, so relist has to run before a value can be read. relist then
 * rebuilds the track, moves the knob and fills the shader values, while apply, called on a drag,
 * passes the value on. Once edit_t is above 0, pointer events go to ui_pos and move the slider
 * instead.
 */
#include "widgets/ui_slider.h"

#include <fmt/format.h>

#include "engine/mapping.h"
#include "platform/runtime.h"

namespace vt {
namespace {

// Matches the key anywhere in the name, so a longer name still works. A new key must not contain
// an existing one: "slider_angle" would also match "slider_a".
bool named(const SceneObject& object, std::string_view key) { return object.name().find(key) != std::string::npos; }

}  // namespace

void ui_slider::onStart() {
    copyMaterials();
    m_x = m_y = 0;
    mouse_x = mouse_y = -1;
    object().tag = "touch";
    // The slider starts in the middle, and the host gets the matching size, thickness or dilution
    // below. The colour and opacity sliders send nothing until they are dragged.
    m_speed = 0.5f;
    init();
    if (WidgetHost* owner = host()) {
        if (named(object(), "slider_size"))
            owner->setBrushSize(truncInt((owner->drawSize() * std::pow(0.5f, owner->size_scale))));
        if (named(object(), "slider_houdu")) owner->setThickness(std::pow(0.5f, owner->houdu_scale));
        if (named(object(), "slider_diluteRate")) owner->setDiluteRate(0.5f);
    }
    resetBounds();
}

SceneObject& ui_slider::set_ui(float w, float h, const MaterialPtr& m, Vec2 pivot, SceneObject* target) {
    m_pivot = meshPivot(pivot);
    // The bounds below only widen through min and max, so without the reset they would still cover
    // the track's earlier place.
    resetBounds();
    SceneObject& into = target ? *target : scene().create("ui");
    if (!target) into.resetTransform();
    const Vec3 at = object().position();
    std::vector<Vertex> vertices = quad4(w, h, m_pivot)->vertices();
    // At least 1, so that a screen without a size does not divide by zero.
    const float width = float(std::max(screen().width, 1)), height = float(std::max(screen().height, 1));
    for (Vertex& vertex : vertices) {
        // The first coordinates become fractions of the screen. A track from pixel 200 to 700 on a
        // screen of 1000 gives ui_start_x 0.2 and ui_x 0.7.
        vertex.uv = {gameXtoScreen(vertex.position.x + at.x) / width, gameYtoScreen(vertex.position.y + at.y) / height};
        ui_start_x = std::min(ui_start_x, vertex.uv.x);
        ui_start_y = std::min(ui_start_y, vertex.uv.y);
        ui_x = std::max(ui_x, vertex.uv.x);
        ui_y = std::max(ui_y, vertex.uv.y);
    }
    // The second coordinates keep the plain corners that quad4 gave them: the widget shader rounds the track by them.
    showMesh(into, std::make_shared<Mesh>(std::move(vertices), std::vector<uint32_t>{0, 2, 1, 1, 2, 3}), m);
    return into;
}

SceneObject& ui_slider::addButton(const std::string& c_path) {
    SceneObject& row = listRow(set_ui(m_rect.width, m_rect.height, material_button, {0.5f, 0.5f}, nullptr), c_path,
                               m_rect.size(), Layer::Default);
    // Making the row overwrote m_pivot and the bounds; relist measures them for the slider's own
    // track again.
    relist();
    return row;
}

void ui_slider::onButton(const std::string&) {}

void ui_slider::relist() {
    if (!IsValidRect(m_rect)) return;
    // A value that is not finite falls back to the middle instead of reaching the knob and the
    // shader.
    m_speed = std::clamp(IsFinite(m_speed) ? m_speed : 0.5f, 0.f, 1.f);
    const float v = m_speed;
    SceneObject& own = object();
    // Has to come before the knob and the shader values, which use the pivot and the bounds it
    // sets.
    set_ui(m_rect.width, m_rect.height, material_dlg, {0.5f, 0.5f}, &own);

    const bool flat = m_direction == 0;
    const float side = 1.1f * (flat ? m_rect.height : m_rect.width);
    SceneObject* knob = m_button.get();
    // The knob's mesh depends only on the rect, so it is rebuilt when that changes, while its
    // position is set on each call.
    if (!knob || m_rect != m_rectOld) {
        if (!knob) {
            knob = &scene().create("tag");
            m_button = knob;
        }
        showMesh(*knob, quad9(side, side, {0.5f, 0.5f}), material);
    }
    knob->setName("tag");
    knob->setParent(&own);
    const float L = flat ? m_rect.width : m_rect.height;
    // Keeps the knob 7 percent of the length inside both ends. With a length of 5 and a centred
    // pivot, value 0 gives 0.35 - 2.5 = -2.15 and value 1 gives 2.15.
    const float along = 0.07f * L + 0.86f * L * v - L * (flat ? m_pivot.x : m_pivot.y);
    knob->setLocalPosition(flat ? Vec3(along, 0, -0.01f) : Vec3(0, along, -0.01f));
    knob->layer = Layer::Ui;

    if (material_dlg) {
        material_dlg->set("_direction", m_direction);
        material_dlg->set("_start_x", ui_start_x);
        material_dlg->set("_start_y", ui_start_y);
        material_dlg->set("_width", ui_x - ui_start_x);
        material_dlg->set("_height", ui_y - ui_start_y);
        material_dlg->set("_pos", v);
        material_dlg->set("_screenWidth", screen().width);
        material_dlg->set("_screenHeight", screen().height);
        material_dlg->set("_color", Color{1, 1, 1, 0.5f});
        material_dlg->set("_bgColor", Color{0.5f, 0.5f, 0.5f, 0.3f});
        material_dlg->set("rect_range", ui_width_screen / 5);
    }
    // The collider follows the new track.
    own.getOrAdd<Collider>();
    own.layer = Layer::Ui;
    m_rectOld = m_rect;
}

// Divides the pointer's distance from the track's start by the track's length, both as fractions
// of the screen. On a track from pixel 200 to 700 of 1000, x 450 gives 0.25 / 0.5 = 0.5. Beyond
// the ends the value is clamped.
void ui_slider::valueFrom(int x, int y) {
    const Vec3 at = object().position();
    float v = 0;
    if (m_direction == 0) {
        const float span = ui_x - ui_start_x;
        v = (float(x) - gameXtoScreen(at.x - m_pivot.x * m_rect.width)) / float(screen().width) / span;
    } else {
        const float span = ui_y - ui_start_y;
        v = (float(y) - gameYtoScreen(at.y - m_pivot.y * m_rect.height)) / float(screen().height) / span;
    }
    // A track with no width on screen gives no number (the middle) or an infinite one (an end).
    m_speed = std::isnan(v) ? 0.5f : std::clamp(v, 0.f, 1.f);
    if (material_dlg) {
        material_dlg->set("_pos", m_speed);
        material_dlg->set("_direction", m_direction);
    }
}

void ui_slider::apply() {
    WidgetHost* owner = host();
    if (!owner) return;
    const float v = m_speed;
    const SceneObject& own = object();
    const auto show = [&](std::string_view label, float number) {
        if (statusTexts) owner->showText(fmt::format("{}: {:.2f}", owner->getString(label), number), "");
    };
    if (named(own, "slider_a")) {
        // Opacity follows a power curve, while the colour channels below take the value as it is:
        // with a scale of 2, 0.5 gives an alpha of 0.25.
        const float alpha = std::pow(v, owner->color_a_scale);
        owner->setColorChannel(3, alpha);
        owner->relist_ui();
        show("Transparency", alpha);
    }
    for (const auto& [key, channel, label] :
         {std::tuple{"slider_r", 0, "Red"}, {"slider_g", 1, "Green"}, {"slider_b", 2, "Blue"}}) {
        if (!named(own, key)) continue;
        owner->setColorChannel(channel, v);
        owner->relist_ui();
        show(label, v);
    }
    if (named(own, "slider_size")) {
        const ui_touch* held = owner->m_ui_touch.get();
        // A touch widget held by the host takes precedence over this slider's value for the size.
        const float w = held ? held->m_speed : v;
        const int size = truncInt((owner->drawSize() * std::pow(w, owner->size_scale)));
        owner->setBrushSize(size);
        if (statusTexts)
            owner->showText(
                fmt::format("{}: {:.2f}({})", owner->getString("Size"), std::pow(v, owner->size_scale), size), "");
    }
    if (named(own, "slider_houdu")) {
        const float rate = std::pow(v, owner->houdu_scale);
        owner->setThickness(rate);
        show("Thickness", rate);
    }
    if (named(own, "slider_diluteRate")) {
        owner->setDiluteRate(v);
        show("diluteRate", v);
    }
}

void ui_slider::onMouse(int x, int y, int type, int tools) {
    if (edit_t > 0) return ui_pos::onMouse(x, y, type, tools);
    switch (UiEvent(type)) {
        case UiEvent::Press:
            pressTicks(x, y);
            // A press moves the knob at once, but the host hears of the value only with the first
            // drag.
            valueFrom(x, y);
            relist();
            return;
        case UiEvent::Drag: {
            if (mouse_t < 1) return;
            valueFrom(x, y);
            apply();
            dragTicks(x, y);
            if (mouse_t >= EditTicks) {
                edit_t = 30;
                const Vec3 at = object().position();
                start_x = float(x) - gameXtoScreen(at.x);
                start_y = float(y) - gameYtoScreen(at.y);
            }
            relist();
            return;
        }
        case UiEvent::Release: releaseTicks(); return;
    }
}

}  // namespace vt
