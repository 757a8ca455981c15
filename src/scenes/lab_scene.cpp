#include "lab/oil/oil_paint_debug_bootstrap.h"
#include "platform/core/files.h"
#include "platform/runtime.h"
#include "scenes/scenes.h"

namespace vt {
namespace {

/// The painting engine's colour blend table, so that the laboratory's paint mixes as the canvas's does.
TexturePtr colorBlendTable() {
    try {
        const Bitmap table = Bitmap::decode(files::read(files::shareFolder() + "/baked/color_blend.png"));
        return makeTexture(table, {.wrap = Wrap::Clamp, .filter = Filter::Linear});
    } catch (const std::exception& failure) {
        logWarning("the colour blend table could not be read, so the laboratory mixes by its own bands: {}",
                   failure.what());
        return nullptr;
    }
}

}  // namespace

// The oil-paint laboratory: one object with the simulation and its bench, which builds everything else.
void buildLabScene() {
    SceneObject& lab = scene().create("Oil Paint Lab");
    lab.add<OilPaintFluidController>().colorBlendLut = colorBlendTable();
    lab.add<OilPaintDebugBootstrap>(std::make_shared<ComputeShader>("lab/oil"));
}

}  // namespace vt
