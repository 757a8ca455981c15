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

}  // namespace

const std::vector<Asset>& assets() {
    static const std::vector<Asset> all = [] {
        std::vector<Asset> list = {
            {"color_blend.png", bakeBlendTable},
            {"ground/canvas_relief.png", [] { return reliefBitmap(canvas(), CanvasDepth); }},
            {"ground/canvas_color.png", [] { return groundColor(canvas(), CanvasWhite, 103); }},
            {"ground/paper_relief.png", [] { return reliefBitmap(paper(), PaperDepth); }},
            {"ground/paper_color.png", [] { return groundColor(paper(), PaperWhite, 203); }},
            {"grain/bristle_streaks.png", [] { return greyBitmap(bristleStreaks(GrainSide, 301, 7)); }},
            {"grain/bristle_streaks_fine.png", [] { return greyBitmap(bristleStreaks(GrainSide, 302, 3.5f)); }},
            {"grain/canvas_tooth.png", [] { return greyBitmap(canvasHeight(GrainSide, 303, {.threads = 24})); }},
            {"grain/paper_tooth.png", [] { return greyBitmap(paperHeight(GrainSide, 304, 18)); }},
            {"grain/noise_fine.png", [] { return greyBitmap(isotropicNoise(GrainSide, 305, 5)); }},
            {"grain/noise_coarse.png", [] { return greyBitmap(isotropicNoise(GrainSide, 306, 24)); }},
        };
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
