#include "bake/tips.h"

#include <cmath>
#include <functional>
#include <random>

#include "platform/core/bitmap.h"
#include "platform/core/files.h"

namespace vt {
namespace {

constexpr int Side = 256;

/// Cover of a tip at (along, across), both -1 to 1 across the tip's quad: x runs with the stroke (its front toward
/// +1), y across it.
using Cover = std::function<float(float along, float across)>;

/// What a tip does at a point, for the tips that shape the paint as well as cover: `level` sets the paint's thickness
/// to the tip's own profile (its cover times the stroke's thickness) instead of piling it up, as a blade flattens
/// paint or lifting bristles leave less of it; `bank` raises a bank of paint, up to three times as thick.
struct Mark {
    float cover = 0, level = 0, bank = 0;
};
using Marks = std::function<Mark(float along, float across)>;

float smoothEdge(float distance, float softness) { return std::clamp((1 - distance) / softness, 0.f, 1.f); }

/// Lanes of bristles across the tip, each with its own load, seeded so every build makes the same tips.
std::vector<float> bristleLanes(unsigned seed, int count, float gaps) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> load(1 - gaps, 1);
    std::vector<float> lanes(count);
    for (float& lane : lanes) lane = load(random);
    return lanes;
}

float lane(const std::vector<float>& lanes, float across) {
    const float at = std::clamp((across + 1) / 2, 0.f, 0.9999f) * lanes.size();
    const size_t i = size_t(at);
    const float f = at - i;
    return lanes[i] * (1 - f) + lanes[std::min(i + 1, lanes.size() - 1)] * f;
}

uint8_t byte(float value) { return uint8_t(std::lround(std::clamp(value, 0.f, 1.f) * 255)); }

/// Alpha is the cover; red stays white, green falls by the level and blue by the bank (docs/paint.md), so a plain
/// white tip only covers.
Bitmap draw(const Marks& marks) {
    Bitmap tip({Side, Side});
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            const float along = (x + 0.5f) / Side * 2 - 1, across = (y + 0.5f) / Side * 2 - 1;
            const Mark m = marks(along, across);
            tip.at(x, y) = {255, byte(1 - m.level), byte(1 - m.bank), byte(m.cover)};
        }
    }
    return tip;
}

/// Smooth noise over one coordinate, a few knots a unit, seeded.
std::function<float(float)> noise1(unsigned seed, int knots) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> value(0, 1);
    std::vector<float> at(knots + 2);
    for (float& v : at) v = value(random);
    return [at, knots](float t) {
        const float x = std::clamp((t + 1) / 2, 0.f, 1.f) * knots;
        const int i = std::min(int(x), knots);
        const float f = x - i, s = f * f * (3 - 2 * f);
        return at[i] * (1 - s) + at[i + 1] * s;
    };
}

