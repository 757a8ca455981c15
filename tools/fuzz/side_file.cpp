// The watercolor side file and its single-state reader.
#include "watercolor/side_file.h"
#include "fuzz/fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vt;
    try {
        const auto entries = decodeWatercolorParticleFile(fuzz::bytes(data, size));
        for (const WatercolorFileEntry& entry : entries)
            ResizeWatercolorParticleState(entry.records, entry.width, entry.height, 7, 5);
        encodeWatercolorParticleFile(entries);
    } catch (const std::runtime_error&) {  // not a side file, or one cut short
    }
    try {
        ReadWatercolorParticleState(fuzz::bytes(data, size));
    } catch (const WatercolorFileError&) {
    }
    return 0;
}
