#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/scene/ref.h"
#include "platform/scene/routine.h"

namespace vt {

class Camera;
class SceneObject;

/// A behaviour on a scene object. Handlers run in the order the components were added.
/// An exception in a handler is logged and ends that call only.
class Component : public Referable {
public:
    virtual ~Component() = default;

    /// Not available in the constructor; use onCreate.
    SceneObject& object() const { return *m_object; }

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    /// Enabled, on an object that is active in the hierarchy.
    bool isLive() const { return m_live; }

    /// Takes effect at the end of the frame.
    void destroy() { m_doomed = true; }
    bool isDoomed() const { return m_doomed; }

    /// Runs the first step at once. The routine pauses while the object is inactive, and ends with the component.
    RoutineHandle start(Routine routine);
    /// Calls `action` after a delay. The name serves to cancel it.
    void invokeLater(const std::string& name, double delaySeconds, std::function<void()> action);
    void cancelInvoke(const std::string& name);
    /// A call of that name is pending.
    bool isInvoking(const std::string& name) const;

    /// Right after it was added to its object.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    /// Once, before its first frame or physics step.
    virtual void onStart() {}
    virtual void onPhysicsStep() {}
    virtual void onFrame() {}
    /// While a camera that sees the object's layer renders, after the meshes: the place for Camera::draw.
    virtual void onCameraRender(Camera&) {}
    /// Every frame, drawn or not: the place for the calls of ui/gui.h.
    virtual void onGui() {}
    /// While all objects destroyed in this frame still exist.
    virtual void onDestroy() {}
    /// A message from the host activity; says whether the method is this component's.
    virtual bool onMessage(std::string_view /*method*/, const std::string& /*argument*/) { return false; }
    /// Has work under way that will end by itself. The driver's "settle" waits for it.
    virtual bool isBusy() const { return false; }

private:
    friend class Scene;
    friend class SceneObject;
    void updateLive();

    SceneObject* m_object = nullptr;
    bool m_enabled = true, m_live = false, m_started = false, m_doomed = false, m_retired = false;
    std::multimap<std::string, RoutineHandle> m_delayedCalls;
};

}  // namespace vt
