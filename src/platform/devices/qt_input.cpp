/*
 * Turns Qt's window events into the input events of this program and posts them to m_input.
 * translate() picks a handler by event type; the handlers name keys and buttons through the two
 * keyOf functions and bring positions into screen space through toScreen(). Three things are
 * remembered between events: the state of the pen, the part of a wheel notch not yet reported, and
 * the key each held scan code went down as. Losing focus or a cancelled touch lifts the pen tip
 * and forgets the held keys.
 */
#include "platform/devices/qt_input.h"

#include <QKeyEvent>
#include <QWindow>

namespace vt {
namespace {

/// Qt has one code for both keys of a modifier pair; their keysyms tell the right-hand ones apart.
bool isRightHandModifier(const QKeyEvent& event) {
    const quint32 keysym = event.nativeVirtualKey();
    return keysym == 0xffe2 || keysym == 0xffe4 || keysym == 0xffea || keysym == 0xffec;
}

// The order of the lookups matters: named keys and modifiers first, then the runs of function keys
// and letters, and only then printable ASCII, where keypad and digit row are told apart by more
// than the character. What is left over gives Key::None.
Key keyOf(const QKeyEvent& event) {
    // clang-format off
    static const std::map<int, Key> Named = {
        {Qt::Key_Backspace, Key::Backspace}, {Qt::Key_Tab, Key::Tab}, {Qt::Key_Backtab, Key::Tab},
        {Qt::Key_Clear, Key::Clear}, {Qt::Key_Return, Key::Return}, {Qt::Key_Enter, Key::KeypadEnter},
        {Qt::Key_Pause, Key::Pause}, {Qt::Key_Escape, Key::Escape}, {Qt::Key_Delete, Key::Delete},
        {Qt::Key_Up, Key::UpArrow}, {Qt::Key_Down, Key::DownArrow}, {Qt::Key_Right, Key::RightArrow},
        {Qt::Key_Left, Key::LeftArrow}, {Qt::Key_Insert, Key::Insert}, {Qt::Key_Home, Key::Home},
        {Qt::Key_End, Key::End}, {Qt::Key_PageUp, Key::PageUp}, {Qt::Key_PageDown, Key::PageDown},
        {Qt::Key_NumLock, Key::NumLock}, {Qt::Key_CapsLock, Key::CapsLock}, {Qt::Key_ScrollLock, Key::ScrollLock},
        {Qt::Key_Super_L, Key::LeftWindows}, {Qt::Key_Super_R, Key::RightWindows}, {Qt::Key_AltGr, Key::AltGr},
        {Qt::Key_Help, Key::Help}, {Qt::Key_Print, Key::Print}, {Qt::Key_SysReq, Key::SysReq}, {Qt::Key_Menu, Key::Menu}};
    static const std::map<int, Key> RightHandModifiers = {
        {Qt::Key_Shift, Key::RightShift}, {Qt::Key_Control, Key::RightControl}, {Qt::Key_Alt, Key::RightAlt},
        {Qt::Key_Meta, Key::RightCommand}};
    // clang-format on
    const int code = event.key();
    if (const auto found = Named.find(code); found != Named.end()) return found->second;
    if (const auto found = RightHandModifiers.find(code); found != RightHandModifiers.end()) {
        // The table lists each pair right before left, so one more than the right-hand key is the
        // left-hand one: RightShift is 303, LeftShift 304.
        return found->second + (isRightHandModifier(event) ? 0 : 1);
    }
    if (code >= Qt::Key_F1 && code <= Qt::Key_F15) return Key::F1 + (code - Qt::Key_F1);
    // F16 and up have a run of their own from 670, since 297 to 299 after F15 are too few and
    // NumLock follows at 300. F24 becomes 678, the last code below KeyCodeLimit.
    if (code >= Qt::Key_F16 && code <= Qt::Key_F24) return Key::F16 + (code - Qt::Key_F16);
    // Qt numbers letters from 'A' (65), the key table from 'a' (97), so letters must be shifted
    // before the plain cast at the end.
    if (code >= Qt::Key_A && code <= Qt::Key_Z) return Key::A + (code - Qt::Key_A);
    if (code < ' ' || code > '~') return Key::None;

    // A character's place here is its offset from Keypad0: '.' at 10 gives 266, KeypadPeriod, and
    // '=' at 16 gives 272, KeypadEquals. The line break only holds the place of KeypadEnter, which
    // the named keys have already dealt with.
    constexpr std::string_view KeypadCharacters = "0123456789./*-+\n=";
    const size_t onKeypad = KeypadCharacters.find(static_cast<char>(code));
    if (event.modifiers() & Qt::KeypadModifier && onKeypad != KeypadCharacters.npos) return Key::Keypad0 + onKeypad;

    // The digit row keeps its names under Shift, in any layout. These are its evdev scan codes, from 1 to 0.
    const int inDigitRow = static_cast<int>(event.nativeScanCode()) - 10;
    // Scan code 10 gives 0 and so Alpha1; scan code 19 gives 9, which wraps round to Alpha0. Other
    // characters are their own key code.
    return inDigitRow >= 0 && inDigitRow < 10 ? Key::Alpha0 + (inDigitRow + 1) % 10 : static_cast<Key>(code);
}

Key keyOf(Qt::MouseButton button) {
    if (button == Qt::LeftButton) return Key::Mouse0;
    if (button == Qt::RightButton) return Key::Mouse1;
    return button == Qt::MiddleButton ? Key::Mouse2 : Key::None;
}

}  // namespace

// Events that are handled are accepted and end here; for others the caller gets false and the
// event is left as it was.
bool QtInput::translate(QEvent& event) {
    switch (event.type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: key(static_cast<QKeyEvent&>(event), event.type() == QEvent::KeyPress); break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove: mouse(static_cast<QMouseEvent&>(event)); break;
        case QEvent::Wheel: wheel(static_cast<QWheelEvent&>(event).angleDelta().y()); break;
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::TabletMove: tablet(static_cast<QTabletEvent&>(event)); break;
        // The pen goes back to its defaults but keeps its last position, and that state is both
        // stored and posted.
        case QEvent::TabletLeaveProximity: m_input.post(m_pen = Pen{.position = m_pen.position}); break;
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd: touch(static_cast<QTouchEvent&>(event)); break;
        case QEvent::InputMethod:
            m_input.post(TextEvent{static_cast<QInputMethodEvent&>(event).commitString().toStdString()});
            break;
        case QEvent::TouchCancel:
        case QEvent::FocusOut:
            m_pen.tip = false;
            // A release may never arrive once the focus is gone, so no key may stay remembered as
            // held.
            m_heldByScanCode.clear();
            m_input.post(FocusLostEvent{});
            break;
        default: return false;
    }
    event.accept();
    return true;
}

// Qt counts down from the top in scaled units; the result counts up from the bottom in device
// pixels. In a window 600 high at ratio 2, y = 0 becomes 1199, the top row, and y = 599.5 becomes
// 0.
Vec2 QtInput::toScreen(const QPointF& position) const {
    const float ratio = m_window.devicePixelRatio();
    return {position.x() * ratio, (m_window.height() - position.y()) * ratio - 1};
}

void QtInput::key(const QKeyEvent& event, bool down) {
    const Key key = keyOf(event);
    if (!event.isAutoRepeat()) {
        // Taking the entry out serves both directions: a release gets the key that went down, a
        // press drops a stale one. If ';' is pressed, then Shift, the release arrives as ':' but
        // is still posted as ';'.
        const auto held = m_heldByScanCode.extract(event.nativeScanCode());
        // Scan code 0 means that there is none; storing it would mix up unrelated keys.
        if (down && event.nativeScanCode()) m_heldByScanCode[event.nativeScanCode()] = key;
        m_input.post(KeyEvent{held && !down ? held.mapped() : key, down});
    }
    if (!down) return;
    // Auto-repeat gets this far, so held keys go on typing and editing. Text that starts with a
    // control character, as Ctrl+A gives, is posted as an edit key instead.
    const bool printable = !event.text().isEmpty() && event.text()[0].isPrint();
    m_input.post(printable ? TextEvent{event.text().toStdString()} : TextEvent{.editKey = key});
}

void QtInput::mouse(const QSinglePointEvent& event) {
    // Pens and fingers drive the mouse through their own events; an emulated press would double theirs.
    const auto device = event.deviceType();
    if (device == QInputDevice::DeviceType::Stylus || device == QInputDevice::DeviceType::TouchScreen) return;
    m_input.post(MouseMoveEvent{toScreen(event.position())});
    if (event.type() != QEvent::MouseMove)
        m_input.post(KeyEvent{keyOf(event.button()), event.type() == QEvent::MouseButtonPress});
}

void QtInput::tablet(const QTabletEvent& event) {
    constexpr float FullTiltDegrees = 60;
    const bool pressed = event.type() == QEvent::TabletPress;
    // Moves carry no button, so the tip keeps its state until its own press or release.
    if (event.button() == Qt::LeftButton) m_pen.tip = pressed;
    m_pen.position = toScreen(event.position());
    m_pen.pressure = m_pen.tip ? event.pressure() : 0;
    // Full tilt is 1: 30 degrees give 0.5, and anything past 60 stays at 1. The y axis is reversed
    // to point up, as in toScreen().
    m_pen.tilt = glm::clamp(Vec2(event.xTilt(), -event.yTilt()) / FullTiltDegrees, -1.f, 1.f);
    // Wraps any angle into 0 up to 1: -90 degrees become 0.75.
    m_pen.twist = glm::fract(event.rotation() / 360);
    m_pen.inRange = true;
    m_input.post(m_pen);
    // The tip is Mouse0 and already part of the pen; no button is Key::None, which is lower still.
    if (keyOf(event.button()) > Key::Mouse0) m_input.post(KeyEvent{keyOf(event.button()), pressed});  // barrel buttons
}

void QtInput::touch(const QTouchEvent& event) {
    if (event.deviceType() == QInputDevice::DeviceType::TouchPad) return;  // it already moves the mouse
    const TouchType type =
        event.pointerType() == QPointingDevice::PointerType::Pen ? TouchType::Stylus : TouchType::Direct;
    for (const QEventPoint& point : event.points()) {
        // A window is its own scene: the scene position is the position in it.
        m_input.post(Touch{point.id(), toScreen(point.scenePosition()), float(point.pressure()), type});
        // The lift comes after the touch, so the last position is known before the finger goes.
        if (point.state() == QEventPoint::Released) m_input.post(LiftEvent{point.id()});
    }
}

// Fine wheels send less than the 120 units of a notch at a time. Three steps of 50 make 150: one
// notch is posted and 30 are kept. Both division and remainder round towards zero, so scrolling
// back works alike with negative numbers.
void QtInput::wheel(int eighthsOfDegree) {
    m_wheelRemainder += eighthsOfDegree;
    if (const int notches = m_wheelRemainder / QWheelEvent::DefaultDeltasPerStep) m_input.post(WheelEvent{notches});
    m_wheelRemainder %= QWheelEvent::DefaultDeltasPerStep;
}

}  // namespace vt
