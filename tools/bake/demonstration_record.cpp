// Paints the demonstration record: a small impressionist landscape, sky to flowers, as a painter would lay it in,
// broad strokes first and fine ones last. Seeded, so every build writes the same file.
//
// Usage: veltrassin-bake-demo OUTPUT.drawrecord
#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>

#include "documents/draw_record.h"
#include "platform/core/files.h"

namespace vt {
namespace {

constexpr int Width = 616, Height = 500;
/// Samples arrive once per physics step.
constexpr float SampleSeconds = 1.f / 50;

/// Uniform numbers from the raw generator, which unlike the standard distributions gives the same sequence everywhere.
class Dice {
public:
    explicit Dice(uint32_t seed) : m_engine(seed) {}
    float uniform(float low, float high) { return low + (high - low) * float(m_engine() >> 8) / float(1 << 24); }
    float jitter(float amount) { return uniform(-amount, amount); }
    bool chance(float probability) { return uniform(0, 1) < probability; }

private:
    std::mt19937 m_engine;
};

Color rgb(int r, int g, int b) { return {r / 255.f, g / 255.f, b / 255.f, 1}; }

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

Color vary(Dice& dice, Color color, float amount) {
    const auto channel = [&](float value) { return std::clamp(value + dice.jitter(amount), 0.f, 1.f); };
    return {channel(color.r), channel(color.g), channel(color.b), 1};
}

struct Brush {
    std::string path;
    int size;
    float widthStart, width;
    float thickness = 1, thicknessRate = 0.5f;
    int tool = 0;
};

class Painter {
public:
    explicit Painter(DrawProcessRecord& record) : m_record(record) {}

    /// One stroke through `path` (canvas pixels), pressure rising and falling along it.
    void stroke(const Brush& brush, Color color, const std::vector<Vec2>& path, float peakPressure = 0.8f) {
        if (!(color == m_color)) {
            m_time += 0.05f;  // the painter reaches for the palette
            m_record.paletteEvents.push_back({m_time, color});
            m_color = color;
        }
        m_time += 0.06f;
        DrawRecordStroke& stroke = m_record.strokes.emplace_back();
        stroke.brushPath = brush.path;
        stroke.brushName = draw_record::BrushNameOf(brush.path);
        stroke.toolType = brush.tool;
        stroke.brushSize = brush.size;
        stroke.drawWidthStart = brush.widthStart;
        stroke.drawWidth = brush.width;
        stroke.thickness = brush.thickness;
        stroke.thicknessRate = brush.thicknessRate;
        stroke.color = color;
        stroke.startTime = m_time;

        const std::vector<Vec2> samples = resample(path);
        float previous = m_time;
        for (size_t i = 0; i < samples.size(); ++i) {
            const bool first = i == 0, last = i + 1 == samples.size();
            const float along = samples.size() > 1 ? float(i) / float(samples.size() - 1) : 0.5f;
            DrawRecordPoint point;
            point.what = int(first ? DrawCode::Begin : last ? DrawCode::End : DrawCode::Move);
            point.x = std::clamp(samples[i].x, 0.f, float(Width - 1));
            point.y = std::clamp(samples[i].y, 0.f, float(Height - 1));
            point.pressure =
                peakPressure * (0.35f + 0.65f * std::sin(std::numbers::pi_v<float> * (0.1f + 0.8f * along)));
            point.time = m_time;
            point.deltaTime = first && m_record.strokes.size() == 1 ? 0 : m_time - previous;
            point.toolType = brush.tool;
            point.brushSize = brush.size;
            point.drawWidthStart = brush.widthStart;
            point.drawWidth = brush.width;
            point.thickness = brush.thickness;
            point.thicknessRate = brush.thicknessRate;
            point.color = point.paintColor = color;
            point.canvasScale = {1, 1, 1};
            point.canvasWidth = Width;
            point.canvasHeight = Height;
            stroke.points.push_back(point);
            previous = m_time;
            if (!last) m_time += SampleSeconds;
        }
    }

