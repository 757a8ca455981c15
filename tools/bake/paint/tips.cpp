#include "bake/paint/tips.h"

#include <numbers>

#include "bake/paint/field.h"

namespace vt::paint {
namespace {

constexpr float Tau = 2 * std::numbers::pi_v<float>;
/// Beyond this share of the half size every tip is empty.
constexpr float Guard = 0.95f;

float smoothstep(float edge0, float edge1, float x) {
    const float t = clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

/// A ragged outline: the radius of a footprint varies with the angle by a few random harmonics.
struct Rag {
    float amplitude[4], phase[4];

    Rag(Dice& dice, float amount) {
        for (int i = 0; i < 4; ++i)
            amplitude[i] = amount * dice.uniform(0.4f, 1) / float(i + 1), phase[i] = dice.uniform(0, Tau);
    }
    float at(Vec2 p) const {
        const float angle = std::atan2(p.y, p.x);
        float sum = 1;
        for (int i = 0; i < 4; ++i) sum += amplitude[i] * std::sin(float(3 + 2 * i) * angle + phase[i]);
        return sum;
    }
};

/// A superellipse with half axes `radii` and exponent `power`, soft over `softness` of its radius: 1 inside, 0 out.
float footprint(Vec2 p, Vec2 radii, float power, float softness, const Rag& rag) {
    const Vec2 q = glm::abs(p / radii);
    const float r = std::pow(std::pow(q.x, power) + std::pow(q.y, power), 1 / power) / rag.at(p);
    return 1 - smoothstep(1 - softness, 1, r);
}

/// The three channels of a tip while it is drawn, over [-1, 1] squared.
struct Tip {
    int size;
    Field coverage, height, tone;

    explicit Tip(int size) : size(size), coverage({size, size}), height({size, size}), tone({size, size}, 0.5f) {}

    Vec2 point(int x, int y) const { return (Vec2(x, y) + 0.5f) / float(size) * 2.f - 1.f; }

    /// Sets each texel from `shade(p)`, which gives coverage, height and tone.
    template <class Shade>
    void paint(Shade shade) {
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const Vec3 value = shade(point(x, y));
                coverage.at(x, y) = value.x, height.at(x, y) = value.y, tone.at(x, y) = value.z;
            }
    }

    Bitmap bitmap() const {
        Bitmap result({size, size});
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const Vec2 p = point(x, y);
                const float guard = 1 - smoothstep(Guard - 0.05f, Guard, std::max(std::abs(p.x), std::abs(p.y)));
                const float c = clamp01(coverage.at(x, y)) * guard;
                result.at(x, y) = Pixel::from({c, clamp01(height.at(x, y)) * guard, c > 0 ? tone.at(x, y) : 0, c});
            }
        return result;
    }
};

/// Bristles side by side across x, each a streak along y with its own load, length and shade.
struct Bristles {
    struct Bristle {
        float x, width, start, end, load, tone, bend;
    };
    std::vector<Bristle> all;

    /// `count` bristles across `span` (in tip units, centred), each `width` wide, reaching `length` along y.
    Bristles(Dice& dice, int count, float span, float width, float length, float broken = 0) {
        for (int i = 0; i < count; ++i) {
            Bristle b;
            b.x = dice.jitter(span);
            b.width = width * dice.uniform(0.6f, 1.4f);
            b.start = -length * dice.uniform(0.75f, 1.1f);
            b.end = length * dice.uniform(0.75f, 1.1f);
            b.load = dice.uniform(broken > 0 ? 0.2f : 0.65f, 1) * (dice.uniform() < broken ? 0 : 1);
            b.tone = 0.5f + dice.jitter(0.35f);
            b.bend = dice.jitter(0.04f);
            all.push_back(b);
        }
    }

