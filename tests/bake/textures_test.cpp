#include <gtest/gtest.h>

#include "bake/paint/assets.h"
#include "bake/paint/grounds.h"
#include "bake/paint/tips.h"
#include "platform/core/files.h"

namespace vt::paint {
namespace {

Bitmap baked(const std::string& name) {
    return Bitmap::decode(files::read(files::shareFolder() + "/baked/" + name + ".png"));
}

float level(const Bitmap& bitmap, int x, int y, int channel) {
    const Pixel p = bitmap.at(x, y);
    return float(channel == 0 ? p.r : channel == 1 ? p.g : channel == 2 ? p.b : p.a);
}

/// The mean step between neighbouring columns (or rows) across the wrap-around, and the largest between any two
/// inside the picture: a weave's grooves make some steps larger than others, a seam is larger than all.
std::pair<float, float> seamAndInterior(const Bitmap& bitmap, int channel, bool alongX) {
    const int n = alongX ? bitmap.width : bitmap.height, m = alongX ? bitmap.height : bitmap.width;
    const auto step = [&](int i) {  // between i - 1 and i, wrapped
        double sum = 0;
        for (int j = 0; j < m; ++j) {
            const int before = (i + n - 1) % n;
            sum += alongX ? std::abs(level(bitmap, i, j, channel) - level(bitmap, before, j, channel))
                          : std::abs(level(bitmap, j, i, channel) - level(bitmap, j, before, channel));
        }
        return float(sum / m);
    };
    float interior = 0;
    for (int i = 1; i < n; ++i) interior = std::max(interior, step(i));
    return {step(0), interior};
}

TEST(BakedTextures, TilingTexturesHaveNoSeam) {
    const std::pair<const char*, int> tiling[] = {
        {"ground/canvas_relief", 3},
        {"ground/canvas_relief", 0},
        {"ground/paper_relief", 3},
        {"ground/paper_color", 1},
    };
    std::vector<std::pair<std::string, int>> all(std::begin(tiling), std::end(tiling));
    for (const Grain& grain : grains()) all.emplace_back("resources/grain/" + grain.name, 0);
    for (const auto& [name, channel] : all) {
        const Bitmap bitmap = baked(name);
        for (const bool alongX : {true, false}) {
            const auto [seam, interior] = seamAndInterior(bitmap, channel, alongX);
            EXPECT_LT(seam, interior * 1.1f + 0.5f) << name << (alongX ? " across x" : " across y");
        }
    }
}

TEST(BakedTextures, GroundsAreBandLimitedAndIrregular) {
    for (const Field& height : {canvasHeight(256, 5, {.threads = 16}), paperHeight(256, 5, 20)}) {
        EXPECT_LT(energyAbove(height, 0.3f), 0.002f);  // nothing near the texel size: clean mip levels, no moire
        EXPECT_GT(energyAbove(height, 0.02f), 0.2f);   // yet there is tooth
    }
    // The weave repeats every two threads; an irregular one does not repeat exactly, a mechanical one does.
    const auto repeatDifference = [](const Field& height, int shift) {
        double sum = 0;
        for (int y = 0; y < height.height; ++y)
            for (int x = 0; x < height.width; ++x)
                sum += std::abs(height.at(x, y) - height.wrapped(x + shift, y + shift));
        return sum / height.values.size();
    };
    const Field mechanical = canvasHeight(256, 5, {.threads = 16, .irregularity = 0});
    const Field irregular = canvasHeight(256, 5, {.threads = 16});
    EXPECT_LT(repeatDifference(mechanical, 32), 0.01);
    EXPECT_GT(repeatDifference(irregular, 32), 0.04);
    EXPECT_GT(repeatDifference(irregular, 16), repeatDifference(irregular, 32));  // yet still a weave
}

TEST(BakedTextures, GroundsAreWarmWhite) {
    for (const char* name : {"ground/canvas_color", "ground/paper_color"}) {
        Vec3 sum(0);
        const Bitmap colors = baked(name);
        for (const Pixel& p : colors.pixels) sum += Vec3(p.r, p.g, p.b);
        const Vec3 mean = sum / float(colors.pixels.size());
        EXPECT_GT(mean.b, 220) << name;
        EXPECT_GT(mean.r - mean.b, 6) << name;
        EXPECT_LT(mean.r - mean.b, 24) << name;
        EXPECT_GE(mean.r, mean.g) << name;
    }
}

TEST(BakedTextures, TipsHaveNoBoxEdgeAndBristleTipsAreNotSolid) {
    for (const TipKind& kind : tipKinds()) {
        const Bitmap tip = baked("shape/" + kind.name);
        ASSERT_EQ(tip.size(), IVec2(TipSize)) << kind.name;
        float rim = 0, total = 0;
        for (int y = 0; y < tip.height; ++y)
            for (int x = 0; x < tip.width; ++x) {
                const int border = std::min({x, y, tip.width - 1 - x, tip.height - 1 - y});
                if (border < tip.width / 50) rim = std::max(rim, level(tip, x, y, 0));
                total += level(tip, x, y, 0);
            }
        EXPECT_EQ(rim, 0) << kind.name;
        EXPECT_GT(total / (255.f * tip.width * tip.height), 0.02f) << kind.name;  // a dab lays something
    }
    // Across the middle of a bristle tip, coverage rises and falls from bristle to bristle.
    const Bitmap bristles = baked("shape/dry_brush");
    int changes = 0;
    for (int x = 1, y = TipSize / 2; x < TipSize; ++x) {
        changes += (level(bristles, x, y, 0) > 128) != (level(bristles, x - 1, y, 0) > 128);
    }
    EXPECT_GT(changes, 20);
}

TEST(BakedTextures, GeneratorsRepeatThemselves) {
    EXPECT_EQ(greyBitmap(paperHeight(128, 9, 12)), greyBitmap(paperHeight(128, 9, 12)));
    EXPECT_NE(greyBitmap(paperHeight(128, 9, 12)), greyBitmap(paperHeight(128, 10, 12)));
    const TipKind& kind = tipKinds().front();
    EXPECT_EQ(kind.make(128, 3), kind.make(128, 3));
}

}  // namespace
}  // namespace vt::paint
