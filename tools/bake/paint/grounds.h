// The two grounds, woven canvas and cold-pressed paper, and the grain textures made the same ways.
// Every field here is periodic (it tiles without a seam) and band-limited (nothing finer than about three texels),
// so mip levels made from it are clean and no zoom shows moire.
#pragma once

#include "bake/paint/field.h"

namespace vt::paint {

struct Weave {
    int threads = 32;        ///< across each side, in each direction; even, so the over-under pattern tiles
    float irregularity = 1;  ///< 0 gives a mechanical weave
};
/// Height of a plain weave, 0 in the gaps to 1 on the crowns. Sides must be powers of two.
Field canvasHeight(int side, uint32_t seed, Weave weave = {});
/// Height of cold-pressed watercolour paper: rounded tooth of several sizes with a few pressed-in fibres.
/// `toothPeriod` is the typical distance between bumps, in texels.
Field paperHeight(int side, uint32_t seed, float toothPeriod = 40);
/// The warm white of a ground, a little darker in the hollows of its height.
Bitmap groundColor(const Field& height, Vec3 white, uint32_t seed);

/// Streaks along y that read as the marks of bristles: thin across, long along, with breaks.
Field bristleStreaks(int side, uint32_t seed, float across = 6);

}  // namespace vt::paint
