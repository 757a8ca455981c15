// The canvas file, whole from memory and as the gallery's preview from a file.
#include "documents/canvas_file.h"
#include "build_settings.h"
#include "fuzz/fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vt;
    try {
        const CanvasFile canvas = canvas_file::read(fuzz::bytes(data, size), build::CanvasKey);
        // What reads must write and read back the same.
        if (canvas_file::read(canvas_file::write(canvas, build::CanvasKey), build::CanvasKey) != canvas)
            __builtin_trap();
    } catch (const CanvasFileError&) {
    }
    try {
        canvas_file::readPreview(fuzz::asFile("fuzz.img", data, size), build::CanvasKey);
    } catch (const CanvasFileError&) {
    }
    return 0;
}
