// Pointer events of the retained interface. The event system finds what the pointer is over with the canvases'
// ray testers and tells the components of that object, and of the objects above it, what happens.
#pragma once

#include <functional>
#include <vector>

#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace vt {

/// Listeners of one kind of event.
template <class... Args>
class Signal {
public:
    void add(std::function<void(Args...)> listener) { m_listeners.push_back(std::move(listener)); }
    void clear() { m_listeners.clear(); }
    void operator()(Args... args) const {
        for (size_t i = 0; i < m_listeners.size(); ++i) m_listeners[i](args...);
    }

private:
    std::vector<std::function<void(Args...)>> m_listeners;
};

/// Positions are screen pixels from the bottom left.
struct PointerEvent {
    Vec2 position{0};
    Vec2 pressPosition{0};
    Vec2 delta{0};  ///< since the last event of the drag
    int wheel = 0;  ///< notches, positive away from the user
};

/// Implemented by components that take part. A press, drag or wheel notch goes to the first object, from the one
/// under the pointer upward, with a component that takes it; enter and exit go to every component on the way.
class PointerHandler {
public:
    virtual void onPointerEnter(const PointerEvent&) {}
    virtual void onPointerExit(const PointerEvent&) {}
    /// Says whether it takes the press; then it alone hears the release and the click.
    virtual bool onPointerDown(const PointerEvent&) { return false; }
    virtual void onPointerUp(const PointerEvent&) {}
    /// A release over the object that took the press, with no drag in between.
    virtual void onPointerClick(const PointerEvent&) {}
    /// Says whether it takes a drag; a drag that another takes cancels the press.
    virtual bool onBeginDrag(const PointerEvent&) { return false; }
    virtual void onDrag(const PointerEvent&) {}
    virtual void onEndDrag(const PointerEvent&) {}
    virtual bool onScroll(const PointerEvent&) { return false; }
    /// The selection moved elsewhere.
    virtual void onDeselect() {}

protected:
    ~PointerHandler() = default;
};

/// Turns the mouse (and so the pen and first finger) into pointer events, once a frame. Without a live one in the
/// scene, the interface only draws.
class EventSystem : public Component {
public:
    /// The pointer must move this many pixels before a press becomes a drag.
    static constexpr float DefaultDragThreshold = 10;
    float dragThreshold = DefaultDragThreshold;

    static EventSystem* current();
    /// The object that the last press selected (an input field has the keyboard while selected), or null.
    SceneObject* selected() const { return m_selected; }
    void setSelected(SceneObject* object);
    /// Something of the interface is under the pointer.
    bool isPointerOverInterface() const { return !m_hovered.empty(); }

    void onFrame() override;
    void onEnable() override;
    void onDisable() override;

private:
    void hover(const std::vector<SceneObject*>& chain, const PointerEvent& event);
    void press(const std::vector<SceneObject*>& chain, PointerEvent& event);
    void release(const std::vector<SceneObject*>& chain, const PointerEvent& event);

    std::vector<Ref<SceneObject>> m_hovered;
    Ref<SceneObject> m_pressed, m_dragged, m_selected;
    Vec2 m_pressPosition{0}, m_lastPosition{0};
    bool m_pressing = false, m_dragging = false;
};

}  // namespace vt
