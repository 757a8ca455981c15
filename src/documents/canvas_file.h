// The canvas file: one painting, with every layer's colour, height and paper information.
//
// Layout, all numbers little-endian:
//   header, 4,048 bytes: int32 width, height, canvas type, paper type, plain flag (1: no block enciphered),
//     layer count, reserved; float smoothness, metal, relief scale, grain scale, paper scale; 4,000 reserved bytes
//   composite colour image: int32 width, height, pixel block (never enciphered)
//   composite height image: int32 width, height, pixel block
//   per layer, bottom of the stack first: 4,020 fixed bytes (two reserved int32, smoothness, metal, a reserved float,
//     4,000 reserved bytes), then the pixel blocks of its colour, height and paper-information images
// A pixel block is an int64 byte count and that many bytes: 8-bit RGBA rows from the bottom up, or, when the plain flag
// is 0, that byte string enciphered whole (AES-256, ECB, PKCS7). The cipher key is part of the format, not a secret.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include "platform/core/bitmap.h"

namespace vt {

/// The paper look stored in a canvas file's header.
struct CanvasPaperLook {
    float smoothness = 0;
    float metal = 0;
    float reliefScale = 0;
    float grainScale = 0;
    float paperScale = 1;

    bool operator==(const CanvasPaperLook&) const = default;
};

/// One layer's images, each of the canvas size.
struct CanvasFileLayer {
    Bitmap colour, height, info;

    bool operator==(const CanvasFileLayer&) const = default;
};

/// A whole canvas file in memory.
struct CanvasFile {
    int width = 0, height = 0;
    int canvasType = 0;
    int paperType = 0;
    /// Autosaves are plain; manual saves encipher every block after the composite colour image.
    bool plain = false;
    CanvasPaperLook look;
    Bitmap compositeColour, compositeHeight;
    std::vector<CanvasFileLayer> layers;

    bool operator==(const CanvasFile&) const = default;
};

/// The gallery's view of a canvas file: its two composite images.
struct CanvasPreview {
    Bitmap colour, height;
};

/// A file that is damaged, foreign or too large. The message says which, for the status line.
class CanvasFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace canvas_file {

inline constexpr size_t HeaderBytes = 4048;
inline constexpr size_t LayerFixedBytes = 4020;
/// No canvas side is larger on any device.
inline constexpr int MaxSide = 8192;

/// Writes the file in order to `sink`, a block at a time, so that no second copy of the whole file is held.
void write(const CanvasFile& canvas, std::string_view key, const std::function<void(ByteView)>& sink);
Bytes write(const CanvasFile& canvas, std::string_view key);

/// Reads and checks a whole file. Every size, count and length is checked against the file, and every block
/// deciphered, before it returns; anything wrong throws CanvasFileError.
CanvasFile read(ByteView file, std::string_view key);

/// Reads only the two composite images of the file at `path`. Throws CanvasFileError.
CanvasPreview readPreview(const std::string& path, std::string_view key);

}  // namespace canvas_file
}  // namespace vt
