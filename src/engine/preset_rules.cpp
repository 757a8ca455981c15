/*
 * Decides which preset paths may be written and where their side files lie, and turns stroke files
 * into records and preview points. A refused path yields false or an empty string, which callers
 * must check before building a file name. Stroke files are plain runs of 12-byte records, three
 * integers each.
 */
#include "engine/preset_rules.h"

#include "platform/core/files.h"

namespace vt::presets {
namespace {

/// A name that is a plain file name: no folders, no parent steps, nothing hidden.
bool plainName(std::string_view name) {
    return !name.empty() && name.find_first_of("/\\:") == std::string_view::npos && name.front() != '.';
}

// Reads the lowest byte first, so 01 02 00 00 gives 513. The caller must ensure four bytes from
// `at`.
int32_t readInt(ByteView bytes, size_t at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | uint32_t(bytes[at + i]);
    return int32_t(value);
}

void writeInt(Bytes& into, int32_t value) {
    // Shifting the unsigned value keeps negative numbers' bits intact for readInt.
    for (int i = 0; i < 4; ++i) into.push_back(uint8_t(uint32_t(value) >> (8 * i)));
}

}  // namespace

std::string userFolder(const std::string& persistentFolder) { return persistentFolder + "/draw"; }

std::string builtInThumbnailFolder(const std::string& cacheFolder) { return cacheFolder + "/draw"; }

bool isWritablePreset(const std::string& path, const std::string& persistentFolder) {
    // Tested before normalizing, which could otherwise resolve the parent steps out of sight.
    if (!path.ends_with(".json") || path.find("..") != std::string::npos) return false;
    const std::string folder = files::normalized(userFolder(persistentFolder));
    const std::string normal = files::normalized(path);
    // The parent must equal the folder exactly, so presets in subfolders are refused.
    if (files::folderOf(normal) != folder) return false;
    const std::string name = normal.substr(folder.size() + 1);
    // The five characters are ".json"; something must precede them.
    return name.size() > 5 && plainName(name);
}

std::string sideFileBase(const std::string& preset, const std::string& persistentFolder,
                         const std::string& cacheFolder) {
    if (preset.starts_with(DataPrefix)) {
        const std::string name = preset.substr(DataPrefix.size());
        return plainName(name) && name.find("..") == std::string::npos
                   ? builtInThumbnailFolder(cacheFolder) + "/" + name
                   : "";
    }
    if (!isWritablePreset(preset, persistentFolder)) return "";
    return preset.substr(0, preset.size() - 5);
}

std::vector<SampleRecord> parseSampleStroke(ByteView bytes) {
    std::vector<SampleRecord> records;
    // An incomplete tail is ignored: 30 bytes give two records.
    for (size_t at = 0; at + 12 <= bytes.size(); at += 12)
        records.push_back({readInt(bytes, at), readInt(bytes, at + 4), readInt(bytes, at + 8)});
    return records;
}

Bytes encodeSampleStroke(const std::vector<SampleRecord>& records) {
    Bytes bytes;
    for (const SampleRecord& record : records) {
        writeInt(bytes, record.x);
        writeInt(bytes, record.y);
        writeInt(bytes, record.p);
    }
    return bytes;
}

std::vector<PreviewPoint> previewStroke(const std::vector<SampleRecord>& records, Vec2 canvas) {
    // The extent leaves out the first record, as the stroke files have always been read.
    int w = 0, h = 0;
    for (size_t i = 1; i < records.size(); ++i) {
        w = std::max(w, records[i].x);
        h = std::max(h, records[i].y);
    }
    // At least 1, so an empty or flat stroke does not divide by zero.
    const float across = float(std::max(w, 1)), up = float(std::max(h, 1));
    std::vector<PreviewPoint> points;
    const size_t count = records.size();
    for (size_t i = 0; i < count; i += 3) {
        const SampleRecord& record = records[i];
        const float u = float(record.x) / across;
        float pressure = 1;
        // Pressure rises over the first 26 percent of the width and falls over the last. After the
        // factor 1.5 it runs from 0.3 at u = 0 to 1.5 in the middle and back to 0.3 at u = 1.
        if (u <= 0.26f) pressure = 0.2f + 0.8f * u / 0.26f;
        if (u >= 0.74f) pressure = 0.2f + 0.8f * (1 - u) / 0.26f;
        pressure = std::clamp(pressure * 1.5f, 0.01f, 1.5f);
        const Vec2 at{0.1f * canvas.x + float(record.x) * (0.65f * canvas.x / across),
                      0.4f * canvas.y + float(record.y) * (0.2f * canvas.y / up)};
        // Seven records give points from 0, 3 and 6, marked 1, 6 and 5.
        const int what = i == 0 ? 1 : i + 3 < count ? 6 : 5;
        points.push_back({at, pressure, what});
    }
    return points;
}

}  // namespace vt::presets
