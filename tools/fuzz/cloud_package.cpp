// A downloaded brush package, unpacked into a draw folder as the cloud client does.
#include "cloud/cloud_package.h"
#include "engine/brush_record.h"
#include "fuzz/fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vt;
    const std::string package = fuzz::asFile("package.zip", data, size);
    const std::string draw = fuzz::scratch() + "/draw";
    files::createFolder(draw);
    try {
        cloud::InstallCloudBrushPackage(package, "fuzz", draw, [](std::string_view text) {
            json::parse<data_info>(text);
            return true;
        });
    } catch (const std::exception&) {
    }
    return 0;
}
