// The cloud service's replies and the local install state kept beside a downloaded brush.
#include "cloud/cloud_files.h"
#include "fuzz/fuzz.h"

// Tries one input as a list reply, a single reply and a local state file. Each reply has its own
// try block, so a rejected list does not keep the others from running.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vt;
    const std::string text = fuzz::text(data, size);
    try {
        for (const BrushCloudInfo& brush : json::parse<BrushCloudListResponse>(text).brushes)
            cloud::IsValidCloudBrushInfo(brush);
    } catch (const json::Error&) {
    }
    // Declared outside the block: if parsing fails it keeps its defaults, and the comparison at
    // the end still runs.
    BrushCloudInfo submitted;
    try {
        submitted = json::parse<BrushCloudResponse>(text).brush;
        cloud::IsValidCloudBrushInfo(submitted);
    } catch (const json::Error&) {
    }
    const std::string statePath = cloud::GetCloudBrushLocalStatePath(fuzz::scratch(), "fuzz");
    files::createFolder(files::folderOf(statePath));
    files::write(statePath, fuzz::bytes(data, size));
    cloud::IsCloudBrushCurrent(submitted, cloud::LoadCloudBrushLocalState(fuzz::scratch(), "fuzz"));
    return 0;
}
