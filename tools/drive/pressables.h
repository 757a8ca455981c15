#pragma once

#include <string>
#include <vector>

#include "platform/runtime.h"

namespace vt {

/// A visible control that takes presses, where it is shown: pixels from the top left, as in a screenshot.
struct Pressable {
    std::string name;
    Rect area;
    SceneObject* object;
};

/// Controls of the retained interface, then objects with colliders on the interface layer, as they are shown now.
std::vector<Pressable> pressables();
/// Says why a press at the centre would not reach it (covered, off screen), or nothing.
std::optional<std::string> obstacleTo(const Pressable& target);

}  // namespace vt
