// Rectangles of the retained interface. Units are canvas units: screen pixels divided by the canvas's scale factor,
// from the bottom left, y up.
#pragma once

#include "platform/scene/scene_object.h"

namespace vt {

class UiCanvas;

/// Places an object's rectangle in its parent's: `anchorMin` and `anchorMax` are fractions of the parent's rectangle,
/// `sizeDelta` is what the size adds to the distance between the anchors, `pivot` is the fraction of the own
/// rectangle that the object's position is, and the anchored position (the object's offset) moves the pivot away
/// from the anchors' reference point. The object's scale scales the rectangle about the pivot.
class RectTransform : public Component, public Anchor {
public:
    Vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f}, sizeDelta{100};

    void onCreate() override { object().setAnchor(this); }
    ~RectTransform() override;

    Vec2 anchoredPosition() const { return Vec2(object().offset()); }
    void setAnchoredPosition(Vec2 position) { object().setOffset(Vec3(position, object().offset().z)); }
    /// The rectangle about the pivot, in the object's own units.
    Rect rect() const;
    Vec2 size() const { return rect().size(); }
    /// Sets the size along an axis (0: x, 1: y) whatever the anchors are.
    void setSize(int axis, float size);
    /// Anchors to the whole parent, the edges moved in by these insets.
    void stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    /// The rectangle in the space of the object that holds the canvas.
    Rect canvasRect() const;
    /// The parent's rectangle, or none at the top.
    const RectTransform* parentRect() const;

    Vec2 anchorPoint() const override;

private:
    friend class UiCanvas;
    // Layout asks for these many times a frame, and finding components is the slow part of it.
    Ref<UiCanvas> m_canvas;  ///< the canvas on this object, if there is one
    mutable const SceneObject* m_parentSeen = nullptr;
    mutable Ref<RectTransform> m_parentRect;
};

/// Changes the placement so that the pivot keeps its place and the anchors sit at `anchor` (both the same).
void setAnchors(RectTransform& rect, Vec2 anchorMin, Vec2 anchorMax);

}  // namespace vt
