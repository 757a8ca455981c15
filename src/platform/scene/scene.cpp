/*
 * Keeps the owned objects, a flat list of their components in order of creation, and an index by
 * name in step with each other. Destruction has two phases: destroy() only marks, and
 * destroyDoomed() later runs the handlers, drops the routines, then frees components and finally
 * objects. Handlers may add components during a walk, so the loops that call them go by index.
 */
#include "platform/scene/scene.h"

#include "platform/core/redraw.h"

namespace vt {

// The reference survives growth of the list, which holds pointers. The scene name is empty unless
// a load is running.
SceneObject& Scene::create(std::string name) {
    SceneObject& object = *m_objects.emplace_back(std::make_unique<SceneObject>(*this, std::move(name)));
    object.m_sceneName = m_loading;
    index(object);
    return object;
}

// Equal keys keep their order of insertion, so a renamed object comes after those that already had
// the name.
SceneObject* Scene::find(std::string_view name) const {
    for (auto [entry, end] = m_byName.equal_range(name); entry != end; ++entry) {
        if (entry->second->activeInHierarchy() && !entry->second->isDoomed()) return entry->second;
    }
    return nullptr;
}

// The object must still be indexed under its present name: the search has no end check.
void Scene::unindex(SceneObject& object) {
    auto entry = m_byName.lower_bound(object.name());
    while (entry->second != &object) ++entry;
    m_byName.erase(entry);
}

SceneObject* Scene::instantiate(std::string_view name, SceneObject* parent) {
    const auto found = m_templates.find(name);
    if (found == m_templates.end()) return nullptr;
    SceneObject& object = found->second();
    // The template's local placement is kept, so it now counts from the parent.
    if (parent) object.setParent(parent);
    return &object;
}

void Scene::load(const std::string& name) {
    const auto found = m_scenes.find(name);
    if (found == m_scenes.end()) throw std::runtime_error("there is no scene named " + name);
    m_loading = name;
    // Objects created while this runs are tagged through m_loading; those its code creates later
    // are not, and unload() does not mark them.
    found->second();
    m_loading.clear();
}

// This only marks, so isLoaded() stays true until destroyDoomed() has freed the objects.
void Scene::unload(std::string_view name) {
    for (const auto& object : m_objects) {
        if (object->m_sceneName == name) object->destroy();
    }
}

bool Scene::isLoaded(std::string_view name) const {
    return std::ranges::any_of(m_objects, [&](const auto& object) { return object->m_sceneName == name; });
}

bool Scene::sendMessage(std::string_view objectName, std::string_view method, const std::string& argument) {
    const SceneObject* object = find(objectName);
    bool taken = false;
    for (size_t i = 0; object && !taken && i < object->components().size(); ++i) {
        guarded([&] { taken = object->components()[i]->onMessage(method, argument); });
    }
    return taken;
}

void Scene::runPendingStarts() {
    for (size_t i = 0; i < m_components.size(); ++i) {
        Component& component = *m_components[i];
        // A component that is not live keeps its pending start for a later call. The flag is set
        // before the handler runs, so onStart is not entered twice.
        if (component.m_live && !std::exchange(component.m_started, true)) guarded([&] { component.onStart(); });
    }
}

/// Newest first, so a component can still use those it was built on. Says whether there were any.
bool Scene::retireDoomedComponents() {
    bool any = false;
    for (size_t i = m_components.size(); i-- > 0;) {
        Component& component = *m_components[i];
        if (component.m_retired || !(component.m_doomed || component.object().isDoomed())) continue;
        // Marking the component itself keeps it doomed even if a handler moves its object out of a
        // doomed parent. Setting m_retired first limits onDestroy to one call over the repeated
        // passes.
        any = component.m_doomed = component.m_retired = true;
        component.updateLive();
        guarded([&] { component.onDestroy(); });
    }
    return any;
}

void Scene::destroyDoomed() {
    while (retireDoomedComponents()) {
        // A destroy handler may have doomed more.
    }
    // Routines go before components, because each entry refers to its owner and sweep() asks it
    // whether it is doomed.
    m_scheduler.sweep();

    for (size_t i = m_components.size(); i-- > 0;) {
        Component* component = m_components[i];
        if (!component->m_retired) continue;
        m_components.erase(m_components.begin() + i);
        auto& siblings = component->object().m_components;
        const auto place = std::ranges::find(siblings, component, &std::unique_ptr<Component>::get);
        // Held here so that the destructor runs at the end of the iteration, when neither list
        // contains the component any more.
        const std::unique_ptr<Component> last = std::move(*place);
        siblings.erase(place);
    }

    // An object doomed just now, by a destructor, still has components and waits for the next frame.
    for (const auto& object : m_objects) object->m_doomed = object->isDoomed();
    for (auto& object : m_objects) {
        if (!object->m_doomed || !object->m_components.empty()) continue;
        if (object->m_parent) std::erase(object->m_parent->m_children, object.get());
        // The child loses its link to a doomed parent, but the loop above has already copied the
        // mark onto the child itself.
        for (SceneObject* child : object->m_children) child->m_parent = nullptr;
        unindex(*object);
        // The empty slot stays until the loop is over, so the iteration remains valid.
        object.reset();
        requestRedraw();
    }
    std::erase(m_objects, nullptr);
}

// Repeats because handlers and destructors may create objects, which the next pass marks and
// frees.
void Scene::destroyAll() {
    while (!m_objects.empty()) {
        for (const auto& object : m_objects) object->destroy();
        destroyDoomed();
    }
}

}  // namespace vt
