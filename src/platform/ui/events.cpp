/*
 * Compares the mouse with the state kept from earlier frames and calls the pointer handlers.
 * chainAt() lists the object of the front graphic and its parents; a press, drag or wheel notch is
 * offered up that list until a handler accepts, while tell() reaches the live handlers of a single
 * object. Within a frame the order is hover, press, drag, release, wheel, so a press and release
 * in the same frame still make a click. Objects are held by Ref between frames, since they may be
 * destroyed meanwhile.
 */
#include "platform/ui/events.h"

#include "platform/runtime.h"
#include "platform/ui/canvas.h"

namespace vt {
namespace {

/// The handlers of one object, in component order.
std::vector<PointerHandler*> handlersOf(SceneObject* object) {
    std::vector<PointerHandler*> handlers;
    if (!object) return handlers;
    for (const auto& component : object->components()) {
        if (auto* handler = dynamic_cast<PointerHandler*>(component.get()); handler && component->isLive())
            handlers.push_back(handler);
    }
    return handlers;
}

/// The first object of the chain with a handler that says yes, or null.
template <class Ask>
SceneObject* firstTaker(const std::vector<SceneObject*>& chain, Ask ask) {
    // Gives back the object, not the handler that agreed. Later events go through tell(), so they
    // also reach the object's other live handlers.
    for (SceneObject* object : chain) {
        for (PointerHandler* handler : handlersOf(object))
            if (ask(*handler)) return object;
    }
    return nullptr;
}

template <class Tell>
void tell(SceneObject* object, Tell action) {
    for (PointerHandler* handler : handlersOf(object)) guarded([&] { action(*handler); });
}

/// The object under the pointer and every object above it, up to its canvas.
std::vector<SceneObject*> chainAt(Vec2 position) {
    std::vector<SceneObject*> chain;
    const std::vector<Graphic*> hits = raycastInterface(position);
    if (hits.empty()) return chain;
    // Only the front graphic counts: if nothing in its chain takes an event, the graphics behind
    // it are not tried.
    for (SceneObject* at = &hits.front()->object(); at; at = at->parent()) chain.push_back(at);
    return chain;
}

}  // namespace

EventSystem* EventSystem::current() {
    const std::vector<EventSystem*> all = scene().all<EventSystem>();
    return all.empty() ? nullptr : all.front();
}

void EventSystem::setSelected(SceneObject* object) {
    if (object == m_selected.get()) return;
    SceneObject* previous = m_selected;
    // Changed before the old object is told, so that an input field ending its edit sees that it
    // is no longer selected and does not clear the new selection.
    m_selected = object;
    tell(previous, [](PointerHandler& handler) { handler.onDeselect(); });
}

void EventSystem::onFrame() {
    if (current() != this) return;
    PointerEvent event{.position = input().mousePosition(), .pressPosition = m_pressPosition, .wheel = input().wheel()};
    const std::vector<SceneObject*> chain = chainAt(event.position);
    hover(chain, event);

    if (input().wentDown(Key::Mouse0)) press(chain, event);
    if (m_pressing && input().held(Key::Mouse0)) {
        event.delta = event.position - m_lastPosition;
        if (!m_dragging && glm::distance(event.position, m_pressPosition) >= dragThreshold) {
            m_dragging = true;
            SceneObject* start = m_pressed ? m_pressed.get() : nullptr;
            // Looks where the press began, as a fast pointer may already have left that object.
            // The layout may also have changed since, so the pressed object is put first if it is
            // missing.
            std::vector<SceneObject*> from = chainAt(m_pressPosition);
            if (start && std::ranges::find(from, start) == from.end()) from.insert(from.begin(), start);
            m_dragged = firstTaker(from, [&](PointerHandler& handler) { return handler.onBeginDrag(event); });
            // When a scroll view takes the drag from a button inside it, the button hears the
            // release now. With m_pressed empty, release() sends it no click.
            if (m_dragged && m_pressed && m_dragged.get() != m_pressed.get()) {
                tell(m_pressed, [&](PointerHandler& handler) { handler.onPointerUp(event); });
                m_pressed = nullptr;
            }
        }
        // If nobody took the drag, m_dragged is null and tell() does nothing. m_dragging stays
        // set, so onBeginDrag() is not asked again during this press.
        if (m_dragging && event.delta != Vec2(0))
            tell(m_dragged, [&](PointerHandler& handler) { handler.onDrag(event); });
    }
    if (m_pressing && !input().held(Key::Mouse0)) release(chain, event);
    m_lastPosition = event.position;

    if (event.wheel != 0) firstTaker(chain, [&](PointerHandler& handler) { return handler.onScroll(event); });
}

void EventSystem::hover(const std::vector<SceneObject*>& chain, const PointerEvent& event) {
    std::vector<Ref<SceneObject>> stillHovered;
    for (const Ref<SceneObject>& object : m_hovered) {
        if (!object) continue;
        // Moving between two buttons of one panel sends an exit to the first and an enter to the
        // second. The panel is in both chains and hears nothing.
        if (std::ranges::find(chain, object.get()) == chain.end()) {
            tell(object, [&](PointerHandler& handler) { handler.onPointerExit(event); });
        } else {
            stillHovered.push_back(object);
        }
    }
    // From the canvas down to the object under the pointer, as a pointer moving inward meets them.
    for (auto at = chain.rbegin(); at != chain.rend(); ++at) {
        if (std::ranges::find(stillHovered, *at, &Ref<SceneObject>::get) != stillHovered.end()) continue;
        stillHovered.emplace_back(*at);
        tell(*at, [&](PointerHandler& handler) { handler.onPointerEnter(event); });
    }
    m_hovered = std::move(stillHovered);
}

void EventSystem::press(const std::vector<SceneObject*>& chain, PointerEvent& event) {
    m_pressing = true;
    m_dragging = false;
    m_pressPosition = m_lastPosition = event.pressPosition = event.position;
    m_pressed = firstTaker(chain, [&](PointerHandler& handler) { return handler.onPointerDown(event); });
    // A press that nobody takes passes null, which clears the selection.
    setSelected(m_pressed);
}

void EventSystem::release(const std::vector<SceneObject*>& chain, const PointerEvent& event) {
    m_pressing = false;
    if (m_dragging) tell(m_dragged, [&](PointerHandler& handler) { handler.onEndDrag(event); });
    if (SceneObject* pressed = m_pressed) {
        tell(pressed, [&](PointerHandler& handler) { handler.onPointerUp(event); });
        // The release must be over the pressed object or something below it in the tree. An object
        // that took the drag itself still gets its click.
        if (std::ranges::find(chain, pressed) != chain.end())
            tell(pressed, [&](PointerHandler& handler) { handler.onPointerClick(event); });
    }
    m_pressed = m_dragged = nullptr;
    m_dragging = false;
}

void EventSystem::onDisable() {
    PointerEvent event{.position = input().mousePosition()};
    // Sends the exits now, as hover() will not run while this is disabled and controls would stay
    // highlighted. The selection is kept.
    for (const Ref<SceneObject>& object : m_hovered)
        tell(object, [&](PointerHandler& handler) { handler.onPointerExit(event); });
    m_hovered.clear();
    m_pressed = m_dragged = nullptr;
    m_pressing = m_dragging = false;
}

}  // namespace vt
