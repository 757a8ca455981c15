#include "bake/paint/assets.h"

#include "bake/paint/blend_table.h"
#include "bake/paint/grounds.h"
#include "bake/paint/tips.h"
#include "platform/core/files.h"

namespace vt::paint {
namespace {

/// Primed canvas and watercolour paper: warm whites, the paper a little lighter and yellower.
constexpr Vec3 CanvasWhite{0.965f, 0.950f, 0.915f}, PaperWhite{0.985f, 0.972f, 0.935f};
/// How many texels a height of 1 stands above 0 in the normals: the weave is deeper than the paper's tooth.
constexpr float CanvasDepth = 9, PaperDepth = 4.5f;
constexpr int GroundSide = 1024, GrainSide = 512;

/// The ground fields are costly and each is needed twice.
const Field& canvas() {
    static const Field field = canvasHeight(GroundSide, 101);
    return field;
}
const Field& paper() {
    static const Field field = paperHeight(GroundSide, 202);
    return field;
}

Field isotropicNoise(int side, uint32_t seed, float period) {
    return bandNoise(IVec2(side), seed, period, 1.2f).apply([](float v) { return clamp01(0.5f + 0.18f * v); });
}

float smoothstep(float edge0, float edge1, float x) {
    const float t = clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

/// A natural sponge pressed on: a web of paint around round pores of many sizes.
Field spongeGrain(int side, uint32_t seed) {
    const Field coarse = bandNoise(IVec2(side), seed, 40, 0.9f), fine = bandNoise(IVec2(side), seed + 1, 12, 0.8f);
    Field web{IVec2(side)};
    for (size_t k = 0; k < web.values.size(); ++k) {
        const float v = 0.45f * coarse.values[k] + 0.8f * fine.values[k];
        web.values[k] = smoothstep(-0.55f, 0.35f, v);
    }
    return blurred(web, 1).rescale();
}

/// Spatter: drops of every size flicked from a loaded brush, most of them small, a few large with a rim.
Field spatterGrain(int side, uint32_t seed) {
    Dice dice(seed);
    Field drops{IVec2(side)};
    const int count = side * side / 90;
    for (int n = 0; n < count; ++n) {
        const Vec2 centre(dice.uniform(0, float(side)), dice.uniform(0, float(side)));
        const float u = dice.uniform();
        const float radius = 1.2f + 7 * u * u * u * u;
        const int reach = int(radius * 1.6f) + 2;
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx) {
                const int x = int(centre.x) + dx, y = int(centre.y) + dy;
                const float r = glm::length(Vec2(float(x) + 0.5f, float(y) + 0.5f) - centre) / radius;
                const float drop = 1 - smoothstep(0.8f, 1.1f, r);
                float& at = drops.at((x % side + side) % side, (y % side + side) % side);
                at = std::max(at, drop * (0.75f + 0.25f * smoothstep(0.5f, 0.95f, r)));
            }
    }
    return blurred(drops, 0.9f).apply(clamp01);
}

/// Chalk or pastel dragged over rough paper: only the tooth's crowns take it, with sharp breaks into the hollows.
Field chalkGrain(int side, uint32_t seed) {
    const Field tooth = paperHeight(side, seed, 10);
    const Field streaks = bristleStreaks(side, seed + 7, 5);
    Field chalk{IVec2(side)};
    for (size_t k = 0; k < chalk.values.size(); ++k)
        chalk.values[k] = smoothstep(0.35f, 0.7f, tooth.values[k] + 0.25f * (streaks.values[k] - 0.5f));
    return blurred(chalk, 0.8f).apply(clamp01);
}

}  // namespace

const std::vector<Grain>& grains() {
    static const std::vector<Grain> all = {
        {"paper_tooth", [] { return paperHeight(GrainSide, 304, 18); }},
        {"canvas_tooth", [] { return canvasHeight(GrainSide, 303, {.threads = 24}); }},
        {"bristle_drag", [] { return bristleStreaks(GrainSide, 301, 7); }},
        {"bristle_drag_fine", [] { return bristleStreaks(GrainSide, 302, 3.5f); }},
        {"sponge", [] { return spongeGrain(GrainSide, 307); }},
        {"spatter", [] { return spatterGrain(GrainSide, 308); }},
        {"chalk", [] { return chalkGrain(GrainSide, 309); }},
        {"noise_fine", [] { return isotropicNoise(GrainSide, 305, 5); }},
        {"noise_coarse", [] { return isotropicNoise(GrainSide, 306, 24); }},
    };
    return all;
}

namespace {}  // namespace

const std::vector<Asset>& assets() {
    static const std::vector<Asset> all = [] {
        std::vector<Asset> list = {
            {"color_blend.png", bakeBlendTable},
            {"ground/canvas_relief.png", [] { return reliefBitmap(canvas(), CanvasDepth); }},
            {"ground/canvas_color.png", [] { return groundColor(canvas(), CanvasWhite, 103); }},
            {"ground/paper_relief.png", [] { return reliefBitmap(paper(), PaperDepth); }},
            {"ground/paper_color.png", [] { return groundColor(paper(), PaperWhite, 203); }},
        };
        for (const Grain& grain : grains())
            list.push_back(
                {"resources/grain/" + grain.name + ".png", [make = grain.make] { return greyBitmap(make()); }});
        uint32_t seed = 400;
        for (const TipKind& kind : tipKinds())
            list.push_back({"shape/" + kind.name + ".png", [kind, s = ++seed] { return kind.make(TipSize, s); }});
        return list;
    }();
    return all;
}

void writeAssets(const std::string& folder) {
    for (const Asset& asset : assets()) {
        const std::string path = folder + "/" + asset.path;
        files::createFolder(files::folderOf(path));
        files::write(path, asset.make().encodePng());
    }
}

}  // namespace vt::paint
