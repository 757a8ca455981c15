/*
 * Turns a painting into one stream of bytes and back: a fixed header, two composite images with
 * their own sizes, then three pixel blocks per layer in the header's size. Writer hands pieces to
 * a sink in file order and Reader walks the same order with a cursor, so a change to one side
 * needs the same change on the other. read insists on consuming the whole file, while readPreview
 * fetches just the front of it.
 */
#include "documents/canvas_file.h"

#include <cmath>
#include <cstring>

#include "platform/core/crypto.h"
#include "platform/core/files.h"

namespace vt::canvas_file {
namespace {

static_assert(sizeof(Pixel) == 4, "a pixel block is the bitmap's memory as it lies");

// Zeros written after the header's numbers and after each layer's, skipped on reading. The
// header's 7 integers and 5 floats make 48 bytes, so readHeader consumes 4048.
constexpr size_t ReservedBytes = 4000;
// A 6 x 6 picture has 144 bytes and takes 160 enciphered: a full last block still gets a whole
// block of padding.
constexpr size_t CipherBlock = 16;

/// The length of a PKCS7-padded ciphertext of `plain` bytes: always at least one byte of padding.
size_t paddedLength(size_t plain) { return (plain / CipherBlock + 1) * CipherBlock; }

size_t pixelBytes(IVec2 size) { return size_t(size.x) * size_t(size.y) * sizeof(Pixel); }

class Writer {
public:
    // Key and sink are not copied, so both must outlive the Writer.
    Writer(std::string_view key, const std::function<void(ByteView)>& sink) : m_key(key), m_sink(sink) {}

    // Writes the value's memory as it lies, so the type decides the width and the machine the byte
    // order.
    template <class T>
    void put(T value) {
        m_sink(ByteView(reinterpret_cast<const uint8_t*>(&value), sizeof value));
    }
    void zeros(size_t count) {
        static const Bytes nothing(ReservedBytes);
        for (; count > 0; count -= std::min(count, nothing.size()))
            m_sink(ByteView(nothing).first(std::min(count, nothing.size())));
    }
    // The count in front is the stored length, padding included when enciphered, so a reader can
    // find the end of the block without deciphering it.
    void block(const Bitmap& image, bool encipher) {
        const ByteView plain = bytesOf(image.pixels);
        if (!encipher) {
            put<int64_t>(int64_t(plain.size()));
            m_sink(plain);
            return;
        }
        const Bytes ciphered = Encrypt(plain, m_key);
        put<int64_t>(int64_t(ciphered.size()));
        m_sink(ciphered);
    }
    void image(const Bitmap& image, bool encipher) {
        put<int32_t>(image.width);
        put<int32_t>(image.height);
        block(image, encipher);
    }

private:
    std::string_view m_key;
    const std::function<void(ByteView)>& m_sink;
};

/// Reads a file front to back; running past its end is a damaged file, never an overread.
class Reader {
public:
    Reader(ByteView bytes, std::string_view key) : m_bytes(bytes), m_key(key) {}

    size_t remaining() const { return m_bytes.size() - m_at; }

    // Compares with what is left, not with m_at + count, which could wrap round for a huge count.
    // The result points into the file's own bytes and is valid as long as they are.
    ByteView take(size_t count) {
        if (count > remaining()) throw CanvasFileError("the file ends early");
        const ByteView piece = m_bytes.subspan(m_at, count);
        m_at += count;
        return piece;
    }
    template <class T>
    T get() {
        T value;
        std::memcpy(&value, take(sizeof value).data(), sizeof value);
        return value;
    }
    float finite() {
        const float value = get<float>();
        if (!std::isfinite(value)) throw CanvasFileError("the file holds a number that is not finite");
        return value;
    }

    IVec2 size() {
        const IVec2 size{get<int32_t>(), get<int32_t>()};
        if (size.x < 1 || size.y < 1 || size.x > MaxSide || size.y > MaxSide)
            throw CanvasFileError("the file claims a picture size no canvas has");
        return size;
    }

    Bitmap block(IVec2 size, bool enciphered) {
        const int64_t count = get<int64_t>();
        // The count is checked while still 64 bits wide, before it is narrowed. The length must
        // then fit the expected pixels exactly, before the bitmap is allocated.
        if (count < 0 || uint64_t(count) > remaining()) throw CanvasFileError("the file ends early");
        const ByteView stored = take(size_t(count));
        const size_t expected = pixelBytes(size);
        Bitmap image;
        if (!enciphered) {
            if (stored.size() != expected) throw CanvasFileError("a picture in the file does not match its size");
            image = Bitmap(size);
            std::memcpy(image.pixels.data(), stored.data(), expected);
            return image;
        }
        if (stored.size() != paddedLength(expected))
            throw CanvasFileError("a picture in the file does not match its size");
        image = Bitmap(size);
        try {
            // Straight into the picture: a block of a large canvas is tens of megabytes.
            Decipher(stored, m_key, {reinterpret_cast<uint8_t*>(image.pixels.data()), expected});
        } catch (const std::runtime_error&) {
            throw CanvasFileError("the file does not decipher");
        }
        return image;
    }