    float time() const { return m_time; }

private:
    /// Points about one physics step of hand movement apart: a painter's hand covers some 600 pixels a second.
    static std::vector<Vec2> resample(const std::vector<Vec2>& path) {
        constexpr float Spacing = 12;
        std::vector<Vec2> samples{path.front()};
        for (size_t i = 1; i < path.size(); ++i) {
            const float length = glm::distance(path[i - 1], path[i]);
            const int steps = std::max(1, int(std::ceil(length / Spacing)));
            for (int s = 1; s <= steps; ++s) samples.push_back(glm::mix(path[i - 1], path[i], float(s) / float(steps)));
        }
        if (samples.size() < 3) samples.insert(samples.begin() + 1, glm::mix(samples.front(), samples.back(), 0.5f));
        return samples;
    }

    DrawProcessRecord& m_record;
    float m_time = 0;
    Color m_color{-1, -1, -1, -1};
};

/// The line of the far hills, in canvas pixels.
float farHill(float x) { return 300 + 22 * std::sin(x * 0.011f + 0.6f) + 12 * std::sin(x * 0.029f + 2.1f); }
/// The line of the near bank.
float nearBank(float x) { return 215 + 18 * std::sin(x * 0.016f + 2.4f) + 7 * std::sin(x * 0.05f); }

void paint(DrawProcessRecord& record) {
    Dice dice(1872);
    Painter painter(record);
    // Sizes in canvas pixels, chosen for the canvas of about a thousand pixels across that the record plays on.
    const Brush broad{"data:flat", 150, 0.7f, 1.2f, 0.8f};
    const Brush wash{"data:wash", 180, 0.8f, 1.2f, 0.6f};
    const Brush bristle{"data:draw0", 80, 0.6f, 1.f, 1.f};
    const Brush filbert{"data:filbert", 50, 0.5f, 1.f, 1.2f};
    const Brush round{"data:round", 30, 0.5f, 1.f, 1.2f};
    const Brush knife{"data:knife", 60, 0.6f, 1.f, 1.6f};
    const Brush rigger{"data:rigger", 10, 0.4f, 1.f, 1.f};
    const Brush dabber{"data:round", 18, 0.6f, 1.f, 1.8f};
    const Brush blender{"data:softround", 120, 0.7f, 1.f, 0.5f};

    // Sky: deep blue overhead to a warm haze at the horizon, in broad overlapping bands.
    const Color zenith = rgb(46, 92, 168), haze = rgb(236, 206, 170);
    for (int band = 0; band < 14; ++band) {
        const float y = Height - 12 - band * 14.f;
        const Color color = vary(dice, mix(zenith, haze, band / 13.f), 0.03f);
        for (float x = -30; x < Width; x += 220) {
            const float start = x + dice.jitter(30), end = start + 260 + dice.jitter(40);
            painter.stroke(
                band < 8 ? broad : wash, color,
                {{start, y + dice.jitter(4)}, {(start + end) / 2, y + dice.jitter(6)}, {end, y + dice.jitter(4)}},
                0.9f);
        }
    }
    painter.stroke(blender, mix(zenith, haze, 0.5f), {{0, 420}, {300, 405}, {616, 415}}, 0.4f);

    // Clouds: curled strokes of warm white with lilac shadows underneath.
    for (int cloud = 0; cloud < 5; ++cloud) {
        const Vec2 centre{60 + cloud * 125 + dice.jitter(30), 400 + dice.jitter(45)};
        for (int puff = 0; puff < 7; ++puff) {
            const Vec2 at = centre + Vec2(dice.jitter(45), dice.jitter(12));
            const float r = 14 + dice.uniform(0, 10);
            std::vector<Vec2> curl;
            for (float a = 0; a <= 3.2f; a += 0.4f) curl.push_back(at + Vec2(std::cos(a) * r * 1.6f, std::sin(a) * r));
            painter.stroke(bristle, vary(dice, rgb(250, 242, 232), 0.02f), curl, 0.7f);
        }
        painter.stroke(filbert, vary(dice, rgb(178, 160, 196), 0.03f),
                       {centre + Vec2(-50, -16), centre + Vec2(0, -20), centre + Vec2(55, -14)}, 0.5f);
    }

    // Far hills: blue-violet, following the ridge.
    for (int row = 0; row < 6; ++row) {
        const Color color = vary(dice, mix(rgb(108, 118, 170), rgb(150, 140, 180), row / 5.f), 0.03f);
        for (float x = -20; x < Width; x += 150) {
            std::vector<Vec2> ridge;
            for (float s = 0; s <= 170; s += 34) ridge.push_back({x + s, farHill(x + s) - row * 11.f + dice.jitter(3)});
            painter.stroke(bristle, color, ridge, 0.85f);
        }
    }

    // Near hills: first a broad green underpainting down to the bank, then short slanting strokes of greens and
    // ochres, darker toward the bank.
    for (int row = 0; row < 4; ++row) {
        for (float x = -30; x < Width; x += 120) {
            std::vector<Vec2> band;
            for (float s = 0; s <= 150; s += 30)
                band.push_back({x + s, nearBank(x + s) + 8 + row * 14.f + dice.jitter(3)});
            painter.stroke(bristle, vary(dice, mix(rgb(70, 104, 56), rgb(128, 146, 80), row / 3.f), 0.03f), band, 0.9f);
        }
    }
    for (int i = 0; i < 50; ++i) {
        const float x = dice.uniform(-10, Width + 10);
        const float top = farHill(x) - 55, bottom = nearBank(x);
        const float y = dice.uniform(bottom, top);
        const float t = (y - bottom) / std::max(1.f, top - bottom);
        const Color color = dice.chance(0.25f) ? vary(dice, rgb(196, 160, 82), 0.05f)
                                               : vary(dice, mix(rgb(58, 96, 48), rgb(122, 152, 84), t), 0.04f);
        const float slant = dice.jitter(0.5f);
        painter.stroke(filbert, color, {{x - 22, y - 22 * slant}, {x, y + dice.jitter(3)}, {x + 22, y + 22 * slant}});
    }

    // Water: a wash of the sky's blues, deeper toward the viewer, then sky colours laid in horizontal strokes,
    // broken by the bank's reflection.
    for (int row = 0; row < 6; ++row) {
        const float y = 190 - row * 20.f;
        for (float x = -40; x < Width; x += 160) {
            painter.stroke(wash, vary(dice, mix(rgb(120, 150, 190), rgb(60, 96, 150), row / 5.f), 0.03f),
                           {{x, y + dice.jitter(2)}, {x + 100, y + dice.jitter(2)}, {x + 200, y + dice.jitter(2)}},
                           0.9f);
        }
    }
    for (int row = 0; row < 15; ++row) {
        const float y = 196 - row * 7.5f;
        const float depth = row / 14.f;
        for (float x = -20; x < Width; x += 95 + dice.uniform(0, 40)) {
            const float length = 60 + dice.uniform(0, 70);
            Color color = mix(mix(haze, zenith, depth * 0.8f), rgb(70, 110, 150), 0.3f);
            if (dice.chance(0.18f)) color = rgb(72, 100, 62);  // the hills seen in the water
            painter.stroke(row < 4 ? bristle : filbert, vary(dice, color, 0.04f),
                           {{x, y + dice.jitter(1.5f)}, {x + length, y + dice.jitter(1.5f)}}, 0.75f);
        }
    }

    // Trees on the bank: trunks, then foliage masses from dark to sunlit.
    for (int tree = 0; tree < 7; ++tree) {
        const float x = 40 + tree * 86 + dice.jitter(25);
        const float base = nearBank(x) - 6, height = 70 + dice.uniform(0, 60);
        painter.stroke(
            rigger, rgb(70, 50, 38),
            {{x, base}, {x + dice.jitter(4), base + height * 0.5f}, {x + dice.jitter(6), base + height * 0.8f}});
        const Vec2 crown{x, base + height * 0.75f};
        for (int layer = 0; layer < 3; ++layer) {
            const Color leaf = mix(rgb(34, 62, 40), rgb(150, 176, 78), layer / 2.f);
            for (int dab = 0; dab < 6 - layer; ++dab) {
                const Vec2 at = crown + Vec2(dice.jitter(30 - layer * 6), dice.jitter(34 - layer * 6) + layer * 6);
                const float angle = dice.uniform(0, 6.28f);
                const Vec2 along{std::cos(angle) * 9, std::sin(angle) * 9};
                painter.stroke(layer == 0 ? filbert : round, vary(dice, leaf, 0.04f), {at - along, at, at + along});
            }
        }
        // Its reflection, dark and broken.
        for (int streak = 0; streak < 2; ++streak) {
            const float y = base - 12 - streak * 18;
            painter.stroke(round, vary(dice, rgb(46, 72, 60), 0.03f),
                           {{x - 14 + dice.jitter(4), y}, {x + 14 + dice.jitter(4), y - 2}}, 0.6f);
        }
    }

    // Foreground meadow: a broad underpainting, then thick, upward-flicked strokes.
    for (int row = 0; row < 5; ++row) {
        const float y = 8 + row * 18.f;
        for (float x = -40; x < Width; x += 150) {
            painter.stroke(wash, vary(dice, mix(rgb(96, 130, 60), rgb(64, 100, 46), row / 4.f), 0.03f),
                           {{x, y + dice.jitter(4)}, {x + 90, y + dice.jitter(5)}, {x + 190, y + dice.jitter(4)}},
                           0.9f);
        }
    }
    for (int i = 0; i < 55; ++i) {
        const float x = dice.uniform(-10, Width + 10), y = dice.uniform(0, 80);
        const Color color = vary(dice, mix(rgb(52, 92, 40), rgb(140, 166, 70), dice.uniform(0, 1)), 0.03f);
        painter.stroke(i % 5 == 0 ? knife : filbert, color,
                       {{x, y}, {x + dice.jitter(6), y + 14}, {x + dice.jitter(10), y + 26 + dice.uniform(0, 8)}});
    }

    // Flowers: short thick dabs of pure colour, a few with a light centre.
    const Color petals[] = {rgb(214, 40, 40), rgb(244, 196, 48), rgb(250, 246, 236), rgb(150, 70, 170),
                            rgb(236, 110, 60)};
    for (int i = 0; i < 70; ++i) {
        const Vec2 at{dice.uniform(0, Width), dice.uniform(4, 88)};
        const Color petal = vary(dice, petals[int(dice.uniform(0, 4.99f))], 0.04f);
        painter.stroke(dabber, petal, {at, at + Vec2(3 + dice.jitter(1), 2 + dice.jitter(1))}, 0.9f);
        if (i % 6 == 0) painter.stroke(rigger, rgb(250, 220, 90), {at + Vec2(1, 1), at + Vec2(2, 2)}, 0.9f);
    }

    // Last touches: glints of sun on the water.
    for (int i = 0; i < 24; ++i) {
        const Vec2 at{dice.uniform(180, 440), dice.uniform(110, 195)};
        painter.stroke(rigger, rgb(252, 240, 210), {at, at + Vec2(10 + dice.uniform(0, 12), dice.jitter(1))}, 0.8f);
    }
}

}  // namespace
}  // namespace vt

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: veltrassin-bake-demo OUTPUT.drawrecord\n", stderr);
        return 2;
    }
    vt::DrawProcessRecord record;
    record.canvasWidth = vt::Width;
    record.canvasHeight = vt::Height;
    record.screenWidth = 1232;
    record.screenHeight = 1000;
    record.canvasScale = {1, 1, 1};
    vt::paint(record);
    record.paintColor = record.paletteEvents.empty() ? vt::White : record.paletteEvents.back().color;
    try {
        vt::files::createFolder(vt::files::folderOf(argv[1]));
        vt::files::writeText(argv[1], vt::json::stringify(record));
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "veltrassin-bake-demo: %s\n", failure.what());
        return 1;
    }
    std::printf("%zu strokes, %.0f seconds\n", record.strokes.size(),
                double(vt::draw_record::GetDrawProcessRecordEndTime(record)));
}
