// Lays the baked paint assets out on one sheet for a painter's eye: the mixing ramps, each tip as a dab, as a
// stroke and in relief, the grains tiled two by two, and the grounds lit from the upper left.
//
// Usage: veltrassin-contact-sheet BAKED_FOLDER OUTPUT.png
#include <cstdio>

#include "bake/paint/assets.h"
#include "bake/paint/blend_table.h"
#include "bake/paint/tips.h"
#include "platform/core/files.h"

namespace vt::paint {
namespace {

constexpr int Width = 1600, Margin = 16;
constexpr Pixel Backdrop{92, 92, 96, 255};
/// Light from the upper left, grazing, as on the canvas.
const Vec3 Light = glm::normalize(Vec3(-0.6f, 0.6f, 0.55f));

class Sheet {
public:
    explicit Sheet(int height) : m_bitmap({Width, height}, Backdrop) {}

    /// Places a picture with its top-left corner at (x, y) from the top left of the sheet.
    void place(const Bitmap& picture, int x, int y) {
        for (int row = 0; row < picture.height; ++row)
            for (int column = 0; column < picture.width; ++column) {
                const int sx = x + column, sy = m_bitmap.height - 1 - (y + picture.height - 1 - row);
                if (sx >= 0 && sx < Width && sy >= 0 && sy < m_bitmap.height)
                    m_bitmap.at(sx, sy) = picture.at(column, row);
            }
    }
    const Bitmap& bitmap() const { return m_bitmap; }

private:
    Bitmap m_bitmap;
};

Bitmap readPicture(const std::string& path) { return Bitmap::decode(files::read(path)); }

Bitmap rampBar(const BlendTable& table, Vec3 from, Vec3 to, IVec2 size) {
    Bitmap bar(size);
    for (int x = 0; x < size.x; ++x) {
        const Vec3 color = table.mix(from, to, float(x) / (size.x - 1));
        for (int y = 0; y < size.y; ++y) bar.at(x, y) = Pixel::from(Vec4(color, 1));
    }
    return bar;
}

/// Paint of `color` laid by a tip with the tip's coverage and shade, over a warm white ground.
Pixel paintOver(float coverage, float tone, Vec3 color) {
    const Vec3 ground(0.96f, 0.95f, 0.92f);
    const Vec3 shaded = color * (0.8f + 0.4f * tone);
    return Pixel::from(Vec4(glm::mix(ground, shaded, coverage), 1));
}

Bitmap dab(const Bitmap& tip, int side, Vec3 color) {
    const Bitmap small = tip.scaled({side, side});
    Bitmap result({side, side});
    for (size_t i = 0; i < small.pixels.size(); ++i)
        result.pixels[i] = paintOver(small.pixels[i].r / 255.f, small.pixels[i].b / 255.f, color);
    return result;
}

/// Bilinear, 0 outside; (0, 0) is the corner of the first texel.
Vec4 sampled(const Bitmap& picture, Vec2 at) {
    const Vec2 corner = glm::floor(at - 0.5f), weight = at - 0.5f - corner;
    const auto fetch = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) return Vec4(0);
        return picture.at(x, y).color().vec();
    };
    const int x = int(corner.x), y = int(corner.y);
    return glm::mix(glm::mix(fetch(x, y), fetch(x + 1, y), weight.x),
                    glm::mix(fetch(x, y + 1), fetch(x + 1, y + 1), weight.x), weight.y);
}

