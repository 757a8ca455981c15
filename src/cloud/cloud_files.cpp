/*
 * Keeps the local records that tell a sync which brushes are already installed. A state file per
 * brush holds its id, version, hash and preset path; saving writes it, loading reads it back, and
 * IsCloudBrushCurrent compares it with the service's entry. Trouble with a state file is logged
 * and treated as no state, which at worst costs another download.
 */
#include "cloud/cloud_files.h"

#include <algorithm>

#include "platform/core/crypto.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/text.h"

namespace vt::cloud {

std::string GetBrushCloudIdPreferenceKey(const std::string& brushPath) {
    // Folding makes "C:\Draw\Ink.json" and "c:/draw/ink.json" share one key. Changing any step
    // here would lose the ids already stored.
    std::string folded = trimmed(brushPath).empty() ? "unsaved" : lowerCase(brushPath);
    std::ranges::replace(folded, '\\', '/');
    std::string digest = sha256(asBytes(folded)).substr(0, 24);
    std::ranges::transform(digest, digest.begin(),
                           [](char c) { return c >= 'a' && c <= 'f' ? char(c - 'a' + 'A') : c; });
    return "Veltrassin.CloudId." + digest;
}

std::string SanitizeCloudBrushFileName(const std::string& value) {
    if (trimmed(value).empty()) return UnknownId;
    return replaceUnlessLetterOrDigit(value, "_-", '_');
}

void WriteFileAtomically(const std::string& path, ByteView bytes) { files::write(path, bytes); }

void DeleteFileQuietly(const std::string& path) {
    if (trimmed(path).empty() || !files::exists(path)) return;
    try {
        files::remove(path);
    } catch (const std::exception& failure) {
        logWarning("Delete temporary cloud brush file failed: {}", failure.what());
    }
}

std::string ComputeFileSha256(const std::string& path) { return sha256(files::read(path)); }

std::string GetCloudBrushLocalStatePath(const std::string& persistentFolder, const std::string& brushId) {
    return persistentFolder + "/draw/.cloud/" + SanitizeCloudBrushFileName(brushId) + ".json";
}

void SaveCloudBrushLocalState(const std::string& persistentFolder, const BrushCloudInfo& brush,
                              const std::string& localJsonPath) {
    if (trimmed(brush.brush_id).empty() || trimmed(localJsonPath).empty()) return;
    try {
        const std::string path = GetCloudBrushLocalStatePath(persistentFolder, brush.brush_id);
        files::createFolder(files::folderOf(path));
        // The path is made absolute so that it still holds when the program starts in another
        // working folder.
        const BrushCloudLocalState state{brush.brush_id, brush.version, brush.sha256,
                                         files::normalized(files::absolute(localJsonPath))};
        WriteFileAtomically(path, asBytes(json::stringify(state, json::Style::Indented)));
    } catch (const std::exception& failure) {
        logWarning("Save cloud brush local state failed: {}", failure.what());
    }
}

std::optional<BrushCloudLocalState> LoadCloudBrushLocalState(const std::string& persistentFolder,
                                                             const std::string& brushId) {
    const std::string path = GetCloudBrushLocalStatePath(persistentFolder, brushId);
    if (!files::exists(path)) return std::nullopt;
    try {
        return json::parse<BrushCloudLocalState>(files::readText(path));
    } catch (const std::exception& failure) {
        logWarning("Load cloud brush local state failed: {}", failure.what());
        // A damaged file counts as not installed, so the brush is downloaded again and the file
        // rewritten.
        return std::nullopt;
    }
}

bool IsValidCloudBrushInfo(const BrushCloudInfo& brush) {
    // A size of 0 is accepted and means the service gave none; the download then checks only the
    // limit and the hash.
    return !trimmed(brush.brush_id).empty() && !trimmed(brush.sha256).empty() && !trimmed(brush.download_url).empty() &&
           brush.package_size >= 0 && brush.package_size <= MaxPackageBytes;
}

bool IsCloudBrushCurrent(const BrushCloudInfo& brush, const std::optional<BrushCloudLocalState>& state) {
    // The id is compared because "a/b" and "a_b" share one state file after sanitizing. The preset
    // and its thumbnail must both still exist, so deleting either one brings the brush back at the
    // next sync.
    return state && state->brush_id == brush.brush_id && state->version == brush.version &&
           lowerCase(state->sha256) == lowerCase(brush.sha256) && !trimmed(state->local_json_path).empty() &&
           files::exists(state->local_json_path) && files::exists(files::withEnding(state->local_json_path, ".png"));
}

}  // namespace vt::cloud
