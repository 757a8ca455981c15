// Where brush presets and their side files may be written, and the sample stroke that preview canvases paint.
// Plain functions of plain data, so the rules are tested without a canvas.
#pragma once

#include <string>
#include <vector>

#include "platform/core/bytes.h"
#include "platform/core/math.h"

namespace vt::presets {

/// Saved presets are "draw" + an index below this + ".json".
inline constexpr int MaxPresetFiles = 700;
inline constexpr std::string_view DataPrefix = "data:";

/// The folder of the user's presets (and of installed cloud brushes): the persistent data folder + "/draw".
std::string userFolder(const std::string& persistentFolder);
/// The folder of the thumbnails painted for the built-in presets, which the brush bundle cannot hold.
std::string builtInThumbnailFolder(const std::string& cacheFolder);

/// True when `path` is a preset file that may be written: a ".json" file directly inside the user's preset folder,
/// reached without "..". Any other path (a built-in preset, a canvas, a file elsewhere) is never written over.
bool isWritablePreset(const std::string& path, const std::string& persistentFolder);

/// The path of a preset's side files without their endings ("X.json" gives "X", so "X.png" and "XInfo.bytes"), or
/// empty when the preset's side files may not be written: user presets only inside the preset folder, built-in
/// presets ("data:NAME", NAME a plain file name) in the thumbnail folder.
std::string sideFileBase(const std::string& preset, const std::string& persistentFolder,
                         const std::string& cacheFolder);

/// The thumbnail a preset's list row shows: the side base + ".png", or empty.
inline std::string thumbnailOf(const std::string& preset, const std::string& persistentFolder,
                               const std::string& cacheFolder) {
    const std::string base = sideFileBase(preset, persistentFolder, cacheFolder);
    return base.empty() ? base : base + ".png";
}

/// One record of the sample stroke file: little-endian 32-bit x, y and pressure (read, not used).
struct SampleRecord {
    int x = 0, y = 0, p = 0;
};
std::vector<SampleRecord> parseSampleStroke(ByteView bytes);
Bytes encodeSampleStroke(const std::vector<SampleRecord>& records);

/// One point of the stroke a preview paints: canvas pixels, pressure, and its draw message code (1, 6 or 5).
struct PreviewPoint {
    Vec2 position;
    float pressure = 0;
    int what = 0;
};
/// Every third record laid over a canvas of `canvas` pixels: across from 10 % to 75 % of the width and from 40 % to
/// 60 % of the height, pressing harder over the first quarter and easing off over the last.
std::vector<PreviewPoint> previewStroke(const std::vector<SampleRecord>& records, Vec2 canvas);

}  // namespace vt::presets