/// The tip stamped along a gentle curve, every twentieth of its size, the stroke running along the tip's y axis.
Bitmap stroke(const Bitmap& tip, IVec2 size, int tipSide, Vec3 color) {
    const Bitmap small = tip.scaled({tipSide, tipSide});
    std::vector<float> coverage(size_t(size.x) * size.y, 0.f), tone(coverage.size(), 0.5f);
    const float spacing = tipSide / 20.f;
    for (float along = tipSide * 0.5f; along < size.x - tipSide * 0.5f; along += spacing) {
        const float t = along / size.x;
        const float centreY = size.y * 0.5f + size.y * 0.18f * std::sin(t * 6.283f);
        const float slope = size.y * 0.18f * 6.283f / size.x * std::cos(t * 6.283f);
        const Vec2 forward = glm::normalize(Vec2(1, slope)), side(-forward.y, forward.x);
        const float pressure = std::sin(t * 3.1416f) * 0.5f + 0.5f;
        const int reach = int(tipSide * 0.75f);
        for (int py = std::max(int(centreY) - reach, 0); py < std::min(int(centreY) + reach, size.y); ++py)
            for (int px = std::max(int(along) - reach, 0); px < std::min(int(along) + reach, size.x); ++px) {
                // Tip x runs across the stroke, tip y along it.
                const Vec2 local = Vec2(px + 0.5f, py + 0.5f) - Vec2(along, centreY);
                const Vec2 texel = Vec2(glm::dot(local, side), glm::dot(local, forward)) + tipSide * 0.5f;
                const Vec4 value = sampled(small, texel);
                if (value.r <= 0) continue;
                const size_t index = size_t(py) * size.x + px;
                const float flow = 0.35f * pressure * value.r;
                coverage[index] += flow * (1 - coverage[index]);
                tone[index] = glm::mix(tone[index], value.b, flow);
            }
    }
    Bitmap result(size);
    for (size_t i = 0; i < coverage.size(); ++i) result.pixels[i] = paintOver(coverage[i], tone[i], color);
    return result;
}

/// A height channel lit from the upper left.
Bitmap lit(const Bitmap& heights, int channel, float depth, const Bitmap* colors = nullptr) {
    Bitmap result(heights.size());
    const auto h = [&](int x, int y) {
        x = (x + heights.width) % heights.width, y = (y + heights.height) % heights.height;
        const Pixel p = heights.at(x, y);
        return (channel == 1 ? p.g : channel == 3 ? p.a : p.r) / 255.f;
    };
    for (int y = 0; y < heights.height; ++y)
        for (int x = 0; x < heights.width; ++x) {
            const Vec3 normal =
                glm::normalize(Vec3(-(h(x + 1, y) - h(x - 1, y)) * depth, -(h(x, y + 1) - h(x, y - 1)) * depth, 1));
            const float light = 0.35f + 0.75f * std::max(glm::dot(normal, Light), 0.f);
            const Vec3 base = colors ? Vec3(colors->at(x, y).color().vec()) : Vec3(0.93f);
            result.at(x, y) = Pixel::from(Vec4(base * light, 1));
        }
    return result;
}

/// A relief picture (normals in RGB) lit from the upper left over its colour.
Bitmap litRelief(const Bitmap& relief, const Bitmap& colors) {
    Bitmap result(relief.size());
    for (size_t i = 0; i < relief.pixels.size(); ++i) {
        const Vec3 normal = glm::normalize(Vec3(relief.pixels[i].color().vec()) * 2.f - 1.f);
        const float light = 0.35f + 0.75f * std::max(glm::dot(normal, Light), 0.f);
        result.pixels[i] = Pixel::from(Vec4(Vec3(colors.pixels[i].color().vec()) * light, 1));
    }
    return result;
}

/// The picture twice across and twice down, then scaled to `side`: seams would show as lines through the middle.
Bitmap tiled(const Bitmap& picture, int side) {
    Bitmap four({picture.width * 2, picture.height * 2});
    for (int y = 0; y < four.height; ++y)
        for (int x = 0; x < four.width; ++x) four.at(x, y) = picture.at(x % picture.width, y % picture.height);
    return four.scaled({side, side});
}

Bitmap crop(const Bitmap& picture, IRect region) {
    Bitmap result(region.size());
    for (int y = 0; y < region.height; ++y)
        for (int x = 0; x < region.width; ++x) result.at(x, y) = picture.at(region.x + x, region.y + y);
    return result;
}

