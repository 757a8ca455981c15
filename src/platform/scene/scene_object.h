#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace vt {

class Scene;

/// What cameras and line tests select objects by.
enum class Layer { Default, Ui, Water, PenTip, Presentation, PresentationUi, TransparentFx };

using LayerMask = unsigned;
inline constexpr LayerMask AllLayers = ~0u;

template <class... Layers>
constexpr LayerMask maskOf(Layers... layers) {
    return ((1u << static_cast<int>(layers)) | ...);
}

/// Moves the point that an object's position is measured from, away from its parent's origin.
class Anchor {
public:
    virtual Vec2 anchorPoint() const = 0;

protected:
    ~Anchor() = default;
};

/// A named node of the scene, with a transform and components. Made by Scene::create.
class SceneObject : public Referable {
public:
    SceneObject(Scene& scene, std::string name) : m_scene(scene), m_name(std::move(name)) {}

    Scene& scene() const { return m_scene; }
    const std::string& name() const { return m_name; }
    /// The additive scene that made it; empty for the first scene's.
    const std::string& sceneName() const { return m_sceneName; }
    void setName(std::string name);

    std::string tag;
    Layer layer = Layer::Default;

    bool activeSelf() const { return m_active; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void setActive(bool active);

    /// Takes effect at the end of the frame, for the children too.
    void destroy() { m_doomed = true; }
    bool isDoomed() const { return m_doomed || (m_parent && m_parent->isDoomed()); }

    // Hierarchy
    enum class Keep { Local, World };
    SceneObject* parent() const { return m_parent; }
    const std::vector<SceneObject*>& children() const { return m_children; }
    /// Makes it the last child (none: a root), keeping its local or its world placement.
    void setParent(SceneObject* parent, Keep keep = Keep::Local);
    SceneObject& createChild(std::string name);
    /// The first object of that name below this one, active or not.
    SceneObject* findChild(std::string_view name) const;

    // Transform
    Vec3 localPosition() const { return m_offset + anchorPoint(); }
    Quat localRotation() const { return m_rotation; }
    Vec3 localScale() const { return m_scale; }
    void setLocalPosition(Vec3 position) { setOffset(position - anchorPoint()); }
    void setLocalRotation(Quat rotation);
    void setLocalScale(Vec3 scale);
    /// The local position less the anchor point.
    Vec3 offset() const { return m_offset; }
    void setOffset(Vec3 offset);
    void setAnchor(const Anchor* anchor) { m_anchor = anchor; }

    Vec3 position() const;
    Quat rotation() const { return m_parent ? m_parent->rotation() * m_rotation : m_rotation; }
    /// The product of the scales up the hierarchy.
    Vec3 lossyScale() const { return m_parent ? m_parent->lossyScale() * m_scale : m_scale; }
    void setPosition(Vec3 position);
    void setRotation(Quat rotation);
    /// To a local position, with no rotation and scale 1.
    void resetTransform(Vec3 position = Vec3(0));

    Mat4 localToWorld() const;
    Vec3 toWorld(Vec3 local) const { return localToWorld() * Vec4(local, 1); }
    /// An axis that is scaled to nothing maps to 0.
    Vec3 toLocal(Vec3 world) const;

    // Components
    template <class T, class... Args>
    T& add(Args&&... args) {
        return static_cast<T&>(adopt(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    /// The first component that is a T (any base class or interface will do), or null.
    template <class T>
    T* get() const {
        for (const auto& component : m_components) {
            if (T* found = dynamic_cast<T*>(component.get())) return found;
        }
        return nullptr;
    }
    template <class T>
    T& getOrAdd() {
        T* found = get<T>();
        return found ? *found : add<T>();
    }
    /// On this object or below it, active or not.
    template <class T>
    T* getInChildren() const {
        T* found = get<T>();
        for (size_t i = 0; !found && i < m_children.size(); ++i) found = m_children[i]->getInChildren<T>();
        return found;
    }
    /// On this object or above it.
    template <class T>
    T* getInParents() const {
        T* found = get<T>();
        return found || !m_parent ? found : m_parent->getInParents<T>();
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

private:
    friend class Scene;
    Vec3 anchorPoint() const { return m_anchor ? Vec3(m_anchor->anchorPoint(), 0) : Vec3(0); }
    Component& adopt(std::unique_ptr<Component> component);
    void updateActive();

    Scene& m_scene;
    std::string m_name;
    std::string m_sceneName;  ///< of the additive scene that made it
    bool m_active = true, m_activeInHierarchy = true, m_doomed = false;
    SceneObject* m_parent = nullptr;
    std::vector<SceneObject*> m_children;
    const Anchor* m_anchor = nullptr;
    Vec3 m_offset{0}, m_scale{1};
    Quat m_rotation = NoRotation;
    std::vector<std::unique_ptr<Component>> m_components;
};

}  // namespace vt
