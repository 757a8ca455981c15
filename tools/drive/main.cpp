#include <iostream>
#include <iterator>

#include "app/options.h"
#include "drive/driver.h"
#include "platform/core/files.h"
#include "platform/core/text.h"

namespace {

using namespace vt;

template <class T>
T choice(const std::string& value, const std::map<std::string, T>& choices) {
    if (!choices.contains(value)) throw std::runtime_error("unknown value " + value);
    return choices.at(value);
}

}  // namespace

int main(int argc, char** argv) {
    return runProgram("veltrassin-drive", [&] {
        DriverOptions driven;
        Options::Extras extras;
        extras["--dpi"] = [&](const std::string& value) {
            driven.screen.dpi = parseFloat(value).value_or(0);
            if (!(driven.screen.dpi > 0)) throw std::runtime_error("--dpi takes a positive number");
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
        const std::string script =
            source == "-" ? std::string(std::istreambuf_iterator<char>(std::cin), {}) : files::readText(source);
        driven.dataFolder = options.dataFolder;
        driven.scene = options.scene;
        driven.screen.width = options.size.x;
        driven.screen.height = options.size.y;
        Driver(driven, std::cout).run(script);
    });
}
