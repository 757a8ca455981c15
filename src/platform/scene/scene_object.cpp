/*
 * Maintains an object's place in the hierarchy, its transform and its active state. World values
 * are worked out on demand by walking up the parents, and world setters convert to local ones
 * first. The effective active state is stored instead, and pushed down to components and children
 * when it changes. Renaming and adding components also update the lists of the owning scene.
 */
#include "platform/scene/scene_object.h"

#include "platform/core/log.h"
#include "platform/core/redraw.h"
#include "platform/scene/scene.h"

namespace vt {
namespace {

// Works per axis, with 0 for a zero scale: (6, 4, 5) by (2, 0, 1) gives (3, 0, 5).
Vec3 safelyDivided(Vec3 value, Vec3 scale) {
    for (int axis = 0; axis < 3; ++axis) value[axis] = scale[axis] == 0 ? 0 : value[axis] / scale[axis];
    return value;
}

}  // namespace

void SceneObject::setName(std::string name) {
    if (name == m_name) return;
    // Must come before the new name is stored, since the index is searched by the present one.
    m_scene.unindex(*this);
    m_name = std::move(name);
    m_scene.index(*this);
}

void SceneObject::setActive(bool active) {
    m_active = active;
    updateActive();
}

void SceneObject::updateActive() {
    // An unchanged result ends the walk, as nothing below can change either. A child switched on
    // under an inactive parent stops here and is reached when the parent becomes active.
    if (!setVisible(m_activeInHierarchy, m_active && (!m_parent || m_parent->m_activeInHierarchy))) return;
    // By index: a handler may add components and children.
    for (size_t i = 0; i < m_components.size(); ++i) m_components[i]->updateLive();
    for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->updateActive();
}

void SceneObject::setParent(SceneObject* parent, Keep keep) {
    if (parent == m_parent) return;
    // Starts at the new parent itself, so an object cannot be its own parent either. Nothing has
    // changed yet when this throws.
    for (const SceneObject* above = parent; above; above = above->m_parent) {
        if (above == this) throw std::logic_error("an object cannot be its own ancestor");
    }
    // Read before the link changes, because these values are computed through the old parent.
    const Vec3 worldPosition = position(), worldScale = lossyScale();
    const Quat worldRotation = rotation();

    if (m_parent) std::erase(m_parent->m_children, this);
    m_parent = parent;
    if (m_parent) m_parent->m_children.push_back(this);

    if (keep == Keep::World) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        // A world scale of 2 under a parent of world scale 4 becomes a local scale of 0.5.
        setLocalScale(m_parent ? safelyDivided(worldScale, m_parent->lossyScale()) : worldScale);
    }
    requestRedraw();
    updateActive();
}

SceneObject& SceneObject::createChild(std::string name) {
    SceneObject& child = m_scene.create(std::move(name));
    // Copied once: a later change of the parent's layer does not reach the child.
    child.layer = layer;
    child.setParent(this);
    return child;
}

// Goes depth first, so a match below the first child comes before the second child itself.
SceneObject* SceneObject::findChild(std::string_view name) const {
    for (SceneObject* child : m_children) {
        if (SceneObject* found = child->m_name == name ? child : child->findChild(name)) return found;
    }
    return nullptr;
}

void SceneObject::setOffset(Vec3 offset) { setVisible(m_offset, offset); }
// Kept at unit length because setRotation() and toLocal() use the conjugate as the inverse.
void SceneObject::setLocalRotation(Quat rotation) { setVisible(m_rotation, glm::normalize(rotation)); }
void SceneObject::setLocalScale(Vec3 scale) { setVisible(m_scale, scale); }

Vec3 SceneObject::position() const { return m_parent ? m_parent->toWorld(localPosition()) : localPosition(); }
void SceneObject::setPosition(Vec3 position) { setLocalPosition(m_parent ? m_parent->toLocal(position) : position); }

void SceneObject::setRotation(Quat rotation) {
    setLocalRotation(m_parent ? glm::conjugate(m_parent->rotation()) * rotation : rotation);
}

void SceneObject::resetTransform(Vec3 position) {
    setLocalPosition(position);
    setLocalRotation(NoRotation);
    setLocalScale(Vec3(1));
}

// Scales first, then rotates, then moves: with scale 2, position (5, 0, 0) and no rotation, the
// point (1, 0, 0) maps to (7, 0, 0).
Mat4 SceneObject::localToWorld() const {
    Mat4 local = glm::mat4_cast(m_rotation);
    for (int axis = 0; axis < 3; ++axis) local[axis] *= m_scale[axis];
    local[3] = Vec4(localPosition(), 1);
    return m_parent ? m_parent->localToWorld() * local : local;
}

// Undoes the steps of localToWorld() in reverse, from the root down: (7, 0, 0) less (5, 0, 0),
// divided by 2, is (1, 0, 0).
Vec3 SceneObject::toLocal(Vec3 world) const {
    const Vec3 inParent = m_parent ? m_parent->toLocal(world) : world;
    return safelyDivided(glm::conjugate(m_rotation) * (inParent - localPosition()), m_scale);
}

Component& SceneObject::adopt(std::unique_ptr<Component> owned) {
    Component& component = *m_components.emplace_back(std::move(owned));
    // Set before onCreate, which may use the object; the component's constructor runs too early
    // for that.
    component.m_object = this;
    m_scene.m_components.push_back(&component);
    guarded([&] { component.onCreate(); });
    component.updateLive();
    return component;
}

}  // namespace vt
