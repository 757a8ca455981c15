// Brush tips: what one dab lays down. 512 x 512 RGBA, the stroke travelling along the tip's y axis, so that each
// bristle, stamped again and again, draws a streak along the stroke.
//   R coverage (the dab's alpha), G height (the paint it leaves standing), B tone (each bristle's own shade, 0.5 on
//   average, for streaks of lighter and darker paint), A coverage again.
// Every tip is 0 from 0.95 of its half size outward, so no dab shows the edge of its square.
#pragma once

#include <string>
#include <vector>

#include "platform/core/bitmap.h"

namespace vt::paint {

inline constexpr int TipSize = 512;

struct TipKind {
    std::string name;  ///< the file name under baked/shape/, without ".png"
    Bitmap (*make)(int size, uint32_t seed);
};
const std::vector<TipKind>& tipKinds();

}  // namespace vt::paint
