#pragma once

#include <string>

#include "platform/core/bitmap.h"

namespace vt {

enum class Align { Start, Center, End };

struct TextStyle {
    float pixelSize = 16;
    Align horizontal = Align::Start;
    Align vertical = Align::Start;  ///< Start is the top
    bool wrap = true;
    bool bold = false;

    bool operator==(const TextStyle&) const = default;
};

/// Latin and Chinese text laid out in a box, as white pixels whose alpha is the glyphs' coverage.
Bitmap rasterizeText(const std::string& text, IVec2 box, const TextStyle& style);
/// The size the text needs when it wraps at `width` (if its style wraps).
Vec2 measureText(const std::string& text, float width, const TextStyle& style);

}  // namespace vt
