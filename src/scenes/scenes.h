#pragma once

#include "platform/scene/camera.h"

namespace vt {

/// Makes every scene and object template known to the current runtime.
void defineScenes();

void buildProbeScene();
/// The painting scene: the canvas "map", its controller "buffer", the light and the camera.
void buildPaintingScene();
void buildLabScene();
/// "scene0": the presentation of the painting, loaded over the painting scene by the command "showScene".
void buildPresentationScene();

/// The orthographic camera of the flat scenes, ten units high.
Camera& createMainCamera(Color background);

}  // namespace vt
