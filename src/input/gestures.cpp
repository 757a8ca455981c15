/*
 * Turns touches, drags, the wheel and the device's attitude into changes of the canvas view, the
 * brush and the light. Pinch, drag and wheel zoom share one sequence: place the pivot, hang the
 * view under it with grab(), change the pivot, then let go with release(), which keeps the view
 * where the pivot took it. The right-button pan moves the view itself and just leaves the pivot
 * under the pointer. Gestures work on differences, so m_posBak carries the last points from one
 * call to the next, in units that depend on the gesture. The held value shortcuts remember their
 * own action and pointer instead.
 */
#include "input/gestures.h"

#include "platform/runtime.h"
#include "platform/scene/collider.h"
#include "platform/ui/canvas.h"
#include "widgets/ui_index.h"
#include "widgets/ui_plane.h"
#include "widgets/ui_slider.h"
#include "widgets/widget_host.h"

namespace vt {
namespace {

/// Per frame, a held adjust moves its value by a hundredth per pixel, and by at most a twentieth.
constexpr float AdjustPerPixel = 0.01f, AdjustStepMax = 0.05f;
/// A pinch step that changes the finger distance or angle by more than this is a glitch (or the angle passing 0/360).
constexpr float PinchDistanceJump = 2, PinchAngleJump = 50;

// Three pixels give 0.03; twelve would give 0.12 and are cut to 0.05, so a fast flick cannot throw
// the value across its range.
float adjustStep(float delta) { return std::clamp(delta * AdjustPerPixel, -AdjustStepMax, AdjustStepMax); }

// The relative term is always smaller than the value itself, so in practice the tiny absolute
// floor decides: zero passes, and a move of one pixel does not.
bool nearlyZero(float d) {
    return std::abs(d) < std::max(1e-6f * std::abs(d), 8 * std::numeric_limits<float>::denorm_min());
}

// Null both when no object has the name and when the object lacks the widget, so callers need a
// single test.
template <class T>
T* findWidget(std::string_view name) {
    SceneObject* object = scene().find(name);
    return object ? object->get<T>() : nullptr;
}

}  // namespace

Vec2 screenToWorld(Vec2 screenPoint) { return {screenXtoGame(screenPoint.x), screenYtoGame(screenPoint.y)}; }

// Looked up by name on each call and created when absent, so no reference to it outlives a gesture
// step.
SceneObject& CanvasGestures::pivot() {
    if (SceneObject* found = scene().find("mapCon")) return *found;
    return scene().create("mapCon");
}

// Place the pivot before this call: moving it earlier leaves the view alone, moving it afterwards
// carries the view along.
void CanvasGestures::grab() {
    if (SceneObject* target = m_buffer.m_target.get()) target->setParent(&pivot(), SceneObject::Keep::World);
}

// Detaches first, so that the local position read next is the world position and the limits apply
// to the world. A clampXY of 0 means no limit.
void CanvasGestures::release(float clampXY) {
    SceneObject* target = m_buffer.m_target.get();
    if (!target) return;
    target->setParent(nullptr, SceneObject::Keep::World);
    Vec3 at = target->localPosition();
    if (clampXY > 0) {
        at.x = std::clamp(at.x, -clampXY, clampXY);
        at.y = std::clamp(at.y, -clampXY, clampXY);
    }
    // Scaling the pivot scales the view's depth too: a step from 1 to 1.1 would push 0.5 to 0.55.
    // The depth is therefore set back each time.
    at.z = 0.5f;
    target->setLocalPosition(at);
    m_buffer.viewChanged();
}

void CanvasGestures::pinch(Vec2 touch0, Vec2 touch1) {
    // A second finger abandons any open stroke, without closing it as a stroke.
    m_buffer.queue().ClearDrawMessageQueue();
    m_buffer.mouse_t = 0;
    const Vec2 p0 = screenToWorld(touch0), p1 = screenToWorld(touch1);
    // The first step has nothing to compare with and just records both fingers. Slots 4 and 5 are
    // not part of a pinch and pass through unchanged.
    if (m_posBak[0] == 0) {
        m_posBak = {p0.x, p0.y, p1.x, p1.y, m_posBak[4], m_posBak[5]};
        return;
    }
    const Vec2 o0(m_posBak[0], m_posBak[1]), o1(m_posBak[2], m_posBak[3]);
    const float d0 = glm::length(o1 - o0);
    // Stored before the tests below, so a refused jump still becomes the base of the next step and
    // costs one step, not the whole gesture.
    m_posBak = {p0.x, p0.y, p1.x, p1.y, m_posBak[4], m_posBak[5]};
    const float dd = glm::length(p1 - p0) - d0;
    const float da = getRotate(p0.x, p0.y, p1.x, p1.y) - getRotate(o0.x, o0.y, o1.x, o1.y);
    if (dd < -PinchDistanceJump || dd > PinchDistanceJump || da < -PinchAngleJump || da > PinchAngleJump) return;
    // Two fingers on one point have no distance to scale by: the view pans and turns, but keeps its zoom.
    if (!(d0 > 0) || !std::isfinite(dd / d0)) return;
    SceneObject& center = pivot();
    // The pivot sits under the first finger before the grab, so zoom and turn leave that point of
    // the canvas in place.
    center.setLocalPosition(Vec3(p0, 0));
    grab();
    // The relative change is added to the scale, not multiplied: fingers going from 4 to 5 apart
    // add 0.25, so a scale of 2 becomes 2.25.
    const float zoom = std::clamp(dd / d0 + center.localScale().x, PinchMin, PinchMax);
    center.setLocalScale(Vec3(zoom));
    // The pan follows the first finger alone; the second one contributes zoom and angle.
    center.setLocalPosition(Vec3(p0 + (p0 - o0), 0));
    center.setLocalRotation(center.localRotation() * fromEuler({0, 0, da}));
    release(5);
    m_buffer.mouse_t = 0;
}

// Must run before rightPan(), which has no first-step test. The right-button pan keeps screen
// pixels in slots 0 and 1, where pinch and drag keep world points.
void CanvasGestures::beginRightPan(Vec2 mouse) {
    m_rightMouse_t = 1;
    m_posBak[0] = mouse.x;
    m_posBak[1] = mouse.y;
}

void CanvasGestures::endRightPan(Vec2 mouse) {
    m_rightMouse_t = 0;
    m_posBak[0] = mouse.x;
    m_posBak[1] = mouse.y;
}

void CanvasGestures::rightPan(Vec2 mouse) {
    SceneObject* target = m_buffer.m_target.get();
    if (!target) return;
    const Vec2 shift = screenToWorld(mouse) - screenToWorld({m_posBak[0], m_posBak[1]});
    target->setLocalPosition(target->localPosition() + Vec3(shift, 0));
    // The pivot follows the pointer, so that the next zoom turns about where the user looks.
    pivot().setLocalPosition(Vec3(screenToWorld(mouse), 0));
    m_posBak[0] = mouse.x;
    m_posBak[1] = mouse.y;
    m_buffer.viewChanged();
}

// The action matters just at the press: once begun, a drag goes on until the pointer is released,
// even if the shortcut key is let go. The release is handled before the press, so a frame with
// both ends the old drag and can begin a new one.
bool CanvasGestures::dragShortcuts(const std::string& action, const Pointer& pointer) {
    if (m_mouse_temp > 0 && pointer.releasedNow) {
        m_posBak[0] = 0;
        m_mouse_temp = 0;
    }
    if (m_mouse_temp == 0 && pointer.pressedNow && (action == "move" || action == "scale")) {
        m_posBak[0] = 0;
        m_mouse_temp = action == "move" ? 1 : 2;
    }
    if (m_mouse_temp == 0) return false;
    m_buffer.queue().ClearDrawMessageQueue();
    m_buffer.mouse_t = 0;
    const Vec2 world = screenToWorld(pointer.position);
    if (m_mouse_temp == 1)
        moveStep(world);
    else
        scaleStep(world);
    return true;
}

void CanvasGestures::moveStep(Vec2 world) {
    if (m_posBak[0] == 0) {
        m_posBak[0] = world.x;
        m_posBak[1] = world.y;
        return;
    }
    const Vec2 before(m_posBak[0], m_posBak[1]);
    m_posBak[0] = world.x;
    m_posBak[1] = world.y;
    SceneObject& center = pivot();
    center.setLocalPosition(Vec3(world, 0));
    grab();
    // Done under the grab, so it also resizes the view: after a wheel zoom to 8.5, the first move
    // step brings the pivot to 4.
    center.setLocalScale(Vec3(std::clamp(center.localScale().x, DragMin, DragMax)));
    center.setLocalPosition(Vec3(world + (world - before), 0));
    release(5);
}

// Slots 0 and 1 hold the previous pointer, 2 and 3 the anchor where the drag began, and 4 the
// previous angle around that anchor.
void CanvasGestures::scaleStep(Vec2 world) {
    SceneObject& center = pivot();
    if (m_posBak[0] == 0) {
        m_posBak = {world.x, world.y, world.x, world.y, 0, m_posBak[5]};
        center.setLocalPosition(Vec3(world, 0));
        // The view is not under the pivot here, so clearing the pivot's rotation does not turn the
        // canvas.
        center.setLocalRotation(NoRotation);
        return;
    }
    const Vec2 before(m_posBak[0], m_posBak[1]), anchor(m_posBak[2], m_posBak[3]);
    const float angle = getRotate(anchor.x, anchor.y, world.x, world.y);
    // Close to the anchor the angle means nothing: only a pointer well away from it turns the canvas.
    const float turn = glm::length(world - anchor) > 2 ? angle - m_posBak[4] : 0;
    // Kept up to date even when no turn is applied, so leaving the anchor's surroundings does not
    // release a stored-up rotation.
    m_posBak[4] = angle;
    m_posBak[0] = world.x;
    m_posBak[1] = world.y;
    center.setLocalPosition(Vec3(anchor, 0));
    grab();
    // Both axes count: 0.4 in x and 0.2 in y add 0.15 to the scale, while equal and opposite
    // amounts cancel out.
    const float zoom = center.localScale().x + ((world.x - before.x) + (world.y - before.y)) * 0.25f;
    center.setLocalScale(Vec3(std::clamp(zoom, DragMin, DragMax)));
    center.setLocalRotation(center.localRotation() * fromEuler({0, 0, turn}));
    release(15);
}

// Colliders of the interface layer are tested first, then the canvas interface; a hit on either
// leaves the view unzoomed.
void CanvasGestures::wheelZoom(int wheel, Vec2 mouse) {
    const Vec2 world = screenToWorld(mouse);
    if (SceneObject* hit = lineTest(Vec3(world, -10), Vec3(world, 10), maskOf(Layer::Ui))) {
        logInfo("{}", hit->name());
        return;
    }
    if (const std::vector<Graphic*> under = raycastInterface(mouse); !under.empty()) {
        logInfo("{}", under.front()->object().name());
        return;
    }
    SceneObject& center = pivot();
    center.setLocalPosition(Vec3(world, 0));
    grab();
    // Multiplies, so a notch feels alike at any zoom: 2 becomes 2.2 or 1.8. A wheel value of 0
    // would also zoom out, so call this only for a real notch.
    const float zoom = center.localScale().x * (wheel > 0 ? 1.1f : 0.9f);
    center.setLocalScale(Vec3(std::clamp(zoom, WheelMin, WheelMax)));
    release(0);
    const IVec2 size = m_buffer.canvas().size();
    // Here the memory receives canvas pixels: a mouse at 480 on a screen 1920 wide gives 250 on a
    // canvas 1000 wide.
    m_posBak[0] = mouse.x / float(std::max(screen().width, 1)) * size.x;
    m_posBak[1] = mouse.y / float(std::max(screen().height, 1)) * size.y;
}

bool CanvasGestures::heldAdjust(const std::string& action, Vec2 pointer) {
    const bool colour = action == "color_sv" || action == "color_hue";
    if (action != "size" && action != "thickness" && !colour) {
        // Forgetting the action makes the next hold start from its own pointer position.
        m_shortcutAdjustId.clear();
        return false;
    }
    WidgetHost* host = findWidgetHost();
    // Comes before the plane is looked up below, so that a plane opened here can already be found.
    if (colour && host) host->EnsureColorPlaneOpenForShortcut();
    // The first frame of an action just takes the pointer; otherwise the value would jump by the
    // distance moved since the last hold.
    if (m_shortcutAdjustId != action) {
        m_shortcutAdjustId = action;
        m_shortcutAdjustLastPointer = pointer;
        return true;
    }
    const Vec2 d = pointer - m_shortcutAdjustLastPointer;
    m_shortcutAdjustLastPointer = pointer;
    if (nearlyZero(d.x) && nearlyZero(d.y)) return true;

    Brush& brush = m_buffer.brush();
    const float sizeScale = host ? host->size_scale : 1.7f, houduScale = host ? host->houdu_scale : 1.7f;
    const float drawSize = host ? host->drawSize() : 300.f;
    ui_plane* plane = findWidget<ui_plane>("plane");
    const Vec3 hsv = brush.m_color.hsv();
    if (action == "thickness") {
        ui_slider* slider = findWidget<ui_slider>("slider_houdu");
        // The slider position u relates to the rate by a power, rate = u^houduScale. Without a
        // slider the inverse power recovers u, and the lower bound on the exponent avoids a
        // division by zero.
        float u = slider ? slider->value()
                         : std::pow(std::clamp(brush.m_heightMapRate, 0.f, 1.f), 1 / std::max(houduScale, 0.0001f));
        u = std::clamp(u + adjustStep(d.x), 0.f, 1.f);
        if (slider) {
            slider->m_speed = u;
            slider->relist();
        }
        brush.m_heightMapRate = std::pow(u, houduScale);
        m_buffer.showText(m_buffer.getString("Thickness") + fmt::format(": {:.2f}", brush.m_heightMapRate));
    } else if (action == "size") {
        ui_slider* slider = findWidget<ui_slider>("slider_size");
        int& size = brush.m_info.size;
        float u =
            slider ? slider->value()
                   : std::pow(std::clamp(size / std::max(drawSize, 1.f), 0.f, 1.f), 1 / std::max(sizeScale, 0.0001f));
        u = std::clamp(u + adjustStep(d.x), 0.f, 1.f);
        if (slider) {
            slider->m_speed = u;
            slider->relist();
        }
        // With the fallback values, u = 0.5 gives 300 * 0.5^1.7, about 92.3, cut to 92.
        size = int(drawSize * std::pow(u, sizeScale));
        m_buffer.showText(m_buffer.getString("Size") + fmt::format(": {:.2f}({})", std::pow(u, sizeScale), size));
    } else if (action == "color_sv") {
        float u = plane ? plane->_s : hsv.y, v = plane ? plane->_v : hsv.z;
        u = std::clamp(u + adjustStep(d.x), 0.f, 1.f);
        v = std::clamp(v + adjustStep(d.y), 0.f, 1.f);
        // An existing plane receives the new values and is relisted; the brush colour is written
        // here only without one, keeping its alpha.
        if (plane) {
            plane->_s = u;
            plane->_v = v;
            plane->relist();
        } else {
            brush.m_color = Color::fromHsv({hsv.x, u, v}, brush.m_color.a);
            m_buffer.hooks->relist_ui();
        }
        m_buffer.showText(m_buffer.getString("Saturation") + fmt::format(": {:.2f}  ", u) +
                          m_buffer.getString("Brightness") + fmt::format(": {:.2f}", v));
    } else {
        float u = plane ? plane->_h : hsv.x;
        // Hue is clamped, not wrapped, so the motion stops at 0 and 1.
        u = std::clamp(u + adjustStep(d.x), 0.f, 1.f);
        if (ui_index* strip = findWidget<ui_index>("index")) {
            strip->_h = u;
            strip->relist();
        }
        if (plane) {
            plane->_h = u;
            plane->relist();
        } else {
            brush.m_color = Color::fromHsv({u, hsv.y, hsv.z}, brush.m_color.a);
            m_buffer.hooks->relist_ui();
        }
        m_buffer.showText(m_buffer.getString("Hue") + fmt::format(": {:.2f}", u));
    }
    return true;
}

void CanvasGestures::gyroscopeLight(const Quat& attitude) {
    if (m_buffer.m_sysInfo.light_auto != 1) return;
    // These are quaternion components, not angles: x = 0.2 gives 21. The base angles are added for
    // the light's rotation but not to m_light_pos.
    const float lx = std::clamp(attitude.x * 105, -105.f, 105.f), ly = std::clamp(attitude.y * 105, -105.f, 105.f);
    m_buffer.m_light_pos = {lx, ly, 0};
    const Vec3 base = m_buffer.m_light_con_pos;
    if (SceneObject* light = scene().find("light"))
        light->setLocalRotation(fromEuler({lx + base.x, base.y + ly, base.z}));
    if (SceneObject* holder = scene().find("light_con")) holder->setLocalRotation(NoRotation);
}

}  // namespace vt
