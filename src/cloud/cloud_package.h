// The brush cloud package: a zip of a preset's ".json", its ".png" thumbnail and, when there is one, its
// "Info.bytes" height preview, each named after the preset.
#pragma once

#include <functional>
#include <string>

#include "platform/core/bytes.h"

namespace vt::cloud {

/// Packs the preset file and its thumbnail, and the height preview beside them when it exists. Read failures throw.
Bytes BuildBrushCloudPackage(const std::string& brushJsonPath, const std::string& previewPath);

/// Says whether a text is a brush record; throws with the parser's message when it does not parse.
using BrushRecordCheck = std::function<bool(std::string_view json)>;

/// Unpacks a downloaded package into "cloud_<id>.json", ".png" and "Info.bytes" in `drawFolder` and returns the
/// JSON's path. Entry names are only classified, never used as paths. Throws cloud::Error or the parser's failure;
/// nothing is written unless the package is sound.
std::string InstallCloudBrushPackage(const std::string& packagePath, const std::string& brushId,
                                     const std::string& drawFolder, const BrushRecordCheck& isBrushRecord);

}  // namespace vt::cloud
