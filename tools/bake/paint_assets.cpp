// Bakes the assets that make paint look like paint: the colour blend table, brush tips, grains and grounds.
// Seeded, so every build writes the same files.
//
// Usage: veltrassin-bake-paint BAKED_FOLDER     writes every file under the folder (see docs/paint.md)
//        veltrassin-bake-paint --glsl           prints the pigment constants that shaders/include/pigment.glsl holds
#include <cstdio>
#include <string_view>

#include "bake/paint/assets.h"
#include "bake/paint/pigment.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: veltrassin-bake-paint BAKED_FOLDER | --glsl\n", stderr);
        return 2;
    }
    if (std::string_view(argv[1]) == "--glsl") {
        std::fputs(vt::paint::glslConstants().c_str(), stdout);
        return 0;
    }
    try {
        vt::paint::writeAssets(argv[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "veltrassin-bake-paint: %s\n", error.what());
        return 1;
    }
    return 0;
}
