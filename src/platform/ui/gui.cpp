/*
 * Gathers the overlay's items during a frame and compares them at its end with those on show; a
 * difference swaps the lists and redraws just the area concerned. Rendering reads the shown list,
 * so what handlers add is not seen before end() has run.
 */
#include "platform/ui/gui.h"

#include <algorithm>

#include "platform/core/redraw.h"
#include "platform/runtime.h"
#include "platform/ui/font.h"

namespace vt {

void Gui::drawTexture(Rect area, TexturePtr texture, Opacity opacity) {
    if (texture) m_next.push_back({.area = area, .texture = std::move(texture), .opacity = opacity});
}

void Gui::label(Rect area, std::string text) { m_next.push_back({.area = area, .text = std::move(text)}); }

void Gui::end() {
    if (m_shown == m_next) {
        m_next.clear();
        return;
    }
    // Only the items that came, went or moved show the change: a cursor that follows the pointer redraws around
    // itself alone.
    const int height = screen().height;
    IRect changed;
    const auto add = [&](const std::vector<Item>& items, const std::vector<Item>& others) {
        for (const Item& item : items) {
            if (std::ranges::find(others, item) != others.end()) continue;
            // Turns top-down into bottom-up pixels, with one pixel of margin: on a screen 600
            // high, an item at y 10 and 20 high spans 570 to 590, widened to 569 and 591.
            const Vec2 low(item.area.x, float(height) - item.area.yMax()), high(item.area.xMax(), height - item.area.y);
            changed = changed.united(IRect::between(IVec2(glm::floor(low)) - 1, IVec2(glm::ceil(high)) + 1));
        }
    };
    // Compared both ways, a moved item counts at its old place and at its new one.
    add(m_shown, m_next);
    add(m_next, m_shown);
    const ConfinedRedraw confined(changed);
    setVisible(m_shown, std::exchange(m_next, {}));
}

void Gui::render(IVec2 screenSize) {
    for (const Item& item : m_shown) {
        const Vec2 bottomLeft(item.area.x, screenSize.y - item.area.yMax());
        Material material("common/overlay.frag");
        material.set("area", Vec4(bottomLeft / Vec2(screenSize), item.area.size() / Vec2(screenSize)));
        material.set("opaque", item.opacity == Opacity::Opaque);
        // An item without a texture is a label, since drawTexture() drops null textures.
        material.set("picture",
                     item.texture ? item.texture : makeTexture(rasterizeText(item.text, item.area.size(), {})));
        gpu::draw(*m_quad, material, nullptr, nullptr);
    }
}

}  // namespace vt
