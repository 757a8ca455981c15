#pragma once

#include "platform/scene/camera.h"

namespace vt {

/// Makes every scene and object template known to the current runtime.
void defineScenes();

void buildProbeScene();
/// The painting scene: the canvas "map", its controller "buffer", the light and the camera.
void buildPaintingScene();
void buildLabScene();

/// The orthographic camera of the flat scenes, ten units high.
Camera& createMainCamera(Color background);

}  // namespace vt