    /// Summed load, the strongest bristle's shade, at p.
    std::pair<float, float> at(Vec2 p, const Field* breaks = nullptr, int size = 0) const {
        float load = 0, strongest = 0, tone = 0.5f;
        for (const Bristle& b : all) {
            const float centre = b.x + b.bend * p.y * p.y;
            const float across = std::abs(p.x - centre) / b.width;
            if (across >= 1 || p.y < b.start || p.y > b.end) continue;
            const float ends = smoothstep(b.start, b.start + 0.15f, p.y) * (1 - smoothstep(b.end - 0.15f, b.end, p.y));
            float mark = (1 - across * across) * ends * b.load;
            if (breaks) mark *= breaks->sample((Vec2(centre * 7.3f, p.y) * 0.5f + 0.5f) * float(size));
            load += mark;
            if (mark > strongest) strongest = mark, tone = b.tone;
        }
        return {load, tone};
    }
};

/// The common bristle brush: a footprint filled with bristles, the paint lying thickest where they crowd.
Bitmap bristleTip(int size, uint32_t seed, Vec2 radii, float power, int count, float bristleWidth, float fill,
                  float rag, float broken = 0) {
    Dice dice(seed);
    const Rag outline(dice, rag);
    // The bristles end short of the footprint or beyond it, one by one: they, not the footprint, make the ragged
    // front and back of the dab.
    Bristles bristles(dice, count, radii.x * 1.05f, bristleWidth, radii.y, broken);
    for (Bristles::Bristle& b : bristles.all) {  // each reaches about as far as the footprint does where it sits
        const float reach = std::pow(std::max(1 - std::pow(std::abs(b.x) / radii.x, power), 0.f), 1 / power);
        b.start *= reach, b.end *= reach;
    }
    Field breaks;
    if (broken > 0) {
        breaks = bandNoise(IVec2(256), seed + 1, 12, 0.9f);
        breaks.apply([](float v) { return smoothstep(-0.4f, 0.5f, v); });
    }
    Tip tip(size);
    tip.paint([&](Vec2 p) {
        const float inside = footprint(p, radii * Vec2(1, 1.25f), power, 0.15f, outline);
        if (inside <= 0) return Vec3(0, 0, 0.5f);
        const auto [load, tone] = bristles.at(p, broken > 0 ? &breaks : nullptr, 256);
        // Paint held between the bristles, as far as they reach.
        const float body = broken > 0 ? 0 : fill * smoothstep(0, 0.6f, inside) * smoothstep(0, 0.5f, load);
        // Bristles crowd and overlap: their sum saturates smoothly, so each still shows in the coverage and height.
        const float bristled = 1 - std::exp(-2.2f * load), ridged = 1 - std::exp(-1.2f * load);
        const float coverage = clamp01((body + (1 - body) * bristled) * inside);
        const float height = clamp01((0.2f * body + 0.65f * ridged) * inside);
        return Vec3(coverage, height, tone);
    });
    return tip.bitmap();
}

Bitmap loadedBristle(int size, uint32_t seed) {
    return bristleTip(size, seed, {0.8f, 0.42f}, 2.6f, 170, 0.022f, 0.55f, 0.05f);
}
Bitmap round(int size, uint32_t seed) { return bristleTip(size, seed, {0.72f, 0.72f}, 2, 260, 0.02f, 0.75f, 0.04f); }
Bitmap flat(int size, uint32_t seed) { return bristleTip(size, seed, {0.88f, 0.22f}, 5, 200, 0.018f, 0.6f, 0.02f); }
Bitmap filbert(int size, uint32_t seed) { return bristleTip(size, seed, {0.8f, 0.5f}, 2.2f, 220, 0.02f, 0.65f, 0.03f); }
Bitmap rigger(int size, uint32_t seed) { return bristleTip(size, seed, {0.2f, 0.8f}, 2, 26, 0.03f, 0.7f, 0.02f); }
Bitmap dryBrush(int size, uint32_t seed) {
    return bristleTip(size, seed, {0.85f, 0.35f}, 3, 150, 0.02f, 0, 0.06f, 0.3f);
}

/// A fan: bristles spread in clumps along an arc, with gaps between them.
Bitmap fan(int size, uint32_t seed) {
    Dice dice(seed);
    struct Clump {
        float angle, width, load, tone, reach;
    };
    std::vector<Clump> clumps;
    for (int i = 0; i < 34; ++i)
        clumps.push_back({dice.jitter(1.0f), dice.uniform(0.012f, 0.03f), dice.uniform(0.5f, 1),
                          0.5f + dice.jitter(0.3f), dice.uniform(0.78f, 0.9f)});
    Tip tip(size);
    const Vec2 pivot(0, -0.9f);
    tip.paint([&](Vec2 p) {
        const Vec2 d = p - pivot;
        const float radius = glm::length(d), angle = std::atan2(d.x, d.y);
        float load = 0, tone = 0.5f, strongest = 0;
        for (const Clump& c : clumps) {
            const float across = std::abs(angle - c.angle) * radius / c.width;
            if (across >= 1) continue;
            // The hairs show only near their tips, where they touch the canvas.
            const float along = smoothstep(c.reach - 0.32f, c.reach - 0.2f, radius) *
                                (1 - smoothstep(c.reach - 0.04f, c.reach, radius));
            const float mark = (1 - across * across) * along * c.load;
            load += mark;
            if (mark > strongest) strongest = mark, tone = c.tone;
        }
        return Vec3(clamp01(load), clamp01(0.6f * load), tone);
    });
    return tip.bitmap();
}

/// A palette knife: a smooth blade that lays paint flat and pushes a bank of it up along its edges.
Bitmap paletteKnife(int size, uint32_t seed) {
    Dice dice(seed);
    const Rag outline(dice, 0.015f);
    const Field grit = bandNoise(IVec2(size), seed + 1, 24, 0.8f);
    Tip tip(size);
    tip.paint([&](Vec2 p) {
        // A blade leaning a little, longer across the stroke than along it, its corners rounded.
        const Vec2 q(p.x + 0.18f * p.y, p.y);
        const float inside = footprint(q, {0.86f, 0.36f}, 4, 0.06f, outline);
        const float edge = inside * (1 - inside);  // greatest in the rim where the outline falls off
        const float ridge = smoothstep(0, 0.25f, edge) * (0.7f + 0.3f * std::sin(q.x * 9 + 1));
        const int x = std::clamp(int((p.x * 0.5f + 0.5f) * size), 0, size - 1);
        const int y = std::clamp(int((p.y * 0.5f + 0.5f) * size), 0, size - 1);
        const float height = inside * (0.3f + 0.02f * grit.at(x, y)) + 0.6f * ridge;
        return Vec3(inside, height, 0.5f + 0.04f * grit.at(x, y));
    });
    return tip.bitmap();
}

/// A natural sponge: an irregular blot full of pores of several sizes.
Bitmap sponge(int size, uint32_t seed) {
    Dice dice(seed);
    const Rag outline(dice, 0.12f);
    const Field large = bandNoise(IVec2(size), seed + 1, 34, 0.7f), small = bandNoise(IVec2(size), seed + 2, 11, 0.7f);
    Tip tip(size);
    tip.paint([&](Vec2 p) {
        const float inside = footprint(p, {0.82f, 0.78f}, 2, 0.35f, outline);
        const int x = std::clamp(int((p.x * 0.5f + 0.5f) * size), 0, size - 1);
        const int y = std::clamp(int((p.y * 0.5f + 0.5f) * size), 0, size - 1);
        const float pores = large.at(x, y) + 0.6f * small.at(x, y);
        const float solid = smoothstep(-0.3f, 0.5f, pores + 1.2f * (inside - 0.6f));
        const float coverage = solid * inside;
        return Vec3(coverage, coverage * (0.4f + 0.3f * smoothstep(0, 1.5f, pores)), 0.5f + 0.1f * small.at(x, y));
    });
    return tip.bitmap();
}

/// A soft round: a smooth blot without bristle marks, falling off gently, its rim not quite circular.
Bitmap softRound(int size, uint32_t seed) {
    Dice dice(seed);
    const Rag outline(dice, 0.03f);
    Tip tip(size);
    tip.paint([&](Vec2 p) {
        const float r = glm::length(p) / (0.85f * outline.at(p));
        const float coverage = std::pow(clamp01(1 - r * r), 1.6f);
        return Vec3(coverage, coverage * coverage * 0.6f, 0.5f);
    });
    return tip.bitmap();
}

}  // namespace

const std::vector<TipKind>& tipKinds() {
    static const std::vector<TipKind> kinds = {
        {"bristle_loaded", loadedBristle},
        {"round", round},
        {"flat", flat},
        {"filbert", filbert},
        {"fan", fan},
        {"palette_knife", paletteKnife},
        {"rigger", rigger},
        {"dry_brush", dryBrush},
        {"sponge", sponge},
        {"soft_round", softRound},
    };
    return kinds;
}

}  // namespace vt::paint
