// The watercolor side file and its single-state reader.
#include "watercolor/side_file.h"
#include "fuzz/fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vt;
    try {
        const auto entries = decodeWatercolorParticleFile(fuzz::bytes(data, size));
        // Bounded by what the file really holds: an entry header or a record per 16 bytes.
        size_t records = 0;
        for (const WatercolorFileEntry& entry : entries) records += entry.records.size();
        if ((entries.size() + records) * 16 > size) __builtin_trap();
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
