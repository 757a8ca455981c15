/*
 * Fills a colour-cube table by solving the unmixing once per grid point, then answers colour
 * queries by interpolating in it. Baking and lookup share one tile layout and one encoding, so the
 * square root taken on storing and the squaring in the lookup must change together. A mix looks up
 * both colours with their residuals, blends these and converts back to RGB.
 */
#include "bake/paint/blend_table.h"

#include <stdexcept>
#include <thread>

namespace vt::paint {
namespace {

/// Square roots of the concentrations, so that the faint tints near white, where a strong pigment tells in
/// thousandths, keep their precision in 8 bits.
Pixel encoded(Latent latent) { return Pixel::from(glm::sqrt(glm::max(latent, Latent(0)))); }

// For example red 5, green 7, blue 10 lands at (2 * 64 + 5, 1 * 64 + 7) = (133, 71).
IVec2 texelOf(int red, int green, int blue) {
    return {blue % TableTilesAcross * TableSteps + red, blue / TableTilesAcross * TableSteps + green};
}

}  // namespace

Bitmap bakeBlendTable() {
    Bitmap table({TableSize, TableSize});
    // Each worker owns every `stride`-th blue tile, so no two write the same texel and no lock is
    // needed.
    const auto bakeTiles = [&](int first, int stride) {
        for (int blue = first; blue < TableSteps; blue += stride)
            for (int green = 0; green < TableSteps; ++green)
                for (int red = 0; red < TableSteps; ++red) {
                    const IVec2 texel = texelOf(red, green, blue);
                    table.at(texel.x, texel.y) = encoded(unmix(Vec3(red, green, blue) / float(TableSteps - 1)));
                }
    };
    // hardware_concurrency may return 0; at least one worker keeps the stride above zero.
    const int threads = int(std::clamp(std::thread::hardware_concurrency(), 1u, unsigned(TableSteps)));
    std::vector<std::jthread> workers;
    for (int first = 0; first < threads; ++first) workers.emplace_back(bakeTiles, first, threads);
    // Destroying the jthreads joins them, so the table is complete before it is returned.
    workers.clear();
    return table;
}

BlendTable::BlendTable(Bitmap table) : m_table(std::move(table)) {
    if (m_table.size() != IVec2(TableSize)) throw std::invalid_argument("the colour blend table must be 512 x 512");
}

Vec4 BlendTable::bilinear(Vec2 texel) const {
    const Vec2 corner = glm::floor(texel - 0.5f), weight = texel - 0.5f - corner;
    const auto fetch = [&](int x, int y) {
        x = std::clamp(x, 0, TableSize - 1), y = std::clamp(y, 0, TableSize - 1);
        return m_table.at(x, y).color().vec();
    };
    const int x = int(corner.x), y = int(corner.y);
    return glm::mix(glm::mix(fetch(x, y), fetch(x + 1, y), weight.x),
                    glm::mix(fetch(x, y + 1), fetch(x + 1, y + 1), weight.x), weight.y);
}

Latent BlendTable::latent(Vec3 rgb) const {
    const Vec3 step = glm::clamp(rgb, Vec3(0), Vec3(1)) * float(TableSteps - 1);
    // Stops at 62 so that a tile above exists: blue 1 reads tiles 62 and 63 with weight 1 on the
    // latter.
    const float lowerTile = std::min(std::floor(step.b), float(TableSteps - 2));
    const auto inTile = [&](float tile) {
        const Vec2 origin = Vec2(std::fmod(tile, float(TableTilesAcross)), std::floor(tile / TableTilesAcross));
        return bilinear(origin * float(TableSteps) + Vec2(step.r, step.g) + 0.5f);
    };
    const Vec4 roots = glm::mix(inTile(lowerTile), inTile(lowerTile + 1), step.b - lowerTile);
    const Latent latent = roots * roots;
    return latent / std::max(1.f, latent.x + latent.y + latent.z + latent.w);
}

PigmentColor BlendTable::pigment(Vec3 rgb) const {
    const Latent found = latent(rgb);
    // The residual keeps what the pigments cannot reproduce.
    return {found, rgb - latentToRgb(found)};
}

Vec3 BlendTable::mix(Vec3 a, Vec3 b, float t) const { return toRgb(blend(pigment(a), pigment(b), t)); }

}  // namespace vt::paint
