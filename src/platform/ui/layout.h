// Automatic layout of the retained interface, in canvas units.
#pragma once

#include "platform/ui/rect_transform.h"

namespace vt {

/// What an object asks of the layout group it is in. A negative value asks nothing.
class LayoutElement : public Component {
public:
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    /// Shares of the space left over once everyone has their preferred size.
    float flexibleWidth = -1, flexibleHeight = -1;
    bool ignoreLayout = false;
};

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

/// Lines up the children along one axis. "Control" sets a child's size along an axis from what it asks;
/// "expand" gives it a share of the leftover space too.
class LayoutGroup : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    explicit LayoutGroup(Axis axis = Axis::Vertical) : axis(axis) {}

    Axis axis;
    Padding padding;
    float spacing = 0;
    /// Where the children sit when they leave space: fractions from the left and from the bottom.
    Vec2 childAlignment{0, 1};
    bool controlWidth = false, controlHeight = false;
    bool expandWidth = true, expandHeight = true;

    bool controls(int dimension) const { return dimension == 0 ? controlWidth : controlHeight; }
    bool expands(int dimension) const { return dimension == 0 ? expandWidth : expandHeight; }
    /// Sizes and places the children in the object's rectangle.
    void arrange();
};

/// Sets the object's own size to what its content asks.
class ContentSizeFitter : public Component {
public:
    enum class Fit { Unconstrained, MinSize, PreferredSize };
    Fit horizontalFit = Fit::Unconstrained, verticalFit = Fit::Unconstrained;
};

/// What an object asks along a dimension (0: width, 1: height).
struct LayoutSizes {
    float min = 0, preferred = 0, flexible = 0;
};
LayoutSizes layoutSizes(const SceneObject& object, int dimension);

/// Applies the object's fitter and layout group, if it has them.
void layOut(SceneObject& object);

}  // namespace vt
