// A brush preset: its JSON record, the brush bundle that holds the built-in ones, and the preview's sample stroke.
#include "engine/brush_record.h"
#include "engine/preset_rules.h"
#include "fuzz/fuzz.h"
#include "platform/scene/asset_bundle.h"

namespace {

/// Reads a preset as the brush loader does; what reads must write and read back the same.
void readPreset(std::string_view text) {
    using namespace vt;
    try {
        data_info record = json::parse<data_info>(text);
        record.sanitize();
        const std::string stored = json::stringify(record);
        data_info again = json::parse<data_info>(stored);
        again.sanitize();
        if (json::stringify(again) != stored) __builtin_trap();
    } catch (const json::Error&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vt;
    readPreset(fuzz::text(data, size));
    try {
        const AssetBundlePtr bundle = AssetBundle::open(Bytes(data, data + size));
        for (const std::string& name : bundle->textNames()) {
            if (const std::optional<std::string> text = bundle->text(name)) readPreset(*text);
        }
    } catch (const std::runtime_error&) {
    }
    presets::previewStroke(presets::parseSampleStroke(fuzz::bytes(data, size)), {256, 256});
    return 0;
}
