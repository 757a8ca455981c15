// The settings file, read and brought into range as the start-up does.
#include "engine/settings.h"
#include "fuzz/fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vt;
    fuzz::asFile("systemInfo.json", data, size);
    if (std::optional<SysInfo> settings = SettingsFile(fuzz::scratch()).read()) {
        settings->sanitize();
        settings->reset(1);
        settings->sanitize();
    }
    return 0;
}
