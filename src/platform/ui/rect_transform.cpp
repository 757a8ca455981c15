/*
 * Finds rectangles by walking up the parents: a size follows from the parent's size, until the
 * object with the canvas, which takes the canvas's own. Sizes are worked out anew at each call and
 * only the parent's component is remembered, so a change higher up holds below at once.
 */
#include "platform/ui/rect_transform.h"

#include "platform/core/redraw.h"
#include "platform/ui/canvas.h"

namespace vt {

// The object holds this component as its anchor, so the link must go before the component does.
RectTransform::~RectTransform() { object().setAnchor(nullptr); }

const RectTransform* RectTransform::parentRect() const {
    const SceneObject* parent = object().parent();
    // A rectangle with a canvas is a top one even if its object has a parent.
    if (!parent || m_canvas) return nullptr;
    // Looks again after a change of parent, and as long as no rectangle is remembered.
    if (parent != m_parentSeen || !m_parentRect) {
        m_parentSeen = parent;
        m_parentRect = parent->get<RectTransform>();
    }
    return m_parentRect;
}

Rect RectTransform::rect() const {
    if (const UiCanvas* canvas = m_canvas) {
        const Vec2 size = canvas->size();
        return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    }
    const RectTransform* parent = parentRect();
    // In a parent 200 wide, anchors at 0.25 and 0.75 with a sizeDelta of 20 give 120.
    const Vec2 size = (parent ? parent->size() * (anchorMax - anchorMin) : Vec2(0)) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::anchorPoint() const {
    const RectTransform* parent = parentRect();
    if (!parent) return Vec2(0);
    const Rect outer = parent->rect();
    return outer.min() + outer.size() * (anchorMin + (anchorMax - anchorMin) * pivot);
}

void RectTransform::setSize(int axis, float size) {
    const RectTransform* parent = parentRect();
    const float spread = parent ? parent->size()[axis] * (anchorMax[axis] - anchorMin[axis]) : 0;
    Vec2 delta = sizeDelta;
    // Solves rect()'s sum for sizeDelta: 150 wanted between anchors 200 apart gives -50.
    delta[axis] = size - spread;
    setVisible(sizeDelta, delta);
}

void RectTransform::stretch(float left, float bottom, float right, float top) {
    setVisible(anchorMin, Vec2(0));
    setVisible(anchorMax, Vec2(1));
    setVisible(sizeDelta, Vec2(-left - right, -bottom - top));
    // Insets of 10 left and 30 right with pivot 0.5 give -10: the middle moves left by half their
    // difference.
    setAnchoredPosition(Vec2(left, bottom) - Vec2(left + right, bottom + top) * pivot);
}

Rect RectTransform::canvasRect() const {
    // Scale and translation only: the interface is flat and upright.
    Vec2 scale(1), offset(0);
    Rect local = rect();
    // Goes from the inside out, scaling before moving at each level, and stops short of the
    // canvas's object, in whose space the result is.
    for (const RectTransform* at = this; at && !at->m_canvas; at = at->parentRect()) {
        const Vec2 ownScale(at->object().localScale());
        const Vec2 place(at->object().localPosition());
        offset = place + ownScale * offset;
        scale *= ownScale;
    }
    return {offset.x + local.x * scale.x, offset.y + local.y * scale.y, local.width * scale.x, local.height * scale.y};
}

void setAnchors(RectTransform& rect, Vec2 anchorMin, Vec2 anchorMax) {
    // Size and pivot place depend on the anchors, so both are read before these change.
    const Vec2 size = rect.size();
    const Vec2 pivotAt = rect.anchorPoint() + rect.anchoredPosition();
    const RectTransform* parent = rect.parentRect();
    const Vec2 spread = parent ? parent->size() * (anchorMax - anchorMin) : Vec2(0);
    // Anchored again where it already is, nothing on screen changes: no redraw (a list lays its rows out so every
    // frame while it settles).
    setVisible(rect.anchorMin, anchorMin);
    setVisible(rect.anchorMax, anchorMax);
    setVisible(rect.sizeDelta, size - spread);
    // anchorPoint() already answers for the new anchors here.
    rect.setAnchoredPosition(pivotAt - rect.anchorPoint());
}

}  // namespace vt
