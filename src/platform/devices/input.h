// The state of keys and pointers, as it is for the whole of one frame. Positions are screen pixels from the bottom
// left.
#pragma once

#include <bitset>
#include <deque>
#include <optional>
#include <variant>
#include <vector>

#include "platform/core/math.h"
#include "platform/devices/keys.h"

namespace vt {

struct Pen {
    Vec2 position{0};
    float pressure = 0;  ///< 0 to 1
    Vec2 tilt{0};        ///< -1 to 1
    float twist = 0;     ///< turns, 0 to 1
    bool tip = false;
    bool inRange = false;
};

enum class TouchType { Direct, Indirect, Stylus };
enum class TouchPhase { Began, Moved, Stationary };

/// A touch that is down. A lifted one is gone from the list.
struct Touch {
    int id = 0;
    Vec2 position{0};
    float pressure = 0;
    TouchType type = TouchType::Direct;
    TouchPhase phase = TouchPhase::Began;
    /// What `pressure` reads at the strongest press the device measures.
    float maximumPressure = 1;
    /// A stylus's angles, radians: from the screen's plane (pi / 2 upright), and about its normal from the y axis.
    float altitude = 1.5707964f, azimuth = 0;
};

/// Mouse buttons are keys too.
struct KeyEvent {
    Key key;
    bool down;
};
struct MouseMoveEvent {
    Vec2 position;
};
struct WheelEvent {
    int notches;  ///< positive away from the user
};
struct LiftEvent {
    int touchId;
};
/// Typed characters, or an editing key; both repeat while held.
struct TextEvent {
    std::string text;
    Key editKey = Key::None;
};
struct FocusLostEvent {};
using InputEvent = std::variant<KeyEvent, MouseMoveEvent, WheelEvent, Pen, Touch, LiftEvent, TextEvent, FocusLostEvent>;

/// A pen or the first finger also drives the mouse position and button 0.
class Input {
public:
    bool held(Key key) const { return m_held[static_cast<size_t>(key)]; }
    bool wentDown(Key key) const { return m_wentDown[static_cast<size_t>(key)]; }
    bool wentUp(Key key) const { return m_wentUp[static_cast<size_t>(key)]; }
    Vec2 mousePosition() const { return m_mouse; }
    /// The notches of this frame or, inside a physics step, that step's one notch. Both see every notch once.
    int wheel() const { return m_stepWheel.value_or(m_frameWheel); }
    /// None until a pen has been seen.
    const std::optional<Pen>& pen() const { return m_pen; }
    const std::vector<Touch>& touches() const { return m_touches; }
    int touchCount() const { return static_cast<int>(m_touches.size()); }
    const std::vector<TextEvent>& typed() const { return m_typed; }

    /// The device's attitude from its gyroscope, in our left-handed space with z into the screen; none without one.
    std::optional<Quat> attitude;
    /// A text field has the focus, so keys are text and not commands.
    bool textEntry = false;

    /// Queues an event for the coming frames.
    void post(InputEvent event) { m_queue.push_back(std::move(event)); }
    bool hasPendingEvents() const { return !m_queue.empty() || m_notchesForSteps != 0; }
    /// Takes queued events for as long as none would hide a press or release from this frame.
    void beginFrame();
    void beginPhysicsStep();
    void endPhysicsStep() { m_stepWheel.reset(); }

private:
    bool mustWait(const InputEvent& event) const;
    void setKey(Key key, bool down);
    void apply(const KeyEvent& event) { setKey(event.key, event.down); }
    void apply(const MouseMoveEvent& event) { m_mouse = event.position; }
    void apply(const WheelEvent& event);
    void apply(const Pen& pen);
    void apply(Touch touch);
    void apply(const LiftEvent& event);
    void apply(const TextEvent& event) { m_typed.push_back(event); }
    void apply(const FocusLostEvent&);

    std::deque<InputEvent> m_queue;
    std::bitset<KeyCodeLimit> m_held, m_wentDown, m_wentUp;
    Vec2 m_mouse{0};
    int m_frameWheel = 0, m_notchesForSteps = 0;
    std::optional<int> m_stepWheel;
    std::optional<Pen> m_pen;
    std::vector<Touch> m_touches;
    std::optional<int> m_firstFinger;
    std::vector<TextEvent> m_typed;
    bool m_contactChanged = false;  ///< a button, tip or finger went down or up in this frame
};

}  // namespace vt
