/*
 * Checks the canvas file format from two sides: the writer against a separate reading of its
 * bytes, and the reader against what the writer produced. Sample canvases hold noise from fixed
 * seeds, so swapped or misplaced pictures do not compare equal. Damaged files are made by changing
 * single header numbers or cutting a good file, and all must end in CanvasFileError. The gallery
 * preview is tested through a real file, since it takes a path instead of bytes.
 */
#include "documents/canvas_file.h"

#include <gmock/gmock.h>
#include <openssl/evp.h>

#include <cmath>
#include <cstring>
#include <random>

#include "platform/core/files.h"

namespace vt {
namespace {

// Exactly 32 characters, the 256-bit key length that the cipher takes.
constexpr std::string_view Key = "0123456789abcdef0123456789abcdef";

Bitmap noise(IVec2 size, unsigned seed) {
    std::mt19937 random(seed);
    Bitmap image(size);
    // The four values in the braces are drawn from left to right, so a seed gives the same picture
    // on each run.
    for (Pixel& pixel : image.pixels)
        pixel = {uint8_t(random()), uint8_t(random()), uint8_t(random()), uint8_t(random())};
    return image;
}

CanvasFile sampleCanvas(IVec2 size, int layers, bool plain) {
    CanvasFile canvas;
    canvas.width = size.x;
    canvas.height = size.y;
    canvas.canvasType = 2;
    canvas.paperType = 1;
    canvas.plain = plain;
    canvas.look = {0.4f, 1.f, 0.05f, 0.7f, 1.5f};
    canvas.compositeColour = noise(size, 1);
    canvas.compositeHeight = noise(size, 2);
    // Seeds start at 10, 20 and 30, which keeps all pictures different for up to ten layers. An
    // eleventh would repeat seed 20, the height picture of the first.
    for (int index = 0; index < layers; ++index)
        canvas.layers.push_back({noise(size, 10 + index), noise(size, 20 + index), noise(size, 30 + index)});
    return canvas;
}

/// An independent reading of the layout, with the cipher straight from the library, to check the writer byte by byte.
struct RawFile {
    Bytes bytes;
    size_t at = 0;

