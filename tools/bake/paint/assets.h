// The baked files by name, and where they go.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "bake/paint/field.h"
#include "platform/core/bitmap.h"

namespace vt::paint {

/// One baked picture: its path under baked/ and how to make it.
struct Asset {
    std::string path;
    std::function<Bitmap()> make;
};
const std::vector<Asset>& assets();

/// The grains and paint textures a brush can choose, in the order the choosers step through them; they are
/// baked into the resource folder "grain".
struct Grain {
    std::string name;
    std::function<Field()> make;
};
const std::vector<Grain>& grains();

/// Makes every asset and writes it under `folder`, creating the subfolders.
void writeAssets(const std::string& folder);

}  // namespace vt::paint
