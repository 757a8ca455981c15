/*
 * Finds the controls a press could reach as the scene stands now, and tells what lies in front of
 * one. pressables() takes interface graphics from the canvases, then collider objects on the
 * interface layer, cuts each to the screen and reports it from the top left. obstacleTo() flips an
 * entry's centre back and repeats the hit tests there, interface first and then a line through the
 * camera. Entries hold plain pointers into the scene, so use them before further frames can
 * destroy the objects.
 */
#include "drive/pressables.h"

#include "platform/scene/camera.h"
#include "platform/scene/collider.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"

namespace vt {
namespace {

// The flip is its own inverse: on a screen 600 high, y 100 with height 50 becomes 450, and 450
// becomes 100 again.
Rect fromBottomLeft(Rect area) { return {area.x, float(screen().height) - area.yMax(), area.width, area.height}; }

Rect onScreen(Rect area) {
    // A rectangle wholly outside gets size 0 instead of a negative one, and callers drop it. On a
    // screen 800 wide, x 780 with width 50 keeps 20.
    const Vec2 min = glm::max(area.min(), Vec2(0)), max = glm::min(area.max(), Vec2(screen().size()));
    return {min.x, min.y, std::max(max.x - min.x, 0.f), std::max(max.y - min.y, 0.f)};
}

/// The screen rectangle around a collider's mesh, through the first camera that shows its layer.
std::optional<Rect> shownArea(const Collider& collider) {
    const MeshPtr mesh = collider.mesh();
    if (!mesh) return std::nullopt;
    for (const Camera* camera : collider.object().scene().all<Camera>()) {
        // Cameras that draw into a target do not put the object on the screen itself.
        if (camera->target || !(camera->cullingMask & maskOf(collider.object().layer))) continue;
        Vec2 low(INFINITY), high(-INFINITY);
        const Bounds& bounds = mesh->bounds();
        for (int corner = 0; corner < 8; ++corner) {
            // The bits of the index choose the low or high bound per axis: corner 5 is high x, low
            // y, high z. All eight are projected because rotation or perspective can make any of
            // them outermost.
            const Vec3 local = glm::mix(bounds.min, bounds.max, Vec3(corner & 1, (corner >> 1) & 1, (corner >> 2) & 1));
            const Vec2 point(camera->worldToScreen(collider.object().toWorld(local)));
            low = glm::min(low, point);
            high = glm::max(high, point);
        }
        return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
    }
    return std::nullopt;
}

bool isWithin(const SceneObject* inner, const SceneObject& outer) {
    // The object counts as within itself, and a null start gives false.
    for (; inner; inner = inner->parent())
        if (inner == &outer) return true;
    return false;
}

}  // namespace

std::vector<Pressable> pressables() {
    std::vector<Pressable> found;
    for (UiCanvas* canvas : canvasesFrontFirst()) {
        if (!canvas->object().get<GraphicRaycaster>()) continue;
        for (const UiCanvas::Shown& shown : canvas->collect()) {
            const Selectable* control = shown.graphic->object().get<Selectable>();
            if (!control || !control->isLive() || !control->interactable || !shown.graphic->raycastTarget) continue;
            IRect visible = shown.pixels;
            // A control partly scrolled out of its clip is listed with the part that shows, so its
            // centre is one that can be pressed.
            if (shown.clip) visible = visible.intersection(*shown.clip);
            const Rect area =
                onScreen({float(visible.x), float(visible.y), float(visible.width), float(visible.height)});
            if (area.width > 0 && area.height > 0)
                found.push_back({shown.graphic->object().name(), fromBottomLeft(area), &shown.graphic->object()});
        }
    }
    for (const Collider* collider : scene().all<Collider>()) {
        if (collider->object().layer != Layer::Ui) continue;
        const std::optional<Rect> area = shownArea(*collider);
        if (!area) continue;
        const Rect visible = onScreen(*area);
        if (visible.width > 0 && visible.height > 0)
            found.push_back({collider->object().name(), fromBottomLeft(visible), &collider->object()});
    }
    return found;
}

std::optional<std::string> obstacleTo(const Pressable& target) {
    const Vec2 centre(target.area.center().x, float(screen().height) - target.area.center().y);
    const std::vector<Graphic*> hits = raycastInterface(centre);
    // The front hit may be a child, such as a label on its button, and that counts as reaching the
    // target.
    if (!hits.empty() && !isWithin(&hits.front()->object(), *target.object))
        return "it is covered by " + hits.front()->object().name();
    // Colliders are tested only when no interface graphic was hit at this point.
    if (!target.object->get<Collider>() || !hits.empty()) return std::nullopt;
    for (const Camera* camera : scene().all<Camera>()) {
        if (camera->target || !(camera->cullingMask & maskOf(target.object->layer))) continue;
        const auto [from, to] = camera->lineThrough(centre);
        const SceneObject* first = lineTest(from, to, camera->cullingMask);
        // A line that meets nothing is not reported as an obstacle.
        if (first && first != target.object) return "it is covered by " + first->name();
        return std::nullopt;
    }
    return "no camera shows it";
}

}  // namespace vt
