// Parts that the painting scene and the widget test scene build alike.
#pragma once

#include <string>

#include "platform/ui/controls.h"
#include "widgets/ui_pos.h"

namespace vt {

/// Where a panel docks on each axis, and where in that dock it sits.
ui_pos& dock(ui_pos& panel, DockMode x, float cx, DockMode y, float cy, Vec2 hint = {0, 0});

}  // namespace vt
