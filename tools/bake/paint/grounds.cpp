#include "bake/paint/grounds.h"

#include <numbers>

namespace vt::paint {
namespace {

constexpr float Tau = 2 * std::numbers::pi_v<float>;

/// A smooth periodic wobble along one thread: a few sines whose whole cycles fit the side.
struct Wobble {
    float amplitude[3], phase[3];
    int cycles[3];

    Wobble(Dice& dice, float size) {
        for (int i = 0; i < 3; ++i) {
            cycles[i] = 1 + int(dice.uniform(0, 3.99f)) + 3 * i;
            amplitude[i] = size * dice.uniform(0.3f, 1) / float(1 + i);
            phase[i] = dice.uniform(0, Tau);
        }
    }
    float at(float along) const {  // `along` from 0 to 1 over the side
        float sum = 0;
        for (int i = 0; i < 3; ++i) sum += amplitude[i] * std::sin(Tau * cycles[i] * along + phase[i]);
        return sum;
    }
};

/// One family of parallel threads, their centres and widths wandering along their length.
struct Threads {
    int count;
    float pitch;
    std::vector<float> offset, width;
    std::vector<Wobble> wander, swell;

    Threads(Dice& dice, int count, int side, float irregularity) : count(count), pitch(float(side) / count) {
        for (int i = 0; i < count; ++i) {
            offset.push_back(dice.jitter(0.08f * pitch * irregularity));
            width.push_back(pitch * (0.86f + dice.jitter(0.08f * irregularity)));
            wander.emplace_back(dice, 0.07f * pitch * irregularity);
            swell.emplace_back(dice, 0.1f * pitch * irregularity);  // slubs: the yarn thickens and thins
        }
    }

    /// The nearest thread to `across` at `along` (both in texels), with the signed distance from its centre in
    /// half widths.
    std::pair<int, float> nearest(float across, float along, float side) const {
        const int guess = int(std::floor(across / pitch));
        std::pair<int, float> best{0, INFINITY};
        for (int i = guess - 1; i <= guess + 1; ++i) {
            const int index = (i % count + count) % count;
            const float t = along / side;
            const float centre = (i + 0.5f) * pitch + offset[index] + wander[index].at(t);
            const float half = 0.5f * (width[index] + swell[index].at(t));
            const float distance = (across - centre) / half;
            if (std::abs(distance) < std::abs(best.second)) best = {index, distance};
        }
        return best;
    }
};

/// Height of one thread at `distance` half widths from its centre: a rounded yarn with its twist, or nothing.
float yarn(float distance, float crown, float along, float pitch, float twistPhase) {
    if (std::abs(distance) >= 1) return -INFINITY;
    const float round = std::sqrt(1 - distance * distance);
    // The plies of a twisted yarn cross it at a slant, three to every two threads, so that the weave still tiles.
    const float twist = 0.05f * std::sin(Tau * (along / pitch * 1.5f + distance * 0.7f) + twistPhase);
    return crown - 0.45f * (1 - round) + twist * round;
}

/// 0 where a yarn lies deepest under its neighbour, 1 on its crown.
float crownShare(float lift) { return 0.5f + 0.5f * lift; }
/// The height of a yarn's centre: rounded over the crown, falling away quickly where it dives.
float crown(float lift) { return 0.55f + 0.36f * std::copysign(std::pow(std::abs(lift), 0.7f), lift); }

}  // namespace

// A plain weave: each warp thread (along y) passes over one weft thread (along x) and under the next, and each
// rises to its crown where it lies on top (Weave as in Irawan and Marschner, "Specular reflection from woven cloth",
// 2012, reduced to a height field).
Field canvasHeight(int side, uint32_t seed, Weave weave) {
    Dice dice(seed);
    const Threads warp(dice, weave.threads, side, weave.irregularity);
    const Threads weft(dice, weave.threads, side, weave.irregularity);
    std::vector<float> twist;
    for (int i = 0; i < 2 * weave.threads; ++i) twist.push_back(dice.uniform(0, Tau) * weave.irregularity);

    // Loose fibres along each yarn: streaks along y for the warp, the same turned for the weft.
    const Field warpFibres = bristleStreaks(side, seed + 2, 3);
    const Field weftFibres = bristleStreaks(side, seed + 3, 3);
    Field height({side, side});
    const float pitch = warp.pitch;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const auto [i, across] = warp.nearest(float(x), float(y), float(side));
            const auto [j, down] = weft.nearest(float(y), float(x), float(side));
            // +1 where a thread lies on top of the crossing, -1 where it dives under, smoothly between.
            const float warpLift = std::cos(std::numbers::pi_v<float> * (float(y) / pitch - 0.5f - float(i)));
            const float weftLift = -std::cos(std::numbers::pi_v<float> * (float(x) / pitch - 0.5f - float(j)));
            const float warpFuzz = 0.12f * (warpFibres.at(x, y) - 0.5f) * weave.irregularity;
            const float weftFuzz = 0.12f * (weftFibres.at(y, x) - 0.5f) * weave.irregularity;
            // A yarn narrows and sinks where it dives under its neighbour, so each float is lens-shaped.
            const float warpHeight = yarn(across / (0.8f + 0.2f * crownShare(warpLift)), crown(warpLift) + warpFuzz,
                                          float(y), pitch, twist[i]);
            const float weftHeight = yarn(down / (0.8f + 0.2f * crownShare(weftLift)), crown(weftLift) + weftFuzz,
                                          float(x), pitch, twist[weave.threads + j]);
            height.at(x, y) = std::max({warpHeight, weftHeight, 0.f});
        }
    // Uneven sizing and priming, then the band limit.
    const Field sizing = bandNoise(height.size(), seed + 1, side / 4.f, 0.8f);
    for (size_t k = 0; k < height.values.size(); ++k) height.values[k] += 0.04f * weave.irregularity * sizing.values[k];
    height = blurred(height, 1.4f);
    return height.rescale();
}