void makeSheet(const std::string& baked, const std::string& output) {
    const BlendTable table(readPicture(baked + "/color_blend.png"));
    Sheet sheet(2300);
    int y = Margin;

    // Mixing ramps: pairs of colours, then colours mixed with themselves, which must stay flat.
    const Vec3 navy = Vec3(0, 33, 133) / 255.f, yellow = Vec3(252, 211, 0) / 255.f, white(1), red(1, 0, 0);
    const std::pair<Vec3, Vec3> pairs[] = {{navy, yellow},
                                           {navy, white},
                                           {red, yellow},
                                           {Vec3(0.08f), white},
                                           {Vec3(0.55f, 0.12f, 0.45f), Vec3(0.1f, 0.6f, 0.5f)}};
    for (const auto& [from, to] : pairs) {
        sheet.place(rampBar(table, from, to, {Width - 2 * Margin, 40}), Margin, y);
        y += 44;
    }
    const Vec3 selves[] = {navy, yellow, red, Vec3(0.3f, 0.6f, 0.2f), Vec3(0.7f, 0.5f, 0.9f), Vec3(0.5f)};
    const int selfWidth = (Width - 2 * Margin) / 6;
    for (int i = 0; i < 6; ++i)
        sheet.place(rampBar(table, selves[i], selves[i], {selfWidth - 8, 40}), Margin + i * selfWidth, y);
    y += 56;

    // Tips: a dab, a stroke and the relief each leaves.
    const std::vector<TipKind>& kinds = tipKinds();
    const int column = (Width - 2 * Margin) / 5;
    for (size_t i = 0; i < kinds.size(); ++i) {
        const Bitmap tip = readPicture(baked + "/shape/" + kinds[i].name + ".png");
        const int x = Margin + int(i % 5) * column, top = y + int(i / 5) * 300;
        sheet.place(dab(tip, 120, Vec3(0.15f, 0.25f, 0.55f)), x, top);
        sheet.place(lit(tip.scaled({120, 120}), 1, 6), x + 124, top);
        sheet.place(stroke(tip, {column - 8, 170}, 90, Vec3(0.62f, 0.22f, 0.12f)), x, top + 124);
    }
    y += 2 * 300 + 8;

    // Grains, each tiled two by two, in rows of six.
    const std::vector<Grain>& all = grains();
    for (size_t i = 0; i < all.size(); ++i) {
        const Bitmap grain = readPicture(baked + "/resources/grain/" + all[i].name + ".png");
        sheet.place(tiled(grain, 252), Margin + int(i % 6) * 262, y + int(i / 6) * 262);
    }
    y += int((all.size() + 5) / 6) * 262 + 6;

    // Grounds: lit, tiled two by two, and a crop at full size.
    int x = Margin;
    for (const char* ground : {"canvas", "paper"}) {
        const Bitmap relief = readPicture(baked + "/ground/" + ground + std::string("_relief.png"));
        const Bitmap colors = readPicture(baked + "/ground/" + ground + std::string("_color.png"));
        const Bitmap shown = litRelief(relief, colors);
        sheet.place(tiled(shown, 380), x, y);
        sheet.place(crop(shown, {0, 0, 380, 380}), x + 390, y);
        x += 780;
    }
    y += 380 + Margin;

    Bitmap trimmed({Width, y});
    for (int row = 0; row < y; ++row)
        for (int c = 0; c < Width; ++c)
            trimmed.at(c, y - 1 - row) = sheet.bitmap().at(c, sheet.bitmap().height - 1 - row);
    files::write(output, trimmed.encodePng());
}

}  // namespace
}  // namespace vt::paint

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: veltrassin-contact-sheet BAKED_FOLDER OUTPUT.png\n", stderr);
        return 2;
    }
    try {
        vt::paint::makeSheet(argv[1], argv[2]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "veltrassin-contact-sheet: %s\n", error.what());
        return 1;
    }
    return 0;
}
