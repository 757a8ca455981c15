// A frame is drawn only when something visible has changed since the last one.
#pragma once

#include <utility>

namespace vt {

inline bool s_redrawRequested = true;

inline void requestRedraw() { s_redrawRequested = true; }
inline bool takeRedrawRequest() { return std::exchange(s_redrawRequested, false); }

/// Assigns a value that shows on screen, and says whether it changed. Writing the same value is no change.
template <class T, class U>
bool setVisible(T& field, U&& value) {
    if (field == value) return false;
    field = std::forward<U>(value);
    requestRedraw();
    return true;
}

}  // namespace vt
