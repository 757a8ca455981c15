// Puts the watercolor process, the relief renderer and the side file on the controller's object.
#pragma once

#include <functional>
#include <string>

#include "engine/buffer_temp.h"

namespace vt {

using SideFileHook = std::function<void(const std::string& canvasPath)>;

/// `saveSideFile` and `loadSideFile` are the canvas documents' hooks, run after a canvas file is written or read.
void attachWatercolor(SceneObject& controllerObject, bufferTemp& controller, SideFileHook& saveSideFile,
                      SideFileHook& loadSideFile);

}  // namespace vt
