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
    // Measured at one pixel per unit; a little slack keeps the last glyph from being cut at another scale.
    const Vec2 size = measureText(text, wrap ? std::max(width, 1.f) : 1e6f, styleAt(1));
    return glm::ceil(size + Vec2(1));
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
