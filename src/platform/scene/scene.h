#pragma once

#include "platform/core/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/scheduler.h"

namespace vt {

/// Owns every scene object, of the first scene and of those loaded on top of it.
class Scene {
public:
    explicit Scene(const Clock& clock) : m_scheduler(clock) {}

    SceneObject& create(std::string name);

    /// The oldest active object of that name, or null. One that is waiting to be destroyed is not found.
    SceneObject* find(std::string_view name) const;
    /// The T on that object, or null.
    template <class T>
    T* find(std::string_view name) const {
        const SceneObject* object = find(name);
        return object ? object->get<T>() : nullptr;
    }
    /// Every live component that is a T, oldest first.
    template <class T>
    std::vector<T*> all() const {
        std::vector<T*> found;
        for (Component* component : m_components) {
            if (T* match = component->isLive() ? dynamic_cast<T*>(component) : nullptr) found.push_back(match);
        }
        return found;
    }
    size_t objectCount() const { return m_objects.size(); }

    /// Object templates: each builds a fresh root object and returns it.
    using Template = std::function<SceneObject&()>;
    void defineTemplate(std::string name, Template build) { m_templates[std::move(name)] = std::move(build); }
    /// Null when there is no such template.
    SceneObject* instantiate(std::string_view name, SceneObject* parent = nullptr);

    /// Named scenes: what `build` creates belongs to the scene, and is destroyed when it is unloaded.
    void defineScene(std::string name, std::function<void()> build) { m_scenes[std::move(name)] = std::move(build); }
    /// Adds the scene to what is there. Throws for an unknown name.
    void load(const std::string& name);
    void unload(std::string_view name);
    bool isLoaded(std::string_view name) const;

    /// Delivers a message of the host activity to an active object; says whether a component took it.
    bool sendMessage(std::string_view objectName, std::string_view method, const std::string& argument);

    Color ambientLight = White;

    // For the frame loop.
    Scheduler& scheduler() { return m_scheduler; }
    void runPendingStarts();
    /// Calls `handler` on every live component that has started.
    template <class Handler>
    void forEachRunning(Handler handler) {
        for (size_t i = 0; i < m_components.size(); ++i) {
            Component& component = *m_components[i];
            if (component.m_live && component.m_started) guarded([&] { handler(component); });
        }
    }
    void destroyDoomed();
    void destroyAll();

private:
    friend class SceneObject;
    void index(SceneObject& object) { m_byName.emplace(object.name(), &object); }
    void unindex(SceneObject& object);
    bool retireDoomedComponents();

    std::vector<std::unique_ptr<SceneObject>> m_objects;
    std::vector<Component*> m_components;
    std::multimap<std::string, SceneObject*, std::less<>> m_byName;
    std::map<std::string, Template, std::less<>> m_templates;
    std::map<std::string, std::function<void()>> m_scenes;
    std::string m_loading;
    Scheduler m_scheduler;
};

}  // namespace vt
