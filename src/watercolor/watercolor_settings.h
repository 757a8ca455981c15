// A scene's settings for the watercolor process: the program to run and whether the paper preview shows. The
// switch itself is changed only by the commands while the application runs.
#pragma once

#include "engine/buffer_temp.h"

namespace vt {

class WatercolorProcessSettings : public Component {
public:
    Ref<bufferTemp> target;
    bool findTargetAutomatically = true;
    ComputeShaderPtr processShader;
    bool applyShaderWhenAssigned = true;
    bool enableAdvancedWatercolorProcess = false;  ///< applied only outside a running application
    bool showPaperMapOnScreen = false;

    void onEnable() override { resolveAndApply(); }
    void onStart() override { resolveAndApply(); }
    /// The controller it serves: the given one, else the one on its object, else the first in the scene.
    bufferTemp* resolve();
    void apply();

private:
    void resolveAndApply() {
        resolve();
        apply();
    }
};

}  // namespace vt
