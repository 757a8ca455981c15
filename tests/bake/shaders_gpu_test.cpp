// The shader functions that the user sees, run on the GPU: the pigment mixing held against the C++ reference, and
// the relief lighting against what a painter expects of it.
#include <gtest/gtest.h>

#include "bake/paint/blend_table.h"
#include "platform/core/files.h"
#include "platform/gpu/device.h"
#include "platform/gpu/draw.h"

namespace vt::paint {
namespace {

/// Mixes the colours of "colorsA" and "colorsB" by the alpha of "colorsA", and returns the first colour's latent.
constexpr std::string_view ProbeShader = R"(
#include "include/pigment.glsl"
uniform sampler2D colorsA;
uniform sampler2D colorsB;
layout(location = 0) out vec4 mixed;
layout(location = 1) out vec4 latent;

void main() {
    vec4 a = texelFetch(colorsA, ivec2(gl_FragCoord.xy), 0);
    vec3 b = texelFetch(colorsB, ivec2(gl_FragCoord.xy), 0).rgb;
    mixed = vec4(mixPigment(a.rgb, b, a.a), 1.0);
    latent = pigmentLatent(a.rgb);
}
)";

/// A fragment shader of this text, written where the shader loader finds it by absolute path.
std::string probeFile(std::string_view name, std::string_view text) {
    gpu::useOffscreenContext();
    const std::string path = testing::TempDir() + "/" + std::string(name);
    files::writeText(path, text);
    return path;
}

TEST(PigmentShader, MixesAsTheReferenceDoes) {
    const std::string probe = probeFile("pigment_probe.frag", ProbeShader);
    const Bitmap tableBitmap = Bitmap::decode(files::read(files::shareFolder() + "/baked/color_blend.png"));
    const BlendTable table(tableBitmap);

    // Random colour pairs and amounts, with the ramps of the painter's classic mixtures in the first rows.
    constexpr int Size = 64;
    Bitmap first({Size, Size}), second({Size, Size});
    uint32_t state = 7;
    const auto next = [&] { return uint8_t((state = state * 1664525u + 1013904223u) >> 24); };
    for (Pixel& pixel : first.pixels) pixel = {next(), next(), next(), next()};
    for (Pixel& pixel : second.pixels) pixel = {next(), next(), next(), 255};
    for (int x = 0; x < Size; ++x) {
        const uint8_t t = uint8_t(x * 255 / (Size - 1));
        first.at(x, 0) = {0, 33, 133, t}, second.at(x, 0) = {252, 211, 0, 255};
        first.at(x, 1) = {0, 33, 133, t}, second.at(x, 1) = {255, 255, 255, 255};
        first.at(x, 2) = {255, 0, 0, t}, second.at(x, 2) = {252, 211, 0, 255};
        first.at(x, 3) = {uint8_t(x * 4), 90, 200, t}, second.at(x, 3) = {uint8_t(x * 4), 90, 200, 255};
    }

    Material material(probe);
    material.set("m_colorBlend", makeTexture(tableBitmap));
    material.set("colorsA", makeTexture(first, {.filter = Filter::Nearest}));
    material.set("colorsB", makeTexture(second, {.filter = Filter::Nearest}));
    Texture mixed({Size, Size}, {.format = Format::Rgba32F}), latent({Size, Size}, {.format = Format::Rgba32F});
    gpu::pass(material, {&mixed, &latent});
    const std::vector<Vec4> mixedValues = mixed.readFloats(), latentValues = latent.readFloats();
    ASSERT_EQ(gpu::errorCount(), 0);

    float worstMix = 0, worstLatent = 0, worstSelf = 0;
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            const Color a = first.at(x, y).color(), b = second.at(x, y).color();
            const Vec3 expected = table.mix({a.r, a.g, a.b}, {b.r, b.g, b.b}, a.a);
            const size_t index = size_t(y) * Size + x;
            worstMix = std::max(worstMix, glm::length(Vec3(mixedValues[index]) - expected));
            worstLatent = std::max(worstLatent, glm::length(latentValues[index] - table.latent({a.r, a.g, a.b})));
            if (y == 3) worstSelf = std::max(worstSelf, glm::length(Vec3(mixedValues[index]) - Vec3(a.r, a.g, a.b)));
        }
    // The filtering hardware weighs texels with a few bits less than the reference does.
    EXPECT_LT(worstMix * 255, 2.f);
    EXPECT_LT(worstLatent, 0.01f);
    EXPECT_LT(worstSelf * 255, 0.5f);  // a colour mixed with itself does not drift
}

/// Shades a flat patch and two slopes, one facing the light and one turned away, under light `lightDirection`.
constexpr std::string_view ReliefShader = R"(
#include "include/relief.glsl"
uniform vec4 lightDirection;
uniform vec4 paint;  // colour, and metal in alpha
layout(location = 0) out vec4 shaded;

void main() {
    vec3 light = normalize(lightDirection.xyz);
    int column = int(gl_FragCoord.x);
    vec3 normal = column == 0 ? vec3(0.0, 0.0, 1.0) : normalize(vec3(column == 1 ? light.xy : -light.xy, 1.0));
    float gloss = gl_FragCoord.y < 1.0 ? 0.0 : 1.0;
    shaded = vec4(reliefShade(paint.rgb, normal, light, gloss, paint.a, 1.0), 1.0);
}
)";

TEST(ReliefShader, FlatPaintShowsItsOwnColourAndSlopesTowardTheLightAreBrighter) {
    Material material(probeFile("relief_probe.frag", ReliefShader));
    Texture target({3, 2}, {.format = Format::Rgba32F});
    // Grazing lights, as the canvas has them; a light from straight ahead rightly puts a highlight on flat gloss.
    const Vec3 lights[] = {{-0.6f, 0.6f, 0.5f}, {-0.8f, 0.5f, 0.2f}, {0.7f, 0.4f, 0.35f}};
    const Vec4 paints[] = {{0.8f, 0.3f, 0.2f, 0}, {0.96f, 0.95f, 0.92f, 0}, {0.85f, 0.7f, 0.3f, 1}};
    for (const Vec3& light : lights)
        for (const Vec4& paint : paints) {
            material.set("lightDirection", Vec4(light, 0));
            material.set("paint", paint);
            gpu::pass(material, {&target});
            const std::vector<Vec4> values = target.readFloats();
            for (const int row : {0, 1}) {
                const Vec3 flat(values[size_t(row) * 3]), toward(values[size_t(row) * 3 + 1]),
                    away(values[size_t(row) * 3 + 2]);
                EXPECT_LT(glm::length(flat - Vec3(paint)) * 255, 10) << light.x << " " << paint.a << " " << row;
                EXPECT_GT(toward.r + toward.g, flat.r + flat.g) << light.x << " " << paint.a << " " << row;
                EXPECT_LT(away.r + away.g, flat.r + flat.g) << light.x << " " << paint.a << " " << row;
            }
        }
    EXPECT_EQ(gpu::errorCount(), 0);
}

}  // namespace
}  // namespace vt::paint
