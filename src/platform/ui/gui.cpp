#include "platform/ui/gui.h"

#include "platform/core/redraw.h"
#include "platform/ui/font.h"

namespace vt {

void Gui::drawTexture(Rect area, TexturePtr texture, Opacity opacity) {
    if (texture) m_next.push_back({.area = area, .texture = std::move(texture), .opacity = opacity});
}

void Gui::label(Rect area, std::string text) { m_next.push_back({.area = area, .text = std::move(text)}); }

void Gui::end() { setVisible(m_shown, m_next); }

void Gui::render(IVec2 screenSize) {
    for (const Item& item : m_shown) {
        const Vec2 bottomLeft(item.area.x, screenSize.y - item.area.yMax());
        Material material("common/overlay.frag");
        material.set("area", Vec4(bottomLeft / Vec2(screenSize), item.area.size() / Vec2(screenSize)));
        material.set("opaque", item.opacity == Opacity::Opaque);
        material.set("picture",
                     item.texture ? item.texture : makeTexture(rasterizeText(item.text, item.area.size(), {})));
        gpu::draw(*m_quad, material, nullptr, nullptr);
    }
}

}  // namespace vt
