/*
 * Packs a preset into a zip and unpacks a downloaded one into the draw folder. Installing first
 * gathers the wanted entries in memory, then checks them, and only then writes files, so a refused
 * package leaves the installed brush untouched.
 */
#include "cloud/cloud_package.h"

#include <optional>

#include "cloud/cloud_files.h"
#include "platform/core/archive.h"
#include "platform/core/files.h"
#include "platform/core/text.h"

namespace vt::cloud {
namespace {

std::string lastSegment(const std::string& name) {
    // Accepts both slashes, as zip tools differ: "presets\Ink.json" gives "Ink.json". A folder
    // entry such as "presets/" gives an empty name, which the installer skips.
    const size_t slash = name.find_last_of("/\\");
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

std::string extensionOf(const std::string& name) {
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? "" : lowerCase(name.substr(dot));
}

/// Unpacks one entry, refusing an empty or oversized one by what it claims and, while unpacking, by what it is.
Bytes ReadCloudBrushZipEntry(const ArchiveReader& archive, size_t index, size_t maxBytes) {
    const uint64_t declared = archive.declaredSize(index);
    if (declared == 0 || declared > maxBytes) throw Error(ZipEntryTooLarge);
    try {
        // The declared size may be false, so the limit is passed on to bound the real unpacking as
        // well.
        return archive.read(index, maxBytes);
    } catch (const std::runtime_error&) {
        throw Error(ZipEntryTooLarge);
    }
}

}  // namespace

Bytes BuildBrushCloudPackage(const std::string& brushJsonPath, const std::string& previewPath) {
    const std::string base = files::stem(brushJsonPath);
    // For "draw/Ink.json" this is "draw/InkInfo.bytes".
    const std::string heightPreview = files::folderOf(brushJsonPath) + "/" + base + "Info.bytes";
    std::vector<ArchiveEntry> entries{{base + ".json", files::read(brushJsonPath)},
                                      {base + ".png", files::read(previewPath)}};
    if (files::exists(heightPreview)) entries.push_back({base + "Info.bytes", files::read(heightPreview)});
    return writeArchive(entries);
}

std::string InstallCloudBrushPackage(const std::string& packagePath, const std::string& brushId,
                                     const std::string& drawFolder, const BrushRecordCheck& isBrushRecord) {
    const ArchiveReader archive(files::read(packagePath));
    std::optional<Bytes> brushJson, heightPreview, preview;
    for (size_t index = 0; index < archive.names().size(); ++index) {
        const std::string name = lastSegment(archive.names()[index]);
        if (name.empty() || archive.declaredSize(index) == 0) continue;
        const std::string extension = extensionOf(name);
        if (extension == ".json") {
            if (!brushJson) brushJson = ReadCloudBrushZipEntry(archive, index, MaxJsonEntryBytes);
        } else if (lowerCase(name).ends_with("info.bytes")) {
            if (!heightPreview) heightPreview = ReadCloudBrushZipEntry(archive, index, MaxOtherEntryBytes);
        } else if (extension == ".png") {
            // The first JSON and the first height preview win, but a later PNG replaces any
            // earlier image, while a JPEG counts only if no image was found yet: "a.jpg", "b.png",
            // "c.jpg" ends with "b.png".
            preview = ReadCloudBrushZipEntry(archive, index, MaxOtherEntryBytes);
        } else if ((extension == ".jpg" || extension == ".jpeg") && !preview) {
            preview = ReadCloudBrushZipEntry(archive, index, MaxOtherEntryBytes);
        }
    }
    if (!brushJson || brushJson->empty()) throw Error(BrushJsonMissing);
    if (!preview || preview->empty()) throw Error(BrushPreviewMissing);
    // Must stay ahead of the writes below; the check may also throw, with the same effect.
    if (!isBrushRecord(asText(*brushJson))) throw Error(BrushJsonInvalid);

    files::createFolder(drawFolder);
    // The file name comes from the sanitized id, not from the package: "a/b" gives "cloud_a_b".
    const std::string base = drawFolder + "/cloud_" + SanitizeCloudBrushFileName(brushId);
    WriteFileAtomically(base + ".json", *brushJson);
    WriteFileAtomically(base + ".png", *preview);
    if (heightPreview) {
        WriteFileAtomically(base + "Info.bytes", *heightPreview);
    } else {
        // Removes the height preview of an earlier install, which would otherwise be paired with
        // the new brush.
        DeleteFileQuietly(base + "Info.bytes");
    }
    return base + ".json";
}

}  // namespace vt::cloud
