// For the platform layer's own use.
#pragma once

#include <map>

#include "platform/devices/input.h"

class QEvent;
class QKeyEvent;
class QPointF;
class QSinglePointEvent;
class QTabletEvent;
class QTouchEvent;
class QWindow;

namespace vt {

/// Turns a window's events into input events.
class QtInput {
public:
    QtInput(const QWindow& window, Input& input) : m_window(window), m_input(input) {}

    /// Says whether the event was input.
    bool translate(QEvent& event);

private:
    Vec2 toScreen(const QPointF& position) const;
    void key(const QKeyEvent& event, bool down);
    void mouse(const QSinglePointEvent& event);
    void tablet(const QTabletEvent& event);
    void touch(const QTouchEvent& event);
    void wheel(int eighthsOfDegree);

    const QWindow& m_window;
    Input& m_input;
    Pen m_pen;
    int m_wheelRemainder = 0;
    std::map<unsigned, Key> m_heldByScanCode;  ///< a key goes up as what it went down as, whatever Shift did meanwhile
};

}  // namespace vt