    Bitmap image(bool enciphered) {
        const IVec2 imageSize = size();
        return block(imageSize, enciphered);
    }

private:
    ByteView m_bytes;
    size_t m_at = 0;
    std::string_view m_key;
};

struct Header {
    IVec2 size;
    int canvasType = 0, paperType = 0;
    bool plain = false;
    int layerCount = 0;
    CanvasPaperLook look;
};

// Canvas type, paper type and layer count are returned as found; read bounds the layer count, and
// the document code judges the other two.
Header readHeader(Reader& in) {
    if (in.remaining() < HeaderBytes) throw CanvasFileError("the file is too short to be a canvas");
    Header header;
    header.size = in.size();
    header.canvasType = in.get<int32_t>();
    header.paperType = in.get<int32_t>();
    header.plain = in.get<int32_t>() != 0;  // only 0 marks enciphered blocks
    header.layerCount = in.get<int32_t>();
    // Written as 0 and not used, but it has to be consumed to reach the floats.
    in.get<int32_t>();
    header.look.smoothness = in.finite();
    header.look.metal = in.finite();
    header.look.reliefScale = in.finite();
    header.look.grainScale = in.finite();
    header.look.paperScale = in.finite();
    in.take(ReservedBytes);
    return header;
}

}  // namespace

void write(const CanvasFile& canvas, std::string_view key, const std::function<void(ByteView)>& sink) {
    Writer out(key, sink);
    const bool encipher = !canvas.plain;
    for (int32_t value : {canvas.width, canvas.height, canvas.canvasType, canvas.paperType, int32_t(canvas.plain),
                          int32_t(canvas.layers.size()), 0}) {
        out.put(value);
    }
    const CanvasPaperLook& look = canvas.look;
    for (float value : {look.smoothness, look.metal, look.reliefScale, look.grainScale, look.paperScale})
        out.put(value);
    out.zeros(ReservedBytes);

    // Plain whatever the flag says; read and readPreview count on it.
    out.image(canvas.compositeColour, false);
    out.image(canvas.compositeHeight, encipher);
    for (const CanvasFileLayer& layer : canvas.layers) {
        // A layer's fixed part is 20 bytes and 4000 zeros. read skips LayerFixedBytes in one step,
        // so the two have to agree.
        out.put<int32_t>(0);
        out.put<int32_t>(0);
        out.put(look.smoothness);
        out.put(look.metal);
        out.put(0.f);
        out.zeros(ReservedBytes);
        // The blocks carry no label, so read must take them in this same order.
        for (const Bitmap* image : {&layer.colour, &layer.height, &layer.info}) out.block(*image, encipher);
    }
}

Bytes write(const CanvasFile& canvas, std::string_view key) {
    Bytes file;
    write(canvas, key, [&file](ByteView piece) { file.insert(file.end(), piece.begin(), piece.end()); });
    return file;
}

CanvasFile read(ByteView file, std::string_view key) {
    Reader in(file, key);
    const Header header = readHeader(in);
    CanvasFile canvas;
    canvas.width = header.size.x;
    canvas.height = header.size.y;
    canvas.canvasType = header.canvasType;
    canvas.paperType = header.paperType;
    canvas.plain = header.plain;
    canvas.look = header.look;
    canvas.compositeColour = in.image(false);
    canvas.compositeHeight = in.image(!header.plain);

    // Each layer takes at least its fixed part and three block counts, so the count is bounded before anything is
    // allocated for it.
    constexpr size_t SmallestLayer = LayerFixedBytes + 3 * sizeof(int64_t);
    if (header.layerCount < 1 || size_t(header.layerCount) > in.remaining() / SmallestLayer)
        throw CanvasFileError("the file's layer count does not match its length");
    canvas.layers.reserve(size_t(header.layerCount));
    for (int index = 0; index < header.layerCount; ++index) {
        in.take(LayerFixedBytes);
        CanvasFileLayer& layer = canvas.layers.emplace_back();
        layer.colour = in.block(header.size, !header.plain);
        layer.height = in.block(header.size, !header.plain);
        layer.info = in.block(header.size, !header.plain);
    }
    // A layer count that is too low would otherwise pass and silently drop the remaining layers.
    if (in.remaining() != 0) throw CanvasFileError("the file goes on past its last layer");
    return canvas;
}

CanvasPreview readPreview(const std::string& path, std::string_view key) {
    // Only the header and the two composite images are read, piece by piece, however large the file.
    uint64_t offset = 0;
    // Moves on only after a successful read, and turns file errors into CanvasFileError.
    const auto next = [&](size_t count) {
        try {
            Bytes piece = files::readRange(path, offset, count);
            offset += count;
            return piece;
        } catch (const std::runtime_error& failure) {
            throw CanvasFileError(failure.what());
        }
    };
    const Bytes headerBytes = next(HeaderBytes);
    Reader headerReader(headerBytes, key);
    const Header header = readHeader(headerReader);

    CanvasPreview preview;
    for (Bitmap* image : {&preview.colour, &preview.height}) {
        const Bytes sizeBytes = next(2 * sizeof(int32_t) + sizeof(int64_t));
        Reader sizeReader(sizeBytes, key);
        // Called for its range check and to step past the two numbers; the size is read again
        // below.
        sizeReader.size();
        const int64_t count = sizeReader.get<int64_t>();
        // A loose bound, twice the largest picture, keeps a false count from causing a huge read;
        // Reader::block tests the exact length.
        if (count < 0 || size_t(count) > 2 * pixelBytes({MaxSide, MaxSide}))
            throw CanvasFileError("a picture in the file does not match its size");
        // Prefix and block are joined again so that Reader::image can apply the same checks as in
        // read.
        Bytes whole = sizeBytes;
        const Bytes block = next(size_t(count));
        whole.insert(whole.end(), block.begin(), block.end());
        Reader imageReader(whole, key);
        *image = imageReader.image(image == &preview.height && !header.plain);
    }
    return preview;
}

}  // namespace vt::canvas_file
