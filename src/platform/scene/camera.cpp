/*
 * Turns a camera's plain fields and its object's pose into matrices, and draws the scene into a
 * texture with them. render() binds and clears the target, stores view and lights in the shared
 * parameters, draws the meshes, and last lets visible components add their own. The shared
 * parameters go along with each draw call, so view and lights must be set before the first one.
 */
#include "platform/scene/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/runtime.h"

namespace vt {
namespace {

constexpr size_t MaxLights = 4;

/// The live cameras. The main one is asked for by every coordinate mapping, so it must be quick to find.
std::vector<Camera*> s_live;

Vec3 forwardOf(const SceneObject& object) { return object.rotation() * Vec3(0, 0, 1); }

}  // namespace

void Camera::onEnable() { s_live.push_back(this); }
void Camera::onDisable() { std::erase(s_live, this); }

// The first call returns true, as there is nothing stored to compare with. A change is reported
// once, because the new settings are stored at the same time.
bool Camera::takeSettingsChange() {
    if (m_shownSettings == settings()) return false;
    m_shownSettings = settings();
    return true;
}

Camera* Camera::main() {
    const auto found = std::ranges::find_if(s_live, [](Camera* camera) { return camera->object().tag == MainTag; });
    return found == s_live.end() ? nullptr : *found;
}

// The view part undoes the object's position, then its rotation; its scale plays no role. With
// orthographicSize 5 and aspect 2, half is (10, 5), so 20 by 10 units are visible.
Mat4 Camera::viewProjection(float aspect) const {
    const Vec2 half = orthographicSize * Vec2(aspect, 1);
    const Mat4 projection = orthographic
                                ? glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearPlane, farPlane)
                                : glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearPlane, farPlane);
    return projection * glm::translate(glm::mat4_cast(glm::conjugate(object().rotation())), -object().position());
}

Vec3 Camera::worldToScreen(Vec3 world) const {
    const Vec2 size = screen().size();
    const Vec4 clip = viewProjection(size.x / size.y) * Vec4(world, 1);
    const Vec3 device = Vec3(clip) / clip.w;
    return {(Vec2(device) + 1.f) * 0.5f * size, device.z};
}

// Inverts the mapping of worldToScreen(): x = 200 on a screen 800 pixels wide becomes -0.5, and
// the depths -1 and 1 give the two ends of the line.
std::pair<Vec3, Vec3> Camera::lineThrough(Vec2 screenPoint) const {
    const Vec2 size = screen().size();
    const Mat4 toWorld = glm::inverse(viewProjection(size.x / size.y));
    const auto atDepth = [&](float depth) {
        const Vec4 point = toWorld * Vec4(screenPoint / size * 2.f - 1.f, depth, 1);
        return Vec3(point) / point.w;
    };
    return {atDepth(-1), atDepth(1)};
}

void Camera::render(Texture& into) {
    // The depth texture is kept between frames and made anew only when the target's size differs,
    // since both are bound together.
    if (depthBuffer && (!m_depth || m_depth->size() != into.size()))
        m_depth.emplace(into.size(), TextureOptions{Format::Depth});
    const gpu::TargetScope scope({&into}, depthBuffer ? &*m_depth : nullptr);
    if (background) gpu::clear(*background);
    if (depthBuffer) gpu::clearDepth();
    setView(into.size());
    setLights();
    drawMeshes();
    object().scene().forEachRunning([&](Component& component) {
        if (sees(component)) component.onCameraRender(*this);
    });
}

void Camera::setView(IVec2 targetSize) {
    m_shared.set("u_viewProjection", viewProjection(aspect.value_or(float(targetSize.x) / targetSize.y)));
    // w tells the cases apart: 0 marks a direction towards the viewer, the same for the whole
    // picture, and 1 a position.
    m_shared.set("u_eye", orthographic ? Vec4(-forwardOf(object()), 0) : Vec4(object().position(), 1));
    m_shared.set("u_targetSize", targetSize);
}

void Camera::setLights() {
    std::vector<Vec4> colors, positions, directions;
    for (const Light* light : object().scene().all<Light>()) {
        if (!(light->litLayers & cullingMask) || !(light->intensity() > 0) || colors.size() == MaxLights) continue;
        const bool spot = light->kind == Light::Kind::Spot;
        const Vec3 forward = forwardOf(light->object());
        colors.push_back(light->color.vec() * light->intensity());
        positions.push_back(spot ? Vec4(light->object().position(), 1) : Vec4(-forward, 0));
        // -1 is the lowest possible cosine, so no direction falls outside the cone of a light that
        // is not a spot. A spotAngle of 60 gives cos 30, about 0.87.
        directions.emplace_back(forward, spot ? std::cos(glm::radians(light->spotAngle / 2)) : -1);
    }
    // The count is taken before the move below gives the vector away.
    m_shared.set("u_lightCount", colors.size());
    m_shared.set("u_lightColor", std::move(colors));
    m_shared.set("u_lightPosition", std::move(positions));
    m_shared.set("u_lightDirection", std::move(directions));
    m_shared.set("u_ambientLight", object().scene().ambientLight);
}

void Camera::drawMeshes() {
    std::vector<std::pair<float, const MeshRenderer*>> queue;
    const Vec3 forward = forwardOf(object());
    for (const MeshRenderer* renderer : object().scene().all<MeshRenderer>()) {
        if (!sees(*renderer) || !renderer->mesh() || !renderer->material()) continue;
        // The camera's own position is left out, as it would shift all distances equally. A NaN
        // key would break the ordering that the sort relies on.
        const float distance = FiniteOrDefault(glm::dot(renderer->object().position(), forward), 0);
        const bool solid = depthBuffer && renderer->material()->isOpaque();
        // Opaque meshes come first and leave hiding to the depth buffer. The rest go from far to
        // near: distances 3 and 8 give keys -3 and -8, so the one at 8 is drawn first.
        queue.emplace_back(solid ? -INFINITY : -distance, renderer);
    }
    std::ranges::stable_sort(queue, {}, &decltype(queue)::value_type::first);
    for (const auto& [key, renderer] : queue) {
        guarded([this, renderer = renderer] {
            draw(*renderer->mesh(), *renderer->material(), renderer->object().localToWorld());
        });
    }
}

void Camera::draw(const Mesh& mesh, const Material& material, const Mat4& model, gpu::Instances instances,
                  const Parameters* perDraw) {
    m_shared.set("u_model", model);
    gpu::draw(mesh, material, perDraw, &m_shared, instances);
}

}  // namespace vt
