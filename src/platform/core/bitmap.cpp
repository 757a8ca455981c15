/*
 * Converts between `Bitmap` and Qt's images, and leaves decoding, SVG drawing, scaling and PNG
 * encoding to Qt. Qt stores the top row first and `Bitmap` the bottom row, so each crossing flips
 * the picture: `toQImage` on the way out, `fromQImage` on the way back. A trip through both
 * therefore keeps the rows in order.
 */
#include "platform/core/bitmap.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <cstring>

#include "platform/core/qt_image.h"

namespace vt {
namespace {

/// Room for a picture of 128 megapixels; a file that claims more is refused before anything is allocated.
constexpr int DecodeLimitMegabytes = 512;

// Nothing is copied: `bytes` must outlive the result.
QByteArray borrow(ByteView bytes) { return QByteArray::fromRawData(asText(bytes).data(), std::ssize(bytes)); }

QImage toQImage(const Bitmap& bitmap) {
    // The inner image only borrows the pixels; the flipped one has memory of its own.
    return QImage(bytesOf(bitmap.pixels).data(), bitmap.width, bitmap.height, QImage::Format_RGBA8888).mirrored();
}

}  // namespace

Bitmap fromQImage(const QImage& image) {
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    Bitmap bitmap({rgba.width(), rgba.height()});
    for (int y = 0; y < bitmap.height; ++y) {
        std::memcpy(static_cast<void*>(&bitmap.at(0, y)), rgba.constScanLine(bitmap.height - 1 - y),
                    bitmap.width * sizeof(Pixel));
    }
    return bitmap;
}

Pixel Pixel::from(Vec4 channels) {
    // Adding 0.5 rounds to the nearest level: 0.5 gives 127.5 + 0.5 = 128, while 1 gives 255.5,
    // cut to 255.
    const auto level = [](float value) { return static_cast<uint8_t>(ClampFinite(value, 0, 1, 0) * 255 + 0.5f); };
    return {level(channels.r), level(channels.g), level(channels.b), level(channels.a)};
}

Bitmap Bitmap::decode(ByteView file) {
    QByteArray bytes = borrow(file);
    QBuffer buffer(&bytes);
    // This limit is static in Qt and so holds for the whole process, not just for this reader.
    QImageReader::setAllocationLimit(DecodeLimitMegabytes);
    // The signature picks the decoder and detection is turned off, so no other image format of Qt
    // is tried. Whatever is not a PNG goes to the JPEG decoder and fails there if it is something
    // else.
    QImageReader reader(&buffer, asText(file).starts_with("\x89PNG") ? "png" : "jpeg");
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) throw std::runtime_error("not a readable PNG or JPEG picture");
    return fromQImage(image);
}

Bitmap Bitmap::fromSvg(ByteView file, int longSide) {
    QSvgRenderer svg(borrow(file));
    if (!svg.isValid()) throw std::runtime_error("not a readable SVG picture");
    // The shorter side follows from the proportions: a default size of 200 x 100 with a `longSide`
    // of 64 gives 64 x 32.
    QImage image(svg.defaultSize().scaled(longSide, longSide, Qt::KeepAspectRatio),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter);
    painter.end();

    // Blank pixels are white, like the line icons around them, so filtering leaves no dark fringe.
    Bitmap bitmap = fromQImage(image);
    std::ranges::replace(bitmap.pixels, Pixel{}, Pixel{255, 255, 255, 0});
    return bitmap;
}

Bytes Bitmap::encodePng() const {
    constexpr int FastCompression = 80;  // Qt's "quality": zlib level 1, several times faster for a little more size
    QBuffer buffer;
    if (!toQImage(*this).save(&buffer, "png", FastCompression))
        throw std::runtime_error("the picture cannot be encoded");
    return {buffer.data().begin(), buffer.data().end()};
}

Bitmap Bitmap::scaled(IVec2 size) const {
    return fromQImage(toQImage(*this).scaled(size.x, size.y, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

}  // namespace vt
