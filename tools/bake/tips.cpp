#include "bake/tips.h"

#include <cmath>
#include <functional>
#include <random>

#include "platform/core/bitmap.h"
#include "platform/core/files.h"

namespace vt {
namespace {

constexpr int Side = 256;

/// Cover of a tip at (along, across), both -1 to 1 across the tip's quad: x runs with the stroke, y across it.
using Cover = std::function<float(float along, float across)>;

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

Bitmap draw(const Cover& cover) {
    Bitmap tip({Side, Side});
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            const float along = (x + 0.5f) / Side * 2 - 1, across = (y + 0.5f) / Side * 2 - 1;
            const float c = std::clamp(cover(along, across), 0.f, 1.f);
            tip.at(x, y) = {255, 255, 255, uint8_t(std::lround(c * 255))};
        }
    }
    return tip;
}

}  // namespace

void bakeTips(const std::string& folder) {
    files::createFolder(folder);
    const auto write = [&](const char* name, const Cover& cover) {
        files::write(folder + "/" + name + ".png", draw(cover).encodePng());
    };
    const std::vector<float> fine = bristleLanes(11, 48, 0.6f), coarse = bristleLanes(23, 14, 0.8f),
                             sparse = bristleLanes(37, 20, 1.0f);
    write("round", [&](float a, float c) { return smoothEdge(std::hypot(a, c), 0.25f) * lane(fine, c); });
    write("flat", [&](float a, float c) {
        return smoothEdge(std::abs(a) / 0.28f, 0.3f) * smoothEdge(std::abs(c), 0.08f) * lane(fine, c);
    });
    write("filbert", [&](float a, float c) { return smoothEdge(std::hypot(a / 0.45f, c), 0.2f) * lane(fine, c); });
    write("fan", [&](float a, float c) {
        const float r = std::hypot(a + 0.9f, c), angle = std::atan2(c, a + 0.9f);
        const float ring = smoothEdge(std::abs(r - 1.3f) / 0.2f, 0.5f) * smoothEdge(std::abs(angle) / 0.75f, 0.2f);
        return ring * (lane(coarse, angle / 0.75f) > 0.6f ? 1.f : 0.1f);
    });
    write("knife", [&](float a, float c) {
        return smoothEdge(std::abs(a) / 0.12f, 0.1f) * smoothEdge(std::abs(c) / 0.95f, 0.03f);
    });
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
