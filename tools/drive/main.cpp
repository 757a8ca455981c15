/*
 * Turns the command line into DriverOptions, reads the script and runs it in a Driver that prints
 * to standard output. The handlers for the extra options write into locals of the enclosing lambda
 * while Options::parse runs, and the common options are copied over afterwards. The safe area is
 * converted last, because it needs the final screen height. Bad values are reported by throwing.
 */
#include <cstdio>
#include <iostream>
#include <iterator>

#include "app/options.h"
#include "drive/driver.h"
#include "platform/core/files.h"
#include "platform/core/text.h"

namespace {

using namespace vt;

// Callers name T themselves, because it cannot be deduced from a braced list.
template <class T>
T choice(const std::string& value, const std::map<std::string, T>& choices) {
    if (!choices.contains(value)) throw std::runtime_error("unknown value " + value);
    return choices.at(value);
}

}  // namespace

int main(int argc, char** argv) {
    return runProgram("veltrassin-drive", [&] {
        DriverOptions driven;
        std::optional<Rect> safeArea;
        Options::Extras extras;
        extras["--dpi"] = [&](const std::string& value) {
            // Text that does not parse becomes 0, so the test below rejects it together with zero,
            // negative values and NaN.
            driven.screen.dpi = parseFloat(value).value_or(0);
            if (!(driven.screen.dpi > 0)) throw std::runtime_error("--dpi takes a positive number");
        };
        extras["--safe-area"] = [&](const std::string& value) {
            // Left, top, width, height in pixels from the top left, as positions are in scripts.
            float left = 0, top = 0, width = 0, height = 0;
            // sscanf returns how many numbers it read: "10,20,300" gives 3 and is refused.
            if (std::sscanf(value.c_str(), "%f,%f,%f,%f", &left, &top, &width, &height) != 4)
                throw std::runtime_error("--safe-area takes LEFT,TOP,WIDTH,HEIGHT");
            safeArea = Rect{left, top, width, height};
        };
        extras["--platform"] = [&](const std::string& value) {
            using enum PlatformKind;
            driven.platform = choice<PlatformKind>(
                value,
                {{"linux", Other}, {"windows", Windows}, {"macos", MacOs}, {"android", Android}, {"iphone", IPhone}});
        };
        extras["--language"] = [&](const std::string& value) {
            driven.language = choice<Language>(value, {{"en", Language::English}, {"zh", Language::SimplifiedChinese}});
        };
        const Options options = Options::parse({argv, argv + argc}, extras);
        if (options.operands.size() != 1) throw std::runtime_error("name one script, or - for standard input");

        const std::string& source = options.operands[0];
        // Standard input is read to its end before the Driver is built, so lines cannot be fed
        // interactively.
        const std::string script =
            source == "-" ? std::string(std::istreambuf_iterator<char>(std::cin), {}) : files::readText(source);
        driven.dataFolder = options.dataFolder;
        driven.scene = options.scene;
        driven.screen.width = options.size.x;
        driven.screen.height = options.size.y;
        // On a screen 600 high, an area with top 20 and height 500 ends at 520, so its bottom edge
        // lies at 80.
        if (safeArea) {
            // The screen's own rule: from the bottom left.
            driven.screen.reportedSafeArea =
                Rect{safeArea->x, driven.screen.height - safeArea->yMax(), safeArea->width, safeArea->height};
        }
        Driver(driven, std::cout).run(script);
    });
}
