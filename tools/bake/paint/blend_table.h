// The colour blend table: the latent of every display colour, looked up instead of searched.
//
// A 64 x 64 x 64 grid over the sRGB cube, packed into one 512 x 512 RGBA picture of 8 x 8 tiles. Tile number b
// (the blue step, 0 to 63) sits at column b % 8 and row b / 8, counted from the bottom left; inside a tile x is the
// red step and y the green step. Each texel holds the square roots of the concentrations of blue, magenta, yellow
// and black in R, G, B, A; white is what they leave of 1. A lookup filters two tiles bilinearly, blends them along
// blue, squares, and scales the four down in the rare case that rounding made them sum above 1.
#pragma once

#include "bake/paint/pigment.h"
#include "platform/core/bitmap.h"

namespace vt::paint {

inline constexpr int TableSteps = 64, TableTilesAcross = 8, TableSize = TableSteps * TableTilesAcross;

/// Solves every entry; takes a few seconds on all cores.
Bitmap bakeBlendTable();

/// A baked table, read the way pigment.glsl reads it (linear filtering, clamped, bottom-left origin).
class BlendTable {
public:
    /// Throws std::invalid_argument when the picture is not 512 x 512.
    explicit BlendTable(Bitmap table);

    Latent latent(Vec3 rgb) const;
    PigmentColor pigment(Vec3 rgb) const;
    Vec3 mix(Vec3 a, Vec3 b, float t) const;

private:
    Vec4 bilinear(Vec2 texel) const;

    Bitmap m_table;
};

}  // namespace vt::paint
