#include "lab/oil/oil_paint_debug_bootstrap.h"
#include "platform/runtime.h"
#include "scenes/scenes.h"

namespace vt {

// The oil-paint laboratory: one object with the simulation and its bench, which builds everything else.
void buildLabScene() {
    SceneObject& lab = scene().create("Oil Paint Lab");
    lab.add<OilPaintFluidController>();
    lab.add<OilPaintDebugBootstrap>(std::make_shared<ComputeShader>("lab/oil"));
}

}  // namespace vt
