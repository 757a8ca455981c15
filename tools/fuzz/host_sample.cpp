// Pointer samples from the host, one JSON text per line, sent to the painting scene as the host activity does.
// The application starts once, off screen, and every input plays into the same painting.
#include <sstream>

#include "drive/driver.h"
#include "fuzz/fuzz.h"

namespace {

vt::Driver& driver() {
    static std::ostringstream output;
    static vt::Driver driver(
        [] {
            vt::DriverOptions options;
            options.dataFolder = vt::fuzz::scratch() + "/data";
            options.screen.width = 320;
            options.screen.height = 240;
            return options;
        }(),
        output);
    return driver;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    driver();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vt;
    std::istringstream lines(fuzz::text(data, size));
    std::string line;
    for (int count = 0; count < 16 && std::getline(lines, line); ++count) {
        if (!scene().sendMessage("buffer", "addPoint", line)) __builtin_trap();
        driver().frames(1);
    }
    return 0;
}
