#pragma once

#include "platform/gpu/draw.h"

namespace vt {

/// The immediate overlay. Every frame, onGui handlers say what it shows; it costs a redraw only when that changes.
/// Rectangles are pixels from the top left.
class Gui {
public:
    enum class Opacity { Blended, Opaque };

    void drawTexture(Rect area, TexturePtr texture, Opacity opacity = Opacity::Blended);
    void label(Rect area, std::string text);

    // For the frame loop.
    void begin() { m_next.clear(); }
    void end();
    void render(IVec2 screenSize);

private:
    struct Item {
        Rect area;
        TexturePtr texture;
        std::string text;
        Opacity opacity = Opacity::Blended;

        bool operator==(const Item&) const = default;
    };

    std::vector<Item> m_shown, m_next;
    MeshPtr m_quad = makeGrid({0, 0, 1, 1});
};

}  // namespace vt
