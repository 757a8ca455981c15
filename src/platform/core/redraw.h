// A frame is drawn only when something visible has changed since the last one. A change that shows only within a
// part of the screen can say so: the next frame then redraws that part alone.
#pragma once

#include <optional>
#include <utility>

#include "platform/core/math.h"

namespace vt {

inline bool s_redrawRequested = true;
inline bool s_wholeRedrawRequested = true;
inline IRect s_redrawRegion;
inline const IRect* s_redrawConfinedTo = nullptr;

inline void requestRedraw() {
    s_redrawRequested = true;
    if (s_redrawConfinedTo)
        s_redrawRegion = s_redrawRegion.united(*s_redrawConfinedTo);
    else
        s_wholeRedrawRequested = true;
}
inline bool redrawRequested() { return s_redrawRequested; }
inline bool takeRedrawRequest() { return std::exchange(s_redrawRequested, false); }
/// Where the changes since the last call show on screen (screen pixels, origin bottom left); none for everywhere.
inline std::optional<IRect> takeRedrawRegion() {
    const bool whole = std::exchange(s_wholeRedrawRequested, false);
    const IRect region = std::exchange(s_redrawRegion, {});
    return whole ? std::nullopt : std::optional(region);
}

/// While it lives, the changes requested show only within `screenRegion` (screen pixels, origin bottom left).
/// Whoever opens it vouches that nothing drawn outside that region changes meanwhile.
class ConfinedRedraw {
public:
    explicit ConfinedRedraw(IRect screenRegion)
        : m_region(screenRegion), m_outer(std::exchange(s_redrawConfinedTo, &m_region)) {}
    ConfinedRedraw(const ConfinedRedraw&) = delete;
    ~ConfinedRedraw() { s_redrawConfinedTo = m_outer; }

private:
    IRect m_region;
    const IRect* m_outer;
};

/// Assigns a value that shows on screen, and says whether it changed. Writing the same value is no change.
template <class T, class U>
bool setVisible(T& field, U&& value) {
    if (field == value) return false;
    field = std::forward<U>(value);
    requestRedraw();
    return true;
}

}  // namespace vt