    template <class T>
    T get() {
        // Copied out with memcpy because a value can lie at any offset, aligned or not.
        T value;
        EXPECT_LE(at + sizeof value, bytes.size());
        std::memcpy(&value, bytes.data() + at, sizeof value);
        at += sizeof value;
        return value;
    }
    Bytes block() {
        // A block is an 8-byte count followed by that many bytes.
        const auto count = get<int64_t>();
        Bytes content(bytes.begin() + at, bytes.begin() + at + count);
        at += count;
        return content;
    }
};

Bytes aesDecipher(const Bytes& cipher) {
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    // OpenSSL may need up to one extra 16-byte block of output space while it deciphers.
    Bytes plain(cipher.size() + 16);
    int body = 0, tail = 0;
    EVP_DecryptInit_ex(context, EVP_aes_256_ecb(), nullptr, reinterpret_cast<const uint8_t*>(Key.data()), nullptr);
    EVP_DecryptUpdate(context, plain.data(), &body, cipher.data(), int(cipher.size()));
    // The final call succeeds only if the padding is valid, so a wrong key or an unpadded block
    // shows here. It also strips the padding, hence the resize below.
    const bool padded = EVP_DecryptFinal_ex(context, plain.data() + body, &tail) == 1;
    EVP_CIPHER_CTX_free(context);
    EXPECT_TRUE(padded);
    plain.resize(body + tail);
    return plain;
}

Bytes pixelsOf(const Bitmap& image) {
    const ByteView view = bytesOf(image.pixels);
    return Bytes(view.begin(), view.end());
}

TEST(CanvasFile, ManualSavesEncipherEveryBlockButTheCompositeColourAndAutosavesNone) {
    for (const bool plain : {false, true}) {
        SCOPED_TRACE(plain ? "autosave" : "manual save");
        const CanvasFile canvas = sampleCanvas({100, 50}, 2, plain);
        RawFile raw{canvas_file::write(canvas, Key)};

        // The header holds seven integers and five floats, 48 bytes in all, and is followed by
        // 4000 more. That is why the first picture begins at 4048.
        EXPECT_EQ(raw.get<int32_t>(), 100);
        EXPECT_EQ(raw.get<int32_t>(), 50);
        EXPECT_EQ(raw.get<int32_t>(), 2);
        EXPECT_EQ(raw.get<int32_t>(), 1);
        EXPECT_EQ(raw.get<int32_t>(), plain ? 1 : 0);
        EXPECT_EQ(raw.get<int32_t>(), 2);
        EXPECT_EQ(raw.get<int32_t>(), 0);
        EXPECT_FLOAT_EQ(raw.get<float>(), 0.4f);
        EXPECT_FLOAT_EQ(raw.get<float>(), 1.f);
        EXPECT_FLOAT_EQ(raw.get<float>(), 0.05f);
        EXPECT_FLOAT_EQ(raw.get<float>(), 0.7f);
        EXPECT_FLOAT_EQ(raw.get<float>(), 1.5f);
        raw.at = 4048;

        const auto expectBlock = [&](const Bitmap& image, bool enciphered) {
            const Bytes stored = raw.block();
            // 100 x 50 pixels of 4 bytes make 20000, already a multiple of 16, so the padding adds
            // a whole block: 20016.
            EXPECT_EQ(stored.size(), enciphered ? 20016u : 20000u);
            EXPECT_EQ(enciphered ? aesDecipher(stored) : stored, pixelsOf(image));
        };
        for (const Bitmap* composite : {&canvas.compositeColour, &canvas.compositeHeight}) {
            EXPECT_EQ(raw.get<int32_t>(), 100);
            EXPECT_EQ(raw.get<int32_t>(), 50);
            expectBlock(*composite, composite == &canvas.compositeHeight && !plain);
        }
        for (const CanvasFileLayer& layer : canvas.layers) {
            EXPECT_EQ(raw.get<int32_t>(), 0);
            EXPECT_EQ(raw.get<int32_t>(), 0);
            EXPECT_FLOAT_EQ(raw.get<float>(), 0.4f);
            EXPECT_FLOAT_EQ(raw.get<float>(), 1.f);
            // Skips the rest of the layer header unchecked. With the 16 bytes read above it comes
            // to 4020 bytes per layer.
            raw.at += 4 + 4000;
            for (const Bitmap* image : {&layer.colour, &layer.height, &layer.info}) expectBlock(*image, !plain);
        }
        // The whole file is accounted for: nothing follows the last layer.
        EXPECT_EQ(raw.at, raw.bytes.size());
    }
}

TEST(CanvasFile, ReadsBackWhatItWrote) {
    for (const bool plain : {false, true}) {
        // 37 x 19 pixels make 2812 bytes, which is not a multiple of 16, so this covers partial
        // padding where the sizes above cover a full block.
        const CanvasFile canvas = sampleCanvas({37, 19}, 3, plain);
        EXPECT_EQ(canvas_file::read(canvas_file::write(canvas, Key), Key), canvas);
    }
}

// Takes the file by value, so the original stays good for other cases and calls can be nested.
Bytes withInt32(Bytes file, size_t offset, int32_t value) {
    std::memcpy(file.data() + offset, &value, sizeof value);
    return file;
}

TEST(CanvasFile, RefusesDamagedAndForeignFiles) {
    const Bytes manual = canvas_file::write(sampleCanvas({40, 30}, 2, false), Key);
    const Bytes autosave = canvas_file::write(sampleCanvas({40, 30}, 2, true), Key);
    const size_t firstBlock = 4048 + 8;  // the composite colour image's byte count
    Bytes nonFinite = autosave;
    const float nan = std::nanf("");
    // Offset 36 is past seven integers and two floats: the third of the look values.
    std::memcpy(nonFinite.data() + 36, &nan, sizeof nan);
    Bytes flipped = manual;
    flipped[manual.size() - 3] ^= 0x5a;  // inside the last block's padding

    // Offset 16 is the plain flag and 20 the layer count. The cut between layers removes 4020 + 3
    // * (8 + 4800) = 18444 bytes, exactly one layer, so only the count of 2 betrays it. The
    // negative block count sets both halves of the 64-bit number, giving -5.
    const struct {
        const char* name;
        Bytes file;
    } cases[] = {
        {"empty", {}},
        {"a picture file", {0x89, 'P', 'N', 'G', 13, 10, 26, 10}},
        {"cut in the header", Bytes(manual.begin(), manual.begin() + 2000)},
        {"cut in a block", Bytes(manual.begin(), manual.end() - 100)},
        {"cut between layers", Bytes(autosave.begin(), autosave.end() - (4020 + 3 * (8 + 4800)))},
        {"trailing bytes",
         [&] {
             Bytes file = autosave;
             file.push_back(0);
             return file;
         }()},
        {"zero width", withInt32(autosave, 0, 0)},
        {"absurd height", withInt32(autosave, 4, 1 << 30)},
        {"negative layer count", withInt32(autosave, 20, -1)},
        {"no layers", withInt32(autosave, 20, 0)},
        {"huge layer count", withInt32(autosave, 20, 1 << 30)},
        {"block count past the end", withInt32(autosave, firstBlock, 1 << 30)},
        {"block count negative", withInt32(withInt32(autosave, firstBlock, -5), firstBlock + 4, -1)},
        {"block of the wrong size", withInt32(autosave, firstBlock, 4000)},
        {"enciphered blocks marked plain", withInt32(manual, 16, 1)},
        {"plain blocks marked enciphered", withInt32(autosave, 16, 0)},
        {"a number that is not finite", nonFinite},
        {"a block that does not decipher", flipped},
    };
    for (const auto& damaged : cases) {
        SCOPED_TRACE(damaged.name);
        EXPECT_THROW(canvas_file::read(damaged.file, Key), CanvasFileError);
    }
    // This key also has 32 characters, so it is refused for its value and not for its length.
    EXPECT_THROW(canvas_file::read(manual, "another key of thirty-two bytes."), CanvasFileError);
}

TEST(CanvasFile, PreviewReadsOnlyTheCompositeImages) {
    const std::string path = testing::TempDir() + "/preview.img";
    const CanvasFile canvas = sampleCanvas({64, 48}, 2, false);
    Bytes file = canvas_file::write(canvas, Key);
    // An enciphered 64 x 48 picture takes 12304 bytes, so the cut falls within the last picture of
    // the last layer.
    file.resize(file.size() - 5000);  // the layers may be damaged: the gallery does not read them
    files::write(path, file);

    const CanvasPreview preview = canvas_file::readPreview(path, Key);
    EXPECT_EQ(preview.colour, canvas.compositeColour);
    EXPECT_EQ(preview.height, canvas.compositeHeight);

    // Ends 84 bytes into the composite colour pixels, after 8 bytes of size and 8 of count: the
    // preview needs that picture whole.
    files::write(path, Bytes(file.begin(), file.begin() + 4048 + 100));
    EXPECT_THROW(canvas_file::readPreview(path, Key), CanvasFileError);
    EXPECT_THROW(canvas_file::readPreview(path + ".missing", Key), CanvasFileError);
    files::remove(path);
}

}  // namespace
}  // namespace vt
