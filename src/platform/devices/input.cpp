/*
 * Turns a queue of input events into a state that holds still for a frame. beginFrame() clears
 * what belongs to the last frame, then applies events in order until mustWait() stops it; that
 * event and all behind it stay queued. Pens and the first finger go through setKey() as Mouse0, so
 * code that reads the mouse sees them too.
 */
#include "platform/devices/input.h"

namespace vt {
namespace {

bool isMouseButton(Key key) { return key >= Key::Mouse0 && key < Key::JoystickButton0; }
// Relies on the order of the key codes: the range also holds the Control, Alt, Command and Windows
// keys.
bool isModifier(Key key) { return key >= Key::RightShift && key <= Key::AltGr; }

}  // namespace

void Input::beginFrame() {
    m_wentDown.reset();
    m_wentUp.reset();
    m_frameWheel = 0;
    m_typed.clear();
    m_contactChanged = false;
    for (Touch& touch : m_touches) touch.phase = TouchPhase::Stationary;

    // With the frame's flags just cleared, the first event never has to wait, so the queue always
    // advances.
    for (; !m_queue.empty() && !mustWait(m_queue.front()); m_queue.pop_front()) {
        std::visit([this](const auto& event) { apply(event); }, m_queue.front());
    }
}

bool Input::mustWait(const InputEvent& event) const {
    if (std::holds_alternative<TextEvent>(event)) return m_contactChanged;  // the press may be moving the focus
    // A press or release must be seen where it happened, and with the keys that were held then.
    if (m_contactChanged) return true;
    if (const auto* key = std::get_if<KeyEvent>(&event)) {
        // Pressing, releasing and pressing one key again thus takes three frames, even if all
        // three events are queued at once.
        if (wentUp(key->key)) return true;
        return m_wentDown.any() && (!key->down || isModifier(key->key));
    }
    return std::holds_alternative<FocusLostEvent>(event) && m_wentDown.any();
}

void Input::beginPhysicsStep() {
    // One notch per step: 3 waiting notches give 1, 1, 1 and then 0. The rest carries over to
    // later frames.
    m_stepWheel = glm::sign(m_notchesForSteps);
    m_notchesForSteps -= *m_stepWheel;
}

void Input::setKey(Key key, bool down) {
    // A repeated press of a held key is dropped here and does not count as going down again.
    if (key == Key::None || held(key) == down) return;
    m_held[static_cast<size_t>(key)] = down;
    (down ? m_wentDown : m_wentUp)[static_cast<size_t>(key)] = true;
    m_contactChanged |= isMouseButton(key);
}

void Input::apply(const WheelEvent& event) {
    m_frameWheel += event.notches;
    m_notchesForSteps += event.notches;
}

void Input::apply(const Pen& pen) {
    // Must be compared before m_pen is overwritten. Acting on changes alone keeps a hovering pen
    // from releasing a button the mouse holds.
    const bool tipChanged = pen.tip != (m_pen && m_pen->tip);
    m_pen = pen;
    if (pen.inRange) m_mouse = pen.position;
    if (tipChanged) setKey(Key::Mouse0, pen.tip);
}

void Input::apply(Touch touch) {
    if (const auto known = std::ranges::find(m_touches, touch.id, &Touch::id); known != m_touches.end()) {
        // An update that alters only the pressure keeps the phase, so an earlier move in this
        // frame is not lost.
        touch.phase = touch.position != known->position ? TouchPhase::Moved : known->phase;
        *known = touch;
    } else {
        // Only a finger that lands on an empty screen drives the mouse; when it lifts, those still
        // down do not take over.
        if (m_touches.empty()) {
            m_firstFinger = touch.id;
            setKey(Key::Mouse0, true);
        }
        touch.phase = TouchPhase::Began;
        m_touches.push_back(touch);
        m_contactChanged = true;
    }
    if (m_firstFinger == touch.id) m_mouse = touch.position;
}

void Input::apply(const LiftEvent& event) {
    m_contactChanged |= std::erase_if(m_touches, [&](const Touch& touch) { return touch.id == event.touchId; }) > 0;
    if (m_firstFinger != event.touchId) return;
    m_firstFinger.reset();
    setKey(Key::Mouse0, false);
}

void Input::apply(const FocusLostEvent&) {
    // Must come before the reset, so that every held key is seen to go up.
    m_wentUp |= m_held;
    m_held.reset();
    m_touches.clear();
    m_firstFinger.reset();
    // Clearing the tip makes the next contact count as a new press.
    if (m_pen) m_pen = Pen{.position = m_pen->position};
    m_contactChanged = true;
}

}  // namespace vt
