// Build-time generators. "cipher KEY IN OUT" enciphers a file as the material bundle is stored; "tips FOLDER"
// draws the brush tips; "pointlist FILE" writes the sample stroke that brush thumbnails are painted with; "icon SVG
// SIDE PNG" draws the application icon as a picture for the desktop.
#include <cmath>
#include <cstdio>

#include "bake/tips.h"
#include "engine/preset_rules.h"
#include "platform/core/bitmap.h"
#include "platform/core/crypto.h"
#include "platform/core/files.h"

int main(int argc, char** argv) {
    using namespace vt;
    try {
        const std::vector<std::string> words(argv + 1, argv + argc);
        if (words.size() == 4 && words[0] == "cipher") {
            files::write(words[3], Encrypt(files::read(words[2]), words[1]));
            return 0;
        }
        if (words.size() == 2 && words[0] == "tips") {
            bakeTips(words[1]);
            return 0;
        }
        if (words.size() == 2 && words[0] == "pointlist") {
            // One slow wave from left to right, as a painter tries a brush: 91 samples, pressure in thousandths.
            std::vector<presets::SampleRecord> records;
            for (int i = 0; i <= 90; ++i) {
                const double t = i / 90.0;
                records.push_back({int(std::lround(1000 * t)), int(std::lround(150 + 110 * std::sin(6.2832 * t))),
                                   int(std::lround(1000 * std::sin(3.1416 * t)))});
            }
            files::write(words[1], presets::encodeSampleStroke(records));
            return 0;
        }
        if (words.size() == 4 && words[0] == "icon") {
            files::write(words[3], Bitmap::fromSvg(files::read(words[1]), std::stoi(words[2])).encodePng());
            return 0;
        }
        std::fprintf(stderr,
                     "usage: veltrassin-bake cipher KEY IN OUT | tips FOLDER | pointlist FILE | icon SVG SIDE PNG\n");
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "veltrassin-bake: %s\n", failure.what());
    }
    return 1;
}
