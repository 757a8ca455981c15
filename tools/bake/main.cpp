// Build-time generators. "cipher KEY IN OUT" enciphers a file as the material bundle is stored; "tips FOLDER"
// draws the brush tips.
#include <cstdio>

#include "bake/tips.h"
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
        std::fprintf(stderr, "usage: veltrassin-bake cipher KEY IN OUT | tips FOLDER\n");
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "veltrassin-bake: %s\n", failure.what());
    }
    return 1;
}
