// Brush tips, drawn by rule and seeded, so every build makes the same pictures.
#pragma once

#include <string>

namespace vt {

/// Writes the tip pictures "NAME.png" into the folder: alpha is how much the tip covers.
void bakeTips(const std::string& folder);

}  // namespace vt
