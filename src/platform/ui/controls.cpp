/*
 * Implements the controls as state changed by pointer events and shown again on each frame.
 * Selectable keeps the hover and press flags and turns them into a tint; the controls built on it
 * call its onPointerDown() and onFrame() before adding their own work. Slider and InputField send
 * every change through one setter, which limits the value, updates the display and only then
 * notifies. ScrollView works in canvas units and corrects its content after each move. The
 * builders at the end assemble a label or a slider from child objects.
 */
#include "platform/ui/controls.h"

#include "platform/runtime.h"
#include "platform/ui/canvas.h"

namespace vt {
namespace {

// Alpha is multiplied as well: a factor of 2 makes the half clear default disabled colour opaque.
Color scaled(Color color, float factor) {
    return {clamp01(color.r * factor), clamp01(color.g * factor), clamp01(color.b * factor), clamp01(color.a * factor)};
}

// Pointer positions come in pixels and rectangles in canvas units. At a canvas scale of 2, one
// pixel is 0.5 units; outside a canvas the two count as equal.
float unitsPerPixelOf(const Component& component) {
    const UiCanvas* canvas = component.object().getInParents<UiCanvas>();
    return canvas ? 1 / canvas->scaleFactor() : 1;
}

/// Drops the last UTF-8 character.
void dropLastCharacter(std::string& text) {
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
    // The loop has removed the continuation bytes, so this takes the lead byte: of the two bytes
    // C3 A9, A9 goes first and C3 here.
    if (!text.empty()) text.pop_back();
}

// Counts the bytes that start a code point, so an accent stored as a code point of its own counts
// as one more character.
size_t characterCount(std::string_view text) {
    return std::ranges::count_if(text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

}  // namespace

Graphic* Selectable::target() const { return targetGraphic ? targetGraphic.get() : object().get<Graphic>(); }

// The first match wins. A control that is held while the pointer has moved off it is not Pressed;
// it usually shows as Selected, because the press selected it.
Selectable::State Selectable::state() const {
    if (!interactable) return State::Disabled;
    if (m_pressed && m_hovered) return State::Pressed;
    if (m_hovered) return State::Highlighted;
    const EventSystem* events = EventSystem::current();
    if (events && events->selected() == &object()) return State::Selected;
    return State::Normal;
}

void Selectable::onFrame() {
    // Indexed by State, so the order here must follow that enum. The tint is written anew each
    // time, which replaces a tint set from elsewhere.
    const Color shades[] = {colors.normal, colors.highlighted, colors.pressed, colors.selected, colors.disabled};
    if (Graphic* graphic = target()) graphic->tint = scaled(shades[static_cast<int>(state())], colors.multiplier);
}

bool Selectable::onPointerDown(const PointerEvent&) {
    // Refusing lets the event system offer the press to the objects above.
    if (!interactable) return false;
    m_pressed = true;
    return true;
}

void Button::onPointerClick(const PointerEvent&) {
    // Asked again here, since the button may have been disabled between the press and the release.
    if (interactable) onClick();
}

float Slider::constrained(float value) const {
    // The bounds may be given in either order, while std::clamp needs the lower one first.
    const float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
    value = std::clamp(FiniteOrDefault(value, low), low, high);
    return wholeNumbers ? std::round(value) : value;
}

void Slider::setValue(float value) {
    const float before = m_value;
    setValueWithoutNotify(value);
    // Compares after the limits are applied: a slider at its maximum of 1 that is set to 5 stays
    // at 1 and notifies nobody.
    if (m_value != before) onValueChanged(m_value);
}

void Slider::setValueWithoutNotify(float value) {
    m_value = constrained(value);
    showValue();
}

float Slider::normalizedValue() const {
    // Equal bounds would divide by zero. Swapped bounds work: from 10 to 0, a value of 2.5 lies at
    // 0.75.
    return minValue == maxValue ? 0 : (m_value - minValue) / (maxValue - minValue);
}

void Slider::onFrame() {
    Selectable::onFrame();
    showValue();  // the bounds, the direction or the parts may have changed
}

bool Slider::onPointerDown(const PointerEvent& event) {
    if (!Selectable::onPointerDown(event)) return false;
    follow(event.position);
    return true;
}

void Slider::follow(Vec2 screenPoint) {
    const Rect area = object().get<RectTransform>()->canvasRect();
    const Vec2 point = screenPoint * unitsPerPixelOf(*this);
    const bool across = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const int axis = across ? 0 : 1;
    // For a track that starts at 100 and is 200 units long, pixel 500 at canvas scale 2 is unit
    // 250, a fraction of 0.75. From right to left that becomes 0.25.
    float fraction = area.size()[axis] > 0 ? clamp01((point[axis] - area.min()[axis]) / area.size()[axis]) : 0;
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) fraction = 1 - fraction;
    setNormalizedValue(fraction);
}

void Slider::showValue() {
    const bool across = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = across ? 0 : 1;
    const float fraction = normalizedValue();
    if (RectTransform* fill = fillRect) {
        Vec2 low = fill->anchorMin, high = fill->anchorMax;
        // At a fraction of 0.3 the fill spans the anchors 0 to 0.3, or 0.7 to 1 when reversed. The
        // anchors of the other axis keep their values.
        low[axis] = reversed ? 1 - fraction : 0;
        high[axis] = reversed ? 1 : fraction;
        setVisible(fill->anchorMin, low);
        setVisible(fill->anchorMax, high);
    }
    if (RectTransform* handle = handleRect) {
        Vec2 at = handle->anchorMin;
        // Both handle anchors meet at the value, so the handle moves along the track without being
        // stretched.
        at[axis] = reversed ? 1 - fraction : fraction;
        Vec2 high = handle->anchorMax;
        high[axis] = at[axis];
        setVisible(handle->anchorMin, at);
        setVisible(handle->anchorMax, high);
    }
}

void InputField::setText(std::string text) {
    if (characterLimit > 0) {
        while (characterCount(text) > size_t(characterLimit)) dropLastCharacter(text);
    }
    // Compared after trimming, so typing into a full field raises no event. The display is updated
    // before the listeners run.
    if (text == m_text) return;
    m_text = std::move(text);
    show();
    onValueChanged(m_text);
}

bool InputField::onPointerDown(const PointerEvent& event) {
    if (!Selectable::onPointerDown(event)) return false;
    // Taken only when editing starts: a second press during the edit must not change the text that
    // Escape restores.
    if (!m_focused) m_textBeforeEdit = m_text;
    m_focused = true;
    input().textEntry = true;
    show();
    return true;
}

void InputField::onFrame() {
    Selectable::onFrame();
    if (!m_focused) return;
    for (const TextEvent& typed : input().typed()) {
        if (typed.editKey == Key::Backspace) {
            std::string shorter = m_text;
            dropLastCharacter(shorter);
            setText(shorter);
        } else if (typed.editKey == Key::Return || typed.editKey == Key::KeypadEnter) {
            // Ending the edit also drops whatever else was typed in this frame.
            return endEdit(false);
        } else if (typed.editKey == Key::Escape) {
            return endEdit(true);
        } else if (!typed.text.empty()) {
            // Control characters (a tab, a line break) do not belong in one line.
            std::string printable = typed.text;
            // The cast matters: where char is signed, the bytes of non-ASCII characters are
            // negative and would be erased too.
            std::erase_if(printable, [](char c) { return static_cast<unsigned char>(c) < 0x20; });
            setText(m_text + printable);
        }
    }
}

void InputField::endEdit(bool cancelled) {
    if (!m_focused) return;
    // Cleared before anything else because clearing the selection below calls onDeselect(), which
    // comes back here. The check above then returns at once, so onEndEdit fires once for each
    // edit. show() also needs the new flag to remove the caret.
    m_focused = false;
    input().textEntry = false;
    if (cancelled) setText(m_textBeforeEdit);
    show();
    if (EventSystem* events = EventSystem::current(); events && events->selected() == &object())
        events->setSelected(nullptr);
    onEndEdit(m_text);
}

void InputField::show() {
    if (Text* shown = textComponent) shown->text = m_focused ? m_text + "|" : m_text;  // the caret at the end
    if (Text* hint = placeholder) hint->object().setActive(m_text.empty() && !m_focused);
}

RectTransform* ScrollView::view() const { return viewport ? viewport.get() : object().get<RectTransform>(); }

float ScrollView::unitsPerPixel() const { return unitsPerPixelOf(*this); }

Vec2 ScrollView::normalizedPosition() const {
    const RectTransform* shown = view();
    if (!content || !shown) return Vec2(0);
    const Rect inner = content->canvasRect(), outer = shown->canvasRect();
    Vec2 position(0);
    for (int axis = 0; axis < 2; ++axis) {
        const float range = inner.size()[axis] - outer.size()[axis];
        // With a content height of 300, a view height of 100 and the content starting 50 below the
        // view, the position is 50 / 200 = 0.25. Content that fits reports left and top, where
        // keepContentInView() rests it.
        position[axis] = range > 0 ? clamp01((outer.min()[axis] - inner.min()[axis]) / range) : (axis == 1 ? 1.f : 0.f);
    }
    return position;
}

void ScrollView::setNormalizedPosition(Vec2 position) {
    const RectTransform* shown = view();
    if (!content || !shown) return;
    const Rect inner = content->canvasRect(), outer = shown->canvasRect();
    Vec2 by(0);
    for (int axis = 0; axis < 2; ++axis) {
        // The inverse of normalizedPosition(): finds where the content's lower edge belongs and
        // moves by the difference. In that example, position 1 puts the edge 200 below the view, a
        // move of -150.
        const float range = std::max(inner.size()[axis] - outer.size()[axis], 0.f);
        by[axis] = (outer.min()[axis] - clamp01(position[axis]) * range) - inner.min()[axis];
    }
    moveContent(by);
}

bool ScrollView::onBeginDrag(const PointerEvent&) {
    if (!content) return false;
    m_contentAtPress = content->anchoredPosition();
    return true;
}

void ScrollView::onDrag(const PointerEvent& event) {
    if (!content) return;
    // Starts again from the position saved when the drag began and applies the whole way from the
    // press. Adding up single steps would lose the part cut off at an end, and the content would
    // slip from under the pointer on the way back.
    content->setAnchoredPosition(m_contentAtPress);
    moveContent((event.position - event.pressPosition) * unitsPerPixel());
}

bool ScrollView::onScroll(const PointerEvent& event) {
    if (!content) return false;
    // Turning the wheel away from the user brings what lies above into view, so the content goes down.
    const float distance = -float(event.wheel) * scrollSensitivity;
    // A view that only scrolls sideways uses the wheel for that: one notch away from the user
    // moves the content 40 units right by default. The notch counts as taken even at the end, so
    // an outer scroll view does not move instead.
    moveContent(vertical ? Vec2(0, distance) : Vec2(horizontal ? -distance : 0, 0));
    return true;
}

void ScrollView::moveContent(Vec2 by) {
    if (!horizontal) by.x = 0;
    if (!vertical) by.y = 0;
    shiftContent(by);
    keepContentInView();
}

void ScrollView::keepContentInView() {
    const RectTransform* shown = view();
    if (!content || !shown) return;
    const Rect inner = content->canvasRect(), outer = shown->canvasRect();
    Vec2 by(0);
    // Content larger than the view can leave a gap on one side only. With a view from 0 to 100 and
    // content from 20 to 220, it moves by -20.
    for (int axis = 0; axis < 2; ++axis) {
        const float low = inner.min()[axis], high = inner.max()[axis];
        if (inner.size()[axis] <= outer.size()[axis]) {
            // Short content rests against the top, or the left.
            by[axis] = axis == 1 ? outer.max()[axis] - high : outer.min()[axis] - low;
        } else if (low > outer.min()[axis]) {
            by[axis] = outer.min()[axis] - low;
        } else if (high < outer.max()[axis]) {
            by[axis] = outer.max()[axis] - high;
        }
    }
    if (by != Vec2(0)) shiftContent(by);
}

void ScrollView::shiftContent(Vec2 by) {
    // The content is placed in its parent's units: undo the scales between that and the canvas.
    const SceneObject* parent = content->object().parent();
    const UiCanvas* canvas = object().getInParents<UiCanvas>();
    const Vec2 parentScale = parent ? Vec2(parent->lossyScale()) : Vec2(1);
    const Vec2 canvasScale = canvas ? Vec2(canvas->object().lossyScale()) : Vec2(1);
    // A shift of 10 canvas units under a parent of scale 2 on a canvas of scale 1 changes the
    // position by 5. The lower limit prevents a division by zero for a parent scaled to nothing.
    content->setAnchoredPosition(content->anchoredPosition() +
                                 by * canvasScale / glm::max(glm::abs(parentScale), Vec2(1e-6f)));
}

RectTransform& rectOn(SceneObject& object, Vec2 size) {
    RectTransform& rect = object.getOrAdd<RectTransform>();
    rect.sizeDelta = size;
    return rect;
}

Text& label(SceneObject& parent, const std::string& name, Vec2 size, float fontSize, Align horizontal) {
    SceneObject& object = parent.createChild(name);
    rectOn(object, size);
    Text& text = object.add<Text>();
    text.fontSize = fontSize;
    text.color = {0.16f, 0.17f, 0.19f, 1};
    text.horizontal = horizontal;
    text.vertical = Align::Center;
    text.wrap = false;
    text.raycastTarget = false;
    return text;
}

SliderParts makeSlider(SceneObject& parent, const std::string& name, Vec2 size, float laneHeight, float knobSide) {
    SceneObject& track = parent.createChild(name);
    rectOn(track, size);
    // Fully clear, so prepare() does not draw it, but it is still a graphic that the pointer can
    // hit.
    track.add<Image>().color = {1, 1, 1, 0};
    const auto part = [&](const char* partName, Vec2 partSize) -> std::pair<RectTransform&, Image&> {
        SceneObject& object = track.createChild(partName);
        RectTransform& rect = rectOn(object, partSize);
        Image& image = object.add<Image>();
        // The parts do not test, so a press on the knob or lane reaches the track behind them,
        // which holds the Slider.
        image.raycastTarget = false;
        return {rect, image};
    };
    auto [laneRect, lane] = part("lane", {0, laneHeight});
    setAnchors(laneRect, {0, 0.5f}, {1, 0.5f});
    laneRect.sizeDelta = {0, laneHeight};
    auto [fillRect, fill] = part("fill", {0, laneHeight});
    auto [handleRect, knob] = part("handle", {knobSide, knobSide});
    // From here showValue() sets the anchors of the fill and the handle along the track on each
    // frame, so placing them by hand has no lasting effect.
    Slider& slider = track.add<Slider>();
    slider.fillRect = &fillRect;
    slider.handleRect = &handleRect;
    return {slider, lane, fill, knob};
}

}  // namespace vt
