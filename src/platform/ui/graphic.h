// What the retained interface draws: images and texts on rectangle transforms, clipped by masks.
#pragma once

#include "platform/core/redraw.h"
#include "platform/gpu/material.h"
#include "platform/ui/font.h"
#include "platform/ui/rect_transform.h"

namespace vt {

class UiCanvas;

/// Something drawn in its rectangle. Graphics draw in hierarchy order, a parent before its children.
class Graphic : public Component {
public:
    /// Straight alpha.
    Color color = White;
    /// A multiplier that buttons set to show their state.
    Color tint = White;
    /// Seen by ray testers, even where it is transparent.
    bool raycastTarget = true;
    /// None: the plain image shader. Its shader takes ui/rect.vert as its vertex stage; it gets "_MainTex",
    /// "_Color" (colour times tint), "u_rect" and "u_targetSize" with each draw, and keeps its own parameters.
    MaterialPtr material;

    void onCreate() override { object().getOrAdd<RectTransform>(); }
    RectTransform& rectTransform() const { return *object().get<RectTransform>(); }
    /// The canvas it is drawn on, or null.
    UiCanvas* canvas() const;

    /// The picture for a box of that many pixels at that canvas scale. Null: plain white.
    virtual TexturePtr picture(IVec2 box, float scale);
    /// Whether it shows as a plain rectangle when it has no picture.
    virtual bool isSolid() const { return true; }
    Color drawnColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }
};

class Image : public Graphic {
public:
    TexturePtr texture;

    TexturePtr picture(IVec2, float) override { return texture; }
};

/// Latin and Chinese text, drawn sharp at the size it is shown.
class Text : public Graphic {
public:
    std::string text;
    float fontSize = 14;  ///< canvas units
    Align horizontal = Align::Start, vertical = Align::Start;
    bool wrap = true, bold = false;

    /// The size it needs, in canvas units, when it wraps at `width`.
    Vec2 preferredSize(float width) const;
    TexturePtr picture(IVec2 box, float scale) override;
    bool isSolid() const override { return false; }

private:
    TextStyle styleAt(float scale) const;

    mutable std::string m_measuredText;
    mutable TextStyle m_measuredStyle;
    mutable float m_measuredWidth = -1;
    mutable Vec2 m_measured{0};
    std::string m_shownText;
    TextStyle m_shownStyle;
    IVec2 m_shownBox{0};
    TexturePtr m_picture;
};

/// Confines the graphics below its object to its rectangle. Its own graphic may stay unseen and still test.
class Mask : public Component {
public:
    bool showMaskGraphic = true;
};

}  // namespace vt
