/*
 * Works out what objects ask for as minimum, preferred and flexible sizes, then sizes and places a
 * group's members from that. Asking goes down the tree, because a group's sizes come from its
 * members, which may be groups themselves. Applying reaches one object and its direct children, so
 * a nested group needs a layOut() of its own, after its parent has given it its size. In all of it
 * dimension 0 is the width and 1 the height.
 */
#include "platform/ui/layout.h"

#include "platform/core/redraw.h"
#include "platform/ui/graphic.h"

namespace vt {
namespace {

// Decides who is a member of a group. The test for a rectangle is what lets the code below use a
// member's RectTransform without checking it; a LayoutElement can opt out only while it is live.
bool takesPart(const SceneObject& child) {
    const LayoutElement* element = child.get<LayoutElement>();
    return child.activeInHierarchy() && !child.isDoomed() && child.get<RectTransform>() &&
           !(element && element->isLive() && element->ignoreLayout);
}

std::vector<SceneObject*> membersOf(const SceneObject& group) {
    std::vector<SceneObject*> members;
    for (SceneObject* child : group.children())
        if (takesPart(*child)) members.push_back(child);
    return members;
}

float paddingAlong(const Padding& padding, int dimension) {
    return dimension == 0 ? padding.left + padding.right : padding.top + padding.bottom;
}

/// A child's sizes as its group sees them: expanding makes every member flexible.
LayoutSizes memberSizes(const LayoutGroup& group, const SceneObject& child, int dimension) {
    LayoutSizes sizes = layoutSizes(child, dimension);
    // A size the group does not control is taken as it stands: a child 80 wide counts as 80 for
    // both minimum and preferred, whatever it asks. Its flexible share is kept but does not resize
    // it.
    if (!group.controls(dimension)) {
        const float own = child.get<RectTransform>()->size()[dimension];
        sizes = {own, own, sizes.flexible};
    }
    if (group.expands(dimension)) sizes.flexible = std::max(sizes.flexible, 1.f);
    return sizes;
}

// Adds the members up along the group's axis and takes the largest across it. Members of 30 and 50
// with spacing 10 and padding 5 on each side make 100 along the axis and 60 across.
LayoutSizes groupSizes(const LayoutGroup& group, const SceneObject& object, int dimension) {
    const bool along = (dimension == 0) == (group.axis == LayoutGroup::Axis::Horizontal);
    const std::vector<SceneObject*> members = membersOf(object);
    LayoutSizes total;
    for (const SceneObject* child : members) {
        const LayoutSizes sizes = memberSizes(group, *child, dimension);
        if (along) {
            total.min += sizes.min;
            total.preferred += sizes.preferred;
        } else {
            total.min = std::max(total.min, sizes.min);
            total.preferred = std::max(total.preferred, sizes.preferred);
        }
    }
    // Gaps lie between members, so one member or none has no gap; the test also keeps the unsigned
    // count from going below zero.
    const float gaps = along && members.size() > 1 ? group.spacing * float(members.size() - 1) : 0;
    const float extra = paddingAlong(group.padding, dimension) + gaps;
    // A group asks for no flexible share itself, even if its members do; that has to come from a
    // LayoutElement on it or from an expanding parent.
    return {total.min + extra, total.preferred + extra, 0};
}

/// Places a child along one dimension: `start` from the left or the top edge of the parent, `size` long.
void place(RectTransform& child, int dimension, float start, float size) {
    Vec2 anchorMin = child.anchorMin, anchorMax = child.anchorMax;
    anchorMin[dimension] = anchorMax[dimension] = dimension == 0 ? 0.f : 1.f;  // the left and the top edge
    setVisible(child.anchorMin, anchorMin);
    setVisible(child.anchorMax, anchorMax);
    Vec2 delta = child.sizeDelta;
    delta[dimension] = size;
    setVisible(child.sizeDelta, delta);
    Vec2 position = child.anchoredPosition();
    // The position is that of the pivot, measured from the anchored edge. As y points up, places
    // below the top edge are negative: start 10, size 40 and pivot 0.5 give -30.
    position[dimension] = dimension == 0 ? start + size * child.pivot.x : -start - size * (1 - child.pivot.y);
    child.setAnchoredPosition(position);
}

}  // namespace

// Asks a live group first, else a live text, and then lets the element override the result. An
// object with none of them asks for zero.
LayoutSizes layoutSizes(const SceneObject& object, int dimension) {
    LayoutSizes sizes;
    if (const LayoutGroup* group = object.get<LayoutGroup>(); group && group->isLive()) {
        sizes = groupSizes(*group, object, dimension);
    } else if (const Text* text = object.get<Text>(); text && text->isLive()) {
        // A wrapping text answers for the width it has now, so its height is right only once its
        // width has been set.
        const float width = object.get<RectTransform>()->size().x;
        sizes.preferred = text->preferredSize(width)[dimension];
    }
    if (const LayoutElement* element = object.get<LayoutElement>(); element && element->isLive()) {
        const float min = dimension == 0 ? element->minWidth : element->minHeight;
        const float preferred = dimension == 0 ? element->preferredWidth : element->preferredHeight;
        const float flexible = dimension == 0 ? element->flexibleWidth : element->flexibleHeight;
        // Values are replaced one by one, so an element can set a minimum and keep the preferred
        // size of the text or group.
        if (min >= 0) sizes.min = min;
        if (preferred >= 0) sizes.preferred = preferred;
        if (flexible >= 0) sizes.flexible = flexible;
    }
    // Keeps preferred from falling below minimum, which the shrinking in arrange() relies on: a
    // minimum of 50 over a text of 30 gives 50 for both.
    sizes.preferred = std::max(sizes.preferred, sizes.min);
    return sizes;
}

void LayoutGroup::arrange() {
    RectTransform& own = *object().get<RectTransform>();
    const std::vector<SceneObject*> members = membersOf(object());
    const int mainDimension = axis == Axis::Horizontal ? 0 : 1;
    for (const int dimension : {0, 1}) {  // widths first: a wrapping text's height depends on its width
        const float inner = own.size()[dimension] - paddingAlong(padding, dimension);
        const float leading = dimension == 0 ? padding.left : padding.top;
        // Fractions along the edges the children are placed from: the left, and the top.
        const float alignment = dimension == 0 ? childAlignment.x : 1 - childAlignment.y;
        std::vector<LayoutSizes> sizes;
        for (const SceneObject* child : members) sizes.push_back(memberSizes(*this, *child, dimension));

        // Across the axis the members don't compete, so each is sized and aligned alone. A
        // flexible one fills the inner size, others stop at their preferred size, and the minimum
        // wins over both: with 100 inside, a minimum of 120 stays 120.
        if (dimension != mainDimension) {
            for (size_t i = 0; i < members.size(); ++i) {
                const LayoutSizes& asked = sizes[i];
                const float size =
                    controls(dimension)
                        ? std::max(asked.min, asked.flexible > 0 ? inner : std::min(inner, asked.preferred))
                        : asked.preferred;
                place(*members[i]->get<RectTransform>(), dimension, leading + (inner - size) * alignment, size);
            }
            continue;
        }

        float minSum = 0, preferredSum = 0, flexibleSum = 0;
        for (const LayoutSizes& asked : sizes) {
            minSum += asked.min;
            preferredSum += asked.preferred;
            flexibleSum += asked.flexible;
        }
        const float gaps = members.size() > 1 ? spacing * float(members.size() - 1) : 0;
        const float available = inner - gaps;
        // Short of room, everyone shrinks from preferred toward minimum alike; with room to spare, the flexible
        // share it, and only what no one takes is left for the alignment.
        const float shrink = preferredSum > minSum ? clamp01((available - minSum) / (preferredSum - minSum)) : 1.f;
        const float spare = std::max(available - preferredSum, 0.f);
        const bool growing = controls(dimension) && flexibleSum > 0;
        float used = gaps;
        std::vector<float> lengths;
        for (const LayoutSizes& asked : sizes) {
            // With minimums adding up to 60, preferred sizes to 100 and 80 available, shrink is
            // 0.5, so a member asking 20 to 40 gets 30. Below the sum of the minimums it stays at
            // 0 and the members run over the edge.
            float length = available < preferredSum && controls(dimension)
                               ? glm::mix(asked.min, asked.preferred, shrink)
                               : asked.preferred;
            // A spare 30 shared by flexible values 1 and 2 adds 10 and 20.
            if (growing && available >= preferredSum) length += spare * asked.flexible / flexibleSum;
            lengths.push_back(length);
            used += length;
        }
        // An overlong line starts at the leading edge whatever the alignment, so it runs over at
        // the far end only.
        float at = leading + std::max(inner - used, 0.f) * alignment;
        for (size_t i = 0; i < members.size(); ++i) {
            place(*members[i]->get<RectTransform>(), dimension, at, lengths[i]);
            at += lengths[i] + spacing;
        }
    }
}

// Fits the object before arranging its children, because arrange() reads the size set here.
void layOut(SceneObject& object) {
    RectTransform* own = object.get<RectTransform>();
    if (!own) return;
    if (const ContentSizeFitter* fitter = object.get<ContentSizeFitter>(); fitter && fitter->isLive()) {
        // Width comes first, so that a text's height is then asked at the fitted width.
        for (const int dimension : {0, 1}) {
            const auto fit = dimension == 0 ? fitter->horizontalFit : fitter->verticalFit;
            if (fit == ContentSizeFitter::Fit::Unconstrained) continue;
            const LayoutSizes sizes = layoutSizes(object, dimension);
            own->setSize(dimension, fit == ContentSizeFitter::Fit::MinSize ? sizes.min : sizes.preferred);
        }
    }
    if (LayoutGroup* group = object.get<LayoutGroup>(); group && group->isLive()) group->arrange();
}

}  // namespace vt
