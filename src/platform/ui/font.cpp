/*
 * Paints text with Qt, white on a transparent image, and measures it. Both jobs take their font
 * and their flags from the same two helpers, so a measured size belongs to the very layout that
 * gets drawn.
 */
#include "platform/ui/font.h"

#include <QFontMetricsF>
#include <QPainter>

#include "platform/core/qt_image.h"

namespace vt {
namespace {

QFont fontFor(const TextStyle& style) {
    QFont font;
    font.setFamilies({"Inter", "WenQuanYi Micro Hei"});
    // Rounds to whole pixels and keeps at least 1, as Qt takes no size of zero or less: 14.5 gives
    // 15 and 0.3 gives 1.
    font.setPixelSize(std::max(truncate(style.pixelSize + 0.5f), 1));
    font.setWeight(style.bold ? QFont::DemiBold : QFont::Normal);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    return font;
}

int flagsFor(const TextStyle& style) {
    // Indexed by Align's values, so the entries must keep the order Start, Center, End.
    constexpr int Horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    constexpr int Vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return Horizontal[static_cast<int>(style.horizontal)] | Vertical[static_cast<int>(style.vertical)] |
           (style.wrap ? Qt::TextWordWrap : 0);
}

}  // namespace

Bitmap rasterizeText(const std::string& text, IVec2 box, const TextStyle& style) {
    QImage image(box.x, box.y, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(fontFor(style));
    painter.setPen(Qt::white);
    painter.drawText(image.rect(), flagsFor(style), QString::fromStdString(text));
    // Painting has to end before the image is read.
    painter.end();

    Bitmap bitmap = fromQImage(image);
    // Leaves the glyphs' shape to alpha alone: a half covered edge pixel stays fully white.
    for (Pixel& pixel : bitmap.pixels) pixel = {255, 255, 255, pixel.a};
    return bitmap;
}

Vec2 measureText(const std::string& text, float width, const TextStyle& style) {
    const QRectF bounds = QFontMetricsF(fontFor(style))
                              .boundingRect(QRectF(0, 0, width, 0), flagsFor(style), QString::fromStdString(text));
    return {bounds.width(), bounds.height()};
}

}  // namespace vt
