#include "platform/ui/graphic.h"

#include "platform/ui/canvas.h"

namespace vt {

UiCanvas* Graphic::canvas() const { return object().getInParents<UiCanvas>(); }

TexturePtr Graphic::picture(IVec2, float) { return nullptr; }

TextStyle Text::styleAt(float scale) const {
    return {.pixelSize = fontSize * scale, .horizontal = horizontal, .vertical = vertical, .wrap = wrap, .bold = bold};
}

Vec2 Text::preferredSize(float width) const {
    if (text.empty()) return Vec2(0);
    // Measured at the size it is drawn, since hinting makes glyphs at other sizes wider or narrower than in
    // proportion; a pixel of slack keeps the last glyph from being cut.
    const UiCanvas* shownOn = canvas();
    const float scale = shownOn ? shownOn->scaleFactor() : 1;
    const float wrapAt = wrap ? std::max(width * scale, 1.f) : 1e6f;
    const TextStyle style = styleAt(scale);
    // Layout asks several times a frame; measuring is the slow part of it.
    if (m_measuredText != text || m_measuredStyle != style || m_measuredWidth != wrapAt) {
        m_measuredText = text;
        m_measuredStyle = style;
        m_measuredWidth = wrapAt;
        m_measured = glm::ceil(measureText(text, wrapAt, style) + Vec2(1)) / scale;
    }
    return m_measured;
}

TexturePtr Text::picture(IVec2 box, float scale) {
    const TextStyle style = styleAt(scale);
    if (text.empty() || box.x <= 0 || box.y <= 0) return m_picture = nullptr;
    if (m_picture && m_shownText == text && m_shownStyle == style && m_shownBox == box) return m_picture;
    m_shownText = text;
    m_shownStyle = style;
    m_shownBox = box;
    return m_picture = makeTexture(rasterizeText(text, box, style));
}

}  // namespace vt