float ramp(float from, float to, float x) {
    const float t = std::clamp((x - from) / (to - from), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

/// A flat: a long row of bristles, short along the stroke. Its back is the edge the loaded brush sets down. Its front
/// is where a stroke ends, so it is the lift: each bristle reaches its own length, the outer ones shortest, thinning
/// out and parting as they go, and the paint stands in low ridges along the loaded bristles there.
Mark flatTip(float a, float c, const std::vector<float>& lanes, const std::vector<float>& clumps,
             const std::function<float(float)>& back) {
    Mark m;
    const float across = smoothEdge(std::abs(c), 0.06f);
    if (across <= 0) return m;
    const float load = lane(lanes, c);
    // The edge the brush sets down, a little uneven.
    const float start = -0.26f - 0.05f * back(c);
    const float set = ramp(start - 0.06f, start + 0.02f, a);
    // The lift, beyond the body's front, which the corners leave first. The bristles come away in clumps, each of its
    // own length, the clumps at the corners shortest.
    const float front = 0.04f - 0.3f * std::pow(std::abs(c), 3.f);
    const float clump = clumps[std::min(size_t((c + 1) / 2 * clumps.size()), clumps.size() - 1)];
    const float length = (0.3f + 0.55f * clump) * (0.4f + 0.6f * (1 - c * c)) * (0.85f + 0.15f * load);
    const float s = std::clamp((a - front) / length, 0.f, 1.f);  // 0 at the body's front, 1 at the clump's end
    // Each bristle thins out to nothing at its end, and never covers more than it does in the body, so the streaks
    // of the body go on into the lift.
    const float lifting = load * (1 - std::pow(s, 1.5f));
    m.cover = across * set * (a <= front ? load : lifting);
    // The paint left standing falls off smoothly along the lift whatever each bristle's load, with low ridges along
    // the loaded bristles; with its level set by the cover alone, the weak bristles would cut grooves into it.
    m.level = ramp(0.05f, 0.5f, s);
    const float standing =
        (0.75f + 0.25f * load) * (1 - std::pow(s, 1.3f)) + 0.15f * ramp(0.6f, 0.9f, load) * 4 * s * (1 - s);
    const float given = 1 + m.level * (std::max(lifting, 1e-3f) - 1), wanted = 1 + m.level * (standing - 1);
    m.bank = std::clamp((wanted / given - 1) / 2, 0.f, 1.f);
    return m;
}

/// A palette knife: a smooth blade across the stroke, its corners rounded. It lays the paint flat under it and pushes
/// a lumpy ridge of paint ahead of its front edge, which stays where the knife lifts; paint squeezed out at the
/// blade's ends banks the sides.
Mark knifeTip(float a, float c, const std::function<float(float)>& grit, const std::function<float(float)>& front) {
    Mark m;
    const float side = std::abs(c);
    constexpr float Blade = 0.1f;
    // The ridge reaches further where more paint piled up, unevenly along the blade, and least at its corners.
    const float reach = Blade + (0.12f + 0.26f * front(c)) * (1 - 0.6f * side * side);
    const float ahead = std::clamp((a - Blade) / (reach - Blade), 0.f, 1.f);
    const float across = smoothEdge(side / (0.95f - 0.25f * ahead * ahead), 0.04f);
    if (across <= 0) return m;
    const float along = ramp(-Blade - 0.03f, -Blade + 0.01f, a) * (1 - ramp(reach - 0.02f, reach + 0.02f, a));
    m.cover = across * along;
    // The blade sets the paint only where it bears fully: its soft back edge leaves what it laid.
    const float underBlade = ramp(-Blade + 0.01f, -Blade + 0.04f, a) * (1 - ramp(Blade - 0.02f, Blade + 0.02f, a));
    // Highest a little ahead of the blade, falling off to the ridge's front.
    const float ridge = ramp(Blade - 0.02f, Blade + 0.04f, a) * (1 - ramp(0.3f, 1.f, ahead));
    const float squeezed = ramp(0.8f, 0.93f, side);
    m.level = underBlade * (1 - squeezed);
    m.bank = std::max(ridge * (0.5f + 0.5f * grit(c)), squeezed * 0.4f * (1 - ahead));
    return m;
}

}  // namespace

void bakeTips(const std::string& folder) {
    files::createFolder(folder);
    const auto shaped = [&](const char* name, const Marks& marks) {
        files::write(folder + "/" + name + ".png", draw(marks).encodePng());
    };
    const auto write = [&](const char* name, const Cover& cover) {
        shaped(name, [&](float a, float c) { return Mark{cover(a, c)}; });
    };
    const std::vector<float> fine = bristleLanes(11, 48, 0.6f), coarse = bristleLanes(23, 14, 0.8f),
                             sparse = bristleLanes(37, 20, 1.0f);
    write("round", [&](float a, float c) { return smoothEdge(std::hypot(a, c), 0.25f) * lane(fine, c); });
    const std::vector<float> clumps = bristleLanes(41, 17, 1.0f);
    const auto back = noise1(43, 9);
    shaped("flat", [&](float a, float c) { return flatTip(a, c, fine, clumps, back); });
    write("filbert", [&](float a, float c) { return smoothEdge(std::hypot(a / 0.45f, c), 0.2f) * lane(fine, c); });
    write("fan", [&](float a, float c) {
        const float r = std::hypot(a + 0.9f, c), angle = std::atan2(c, a + 0.9f);
        const float ring = smoothEdge(std::abs(r - 1.3f) / 0.2f, 0.5f) * smoothEdge(std::abs(angle) / 0.75f, 0.2f);
        return ring * (lane(coarse, angle / 0.75f) > 0.6f ? 1.f : 0.1f);
    });
    const auto grit = noise1(47, 31), front = noise1(53, 7);
    shaped("knife", [&](float a, float c) { return knifeTip(a, c, grit, front); });
    write("rigger", [&](float a, float c) { return smoothEdge(std::hypot(a / 0.5f, c / 0.22f), 0.3f); });
    write("dry", [&](float a, float c) {
        return smoothEdge(std::hypot(a / 0.6f, c), 0.2f) * (lane(sparse, c) > 0.55f ? 1.f : 0.f);
    });
    write("sponge", [&](float a, float c) {
        const float pores =
            std::sin(a * 23.1f + std::sin(c * 17.3f) * 2) * std::sin(c * 19.7f + std::sin(a * 13.9f) * 2);
        return smoothEdge(std::hypot(a, c), 0.35f) * (pores > -0.2f ? 0.9f : 0.15f);
    });
    write("soft", [&](float a, float c) { return std::pow(smoothEdge(std::hypot(a, c), 1.f), 2.f); });
}

}  // namespace vt
