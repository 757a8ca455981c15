/*
 * Checks the pigment mixing on the CPU, from the reflectance formula up to whole ramps of mixed
 * colours. Most tests go through the shipped blend table, loaded once and shared; the others call
 * the reference functions directly or search the shader's text. Colours enter as 0 to 1 and are
 * mostly judged in 0 to 255 levels, so the tolerances read as steps of an 8-bit channel.
 */
#include "bake/paint/pigment.h"

#include <gtest/gtest.h>

#include "bake/paint/blend_table.h"
#include "platform/core/files.h"

namespace vt::paint {
namespace {

Vec3 rgb(int r, int g, int b) { return Vec3(r, g, b) / 255.f; }
// Whole levels, but still floats, so that differences can go below zero.
Vec3 levels(Vec3 color) { return glm::round(color * 255.f); }

/// The table the application ships, as the build baked it.
const BlendTable& shippedTable() {
    // Decoded at the first call and kept, since every ramp and round trip reads it.
    static const BlendTable table(Bitmap::decode(files::read(files::shareFolder() + "/baked/color_blend.png")));
    return table;
}

// Gives steps + 1 colours, as the amounts 0 and 1 are both included.
std::vector<Vec3> ramp(Vec3 from, Vec3 to, int steps = 32) {
    std::vector<Vec3> colors;
    for (int step = 0; step <= steps; ++step)
        colors.push_back(levels(shippedTable().mix(from, to, float(step) / steps)));
    return colors;
}

TEST(Pigment, OpaqueReflectanceInvertsTheKubelkaMunkRatio) {
    EXPECT_FLOAT_EQ(opaqueReflectance(0, 1), 1);
    for (const float ratio : {0.01f, 0.3f, 1.f, 4.f, 50.f}) {
        // Scattering is 0.2 rather than 1, so a function that looked at absorption alone would
        // fail. For ratio 4 the reflectance is 5 - sqrt(24), about 0.101, and 0.899² / 0.202 gives
        // 4 again.
        const float reflectance = opaqueReflectance(ratio * 0.2f, 0.2f);
        EXPECT_NEAR((1 - reflectance) * (1 - reflectance) / (2 * reflectance), ratio, ratio * 1e-3f) << ratio;
    }
    Vec3 white(0);
    // The observer's weights must add up to one in each channel.
    for (int sample = 0; sample < Wavelengths; ++sample) white += observer(sample);
    EXPECT_NEAR(glm::distance(white, Vec3(1)), 0, 1e-5f);
}

TEST(Pigment, TheShaderHoldsTheReferencePigments) {
    const std::string shader = files::readText(files::shareFolder() + "/shaders/include/pigment.glsl");
    // The constants must stand in the shader character for character; a changed space fails too.
    EXPECT_NE(shader.find(glslConstants()), std::string::npos) << "paste the output of veltrassin-bake-paint --glsl";
}

TEST(Pigment, WhiteIsWarmAndTheColoursSitWhereTheirNamesSay) {
    const Vec3 white = levels(latentToRgb(Latent(0)));
    EXPECT_GE(white.b, 240);
    EXPECT_GE(white.r, white.g);
    EXPECT_GT(white.g, white.b);

    // Hue in degrees. None of the ranges below crosses 0 or 360, so a plain difference is enough.
    const auto hueOf = [](Latent latent) {
        const Vec3 color = latentToRgb(latent);
        return Color{color.r, color.g, color.b, 1}.hsv().x * 360;
    };
    EXPECT_NEAR(hueOf({1, 0, 0, 0}), 215, 20);  // blue
    EXPECT_NEAR(hueOf({0, 1, 0, 0}), 330, 25);  // magenta
    EXPECT_NEAR(hueOf({0, 0, 1, 0}), 52, 10);   // yellow
    const Vec3 black = levels(latentToRgb({0, 0, 0, 1}));
    EXPECT_LT(std::max({black.r, black.g, black.b}), 30);
}

TEST(Pigment, BlueWorkedIntoYellowPassesThroughGreen) {
    const std::vector<Vec3> colors = ramp(rgb(0, 33, 133), rgb(252, 211, 0));
    const bool green = std::ranges::any_of(colors, [](Vec3 c) { return c.g >= std::max(c.r, c.b) + 25; });
    EXPECT_TRUE(green);
    // Light would mix to grey instead: the half-way colour of plain averaging is no green.
    const Vec3 averaged = levels(glm::mix(rgb(0, 33, 133), rgb(252, 211, 0), 0.5f));
    // The average is about (126, 122, 67): its green would need 151 to pass the test above.
    EXPECT_LT(averaged.g, std::max(averaged.r, averaged.b) + 25);
}

TEST(Pigment, BlueAndWhiteGiveLightBlueAndRedAndYellowGiveOrange) {
    const auto hsv = [](Vec3 c) { return (Color{c.r, c.g, c.b, 1}.hsv() * Vec3(360, 1, 1 / 255.f)); };
    const bool lightBlue = std::ranges::any_of(ramp(rgb(0, 33, 133), rgb(255, 255, 255)), [&](Vec3 c) {
        const Vec3 h = hsv(c / 255.f * 255.f);
        // Neither end of the ramp fits: the blue has too little blue and red, and white has no
        // saturation.
        return h.x > 200 && h.x < 235 && h.y > 0.35f && c.b > 200 && c.r > 90;
    });
    EXPECT_TRUE(lightBlue);
    for (const Vec3 red : {rgb(255, 0, 0), rgb(215, 30, 35)}) {
        const bool orange = std::ranges::any_of(ramp(red, rgb(252, 211, 0)), [&](Vec3 c) {
            const Vec3 h = hsv(c);
            // The yellow end has a hue of about 50 and the reds lie near 0, so only a real mixture
            // falls between 22 and 42.
            return h.x > 22 && h.x < 42 && h.y > 0.85f && c.r > 225;
        });
        EXPECT_TRUE(orange) << red.r << " " << red.g << " " << red.b;
    }
}

TEST(Pigment, EveryColourSurvivesTheRoundTripAndMixingWithItself) {
    constexpr int Step = 5;  // 52^3 colours, the cube's corners among them
    float worst = 0;
    for (int r = 0; r <= 255; r += Step)
        for (int g = 0; g <= 255; g += Step)
            for (int b = 0; b <= 255; b += Step) {
                const Vec3 color = rgb(r, g, b);
                const PigmentColor pigment = shippedTable().pigment(color);
                worst = std::max(worst, glm::length(toRgb(pigment) - color));
                worst = std::max(worst, glm::length(toRgb(blend(pigment, pigment, 0.37f)) - color));
                worst = std::max(worst, glm::length(shippedTable().mix(color, color, 0.8f) - color));
            }
    // An error below half a level rounds back to the same byte in every channel.
    EXPECT_LT(worst * 255, 0.5f);
}

TEST(Pigment, TheTableHoldsTheSearchedMixtureOfEachGridColour) {
    // Entries where the pigments reach the colour: a misplaced tile or swapped channel would miss it by far.
    uint32_t state = 12345;
    int checked = 0;
    while (checked < 150) {
        state = state * 1664525u + 1013904223u;
        // Three separate 6-bit fields from the upper bits, each 0 to 63.
        const IVec3 step(state >> 26, (state >> 20) & 63, (state >> 14) & 63);
        const Vec3 color = Vec3(step) / float(TableSteps - 1);
        const Latent exact = unmix(color);
        // Skipped colours do not count, so the loop goes on until 150 reachable ones were
        // compared.
        if (glm::length(latentToRgb(exact) - color) > 2 / 255.f) continue;
        ++checked;
        const Vec3 fromTable = latentToRgb(shippedTable().latent(color));
        EXPECT_LT(glm::length(fromTable - color) * 255, 6) << step.r << " " << step.g << " " << step.b;
    }
}

TEST(Pigment, RampsHaveNoJumps) {
    const std::pair<Vec3, Vec3> pairs[] = {{rgb(0, 33, 133), rgb(252, 211, 0)},
                                           {rgb(255, 0, 0), rgb(255, 255, 255)},
                                           {rgb(20, 20, 20), rgb(250, 250, 250)},
                                           {rgb(0, 200, 80), rgb(200, 0, 160)},
                                           {rgb(120, 60, 20), rgb(60, 140, 220)}};
    for (const auto& [from, to] : pairs) {
        // Strong pigments tell from their first trace on, so only the ends of a ramp may change fast.
        const std::vector<Vec3> colors = ramp(from, to, 64);
        // With 65 colours, i runs from 5 to 60: the first four and the last four steps are left
        // out.
        for (size_t i = 5; i < colors.size() - 4; ++i)
            EXPECT_LT(glm::distance(colors[i], colors[i - 1]), 24) << i << " of " << from.r << " to " << to.r;
    }
}

}  // namespace
}  // namespace vt::paint