// Cold-pressed paper: the felt's imprint gives rounded bumps of mixed sizes; a few fibres lie pressed into it.
Field paperHeight(int side, uint32_t seed, float toothPeriod) {
    const IVec2 size(side);
    const Field coarse = bandNoise(size, seed, toothPeriod, 0.9f);
    const Field medium = bandNoise(size, seed + 1, toothPeriod * 0.4f, 0.7f);
    const Field fine = bandNoise(size, seed + 2, std::max(toothPeriod * 0.15f, 4.f), 0.6f);
    Field height(size);
    for (size_t k = 0; k < height.values.size(); ++k) {
        const float bumps = 0.7f * coarse.values[k] + 0.26f * medium.values[k] + 0.06f * fine.values[k];
        height.values[k] = bumps + 0.35f * std::tanh(bumps);  // round the crowns and flatten the hollows a little
    }

    Dice dice(seed + 3);
    const int fibres = side * side / 2500;
    Field fibre(size);
    for (int f = 0; f < fibres; ++f) {
        const Vec2 start(dice.uniform(0, float(side)), dice.uniform(0, float(side)));
        const float angle = dice.uniform(0, Tau), length = dice.uniform(0.5f, 2) * toothPeriod;
        const float bend = dice.jitter(0.6f), depth = dice.uniform(0.3f, 1);
        for (float s = 0; s < length; s += 0.5f) {
            const float a = angle + bend * s / length;
            const Vec2 p = start + s * Vec2(std::cos(a), std::sin(a));
            float& cell = fibre.at((int(p.x) % side + side) % side, (int(p.y) % side + side) % side);
            cell = std::max(cell, depth);
        }
    }
    fibre = blurred(fibre, 0.9f);
    const float deviation = 1.2f;
    for (size_t k = 0; k < height.values.size(); ++k) height.values[k] += deviation * fibre.values[k];
    height = blurred(height, 1.0f);
    return height.rescale();
}

Bitmap groundColor(const Field& height, Vec3 white, uint32_t seed) {
    const Field mottle = bandNoise(height.size(), seed, float(height.width) / 6, 0.9f);
    const Field speck = bandNoise(height.size(), seed + 1, 5, 0.6f);
    Bitmap bitmap(height.size());
    for (size_t k = 0; k < height.values.size(); ++k) {
        const float shade = 1 - 0.035f * (1 - height.values[k]) + 0.007f * mottle.values[k] + 0.004f * speck.values[k];
        bitmap.pixels[k] = Pixel::from(Vec4(white * shade, 1));
    }
    return bitmap;
}

// Noise whose spectrum is narrow along y and wide across x: long streaks, about `across` texels apart.
Field bristleStreaks(int side, uint32_t seed, float across) {
    Field streaks = spectralNoise(IVec2(side), seed, [&](Vec2 f) {
        const float acrossBand = (std::abs(f.x) - 1 / across) / (0.5f / across);
        const float alongBand = f.y * across * 12;  // streaks a dozen times longer than they are apart
        return std::exp(-0.5f * acrossBand * acrossBand) * std::exp(-0.5f * alongBand * alongBand) +
               0.15f * std::exp(-0.5f * glm::dot(f, f) * side * side / 16);
    });
    streaks.apply([](float value) { return 0.5f + 0.17f * value; });
    return streaks.apply(clamp01);
}

}  // namespace vt::paint
