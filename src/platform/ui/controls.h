// The controls of the retained interface. Each takes its pointer events from the event system.
#pragma once

#include "platform/ui/events.h"
#include "platform/ui/graphic.h"

namespace vt {

/// A control that shows its state by tinting a graphic (by default the one on its object).
class Selectable : public Component, public PointerHandler {
public:
    struct Colors {
        Color normal = White, highlighted{0.96f, 0.96f, 0.96f, 1}, pressed{0.78f, 0.78f, 0.78f, 1},
              selected{0.96f, 0.96f, 0.96f, 1}, disabled{0.78f, 0.78f, 0.78f, 0.5f};
        float multiplier = 1;
    };
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    Colors colors;
    bool interactable = true;
    Ref<Graphic> targetGraphic;

    State state() const;
    void onFrame() override;

    void onPointerEnter(const PointerEvent&) override { m_hovered = true; }
    void onPointerExit(const PointerEvent&) override { m_hovered = false; }
    bool onPointerDown(const PointerEvent&) override;
    void onPointerUp(const PointerEvent&) override { m_pressed = false; }

protected:
    Graphic* target() const;
    bool m_hovered = false, m_pressed = false;
};

class Button : public Selectable {
public:
    Signal<> onClick;

    void onPointerClick(const PointerEvent&) override;
};

/// A value between two bounds, set by pressing or dragging along the slider's rectangle.
class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    /// Stretched from the start to the value, and placed at the value. Either may be missing.
    Ref<RectTransform> fillRect, handleRect;
    Signal<float> onValueChanged;

    float value() const { return m_value; }
    /// Clamps (and rounds, for whole numbers); listeners hear of a change.
    void setValue(float value);
    void setValueWithoutNotify(float value);
    float normalizedValue() const;
    void setNormalizedValue(float fraction) { setValue(glm::mix(minValue, maxValue, fraction)); }

    void onFrame() override;
    bool onPointerDown(const PointerEvent& event) override;
    bool onBeginDrag(const PointerEvent&) override { return interactable; }
    void onDrag(const PointerEvent& event) override { follow(event.position); }

private:
    float constrained(float value) const;
    void follow(Vec2 screenPoint);
    void showValue();

    float m_value = 0;
};

/// One line of text typed by the user. While it is selected it has the keyboard, and keys are not commands.
class InputField : public Selectable {
public:
    Ref<Text> textComponent, placeholder;
    /// In characters; 0: none.
    int characterLimit = 0;
    Signal<const std::string&> onValueChanged, onEndEdit;

    const std::string& text() const { return m_text; }
    void setText(std::string text);
    bool isFocused() const { return m_focused; }

    bool onPointerDown(const PointerEvent& event) override;
    void onDeselect() override { endEdit(false); }
    void onFrame() override;
    void onDisable() override { endEdit(false); }

private:
    void endEdit(bool cancelled);
    void show();

    std::string m_text, m_textBeforeEdit;
    bool m_focused = false;
};

/// Moves a larger content rectangle within a viewport by wheel and drag, keeping it in view.
class ScrollView : public Component, public PointerHandler {
public:
    Ref<RectTransform> content;
    /// None: the scroll view's own rectangle.
    Ref<RectTransform> viewport;
    bool horizontal = true, vertical = true;
    /// Canvas units per wheel notch: about half a list row.
    float scrollSensitivity = 40;

    /// 0 at the left or bottom end of the content, 1 at the right or top end.
    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 position);

    bool onBeginDrag(const PointerEvent&) override;
    void onDrag(const PointerEvent& event) override;
    bool onScroll(const PointerEvent& event) override;

    /// For layout: moves the content back into view.
    void keepContentInView();

private:
    RectTransform* view() const;
    float unitsPerPixel() const;
    void moveContent(Vec2 by);
    void shiftContent(Vec2 by);

    Vec2 m_contentAtPress{0};
};

/// The object's rectangle, added when missing, at `size`.
RectTransform& rectOn(SceneObject& object, Vec2 size);
/// One line of dark text in a rectangle of `size` under `parent`, centred vertically, taking no presses.
Text& label(SceneObject& parent, const std::string& name, Vec2 size, float fontSize, Align horizontal = Align::Center);

/// The parts of a slider that `makeSlider` builds, for the caller to colour and bind.
struct SliderParts {
    Slider& slider;
    Image &lane, &fill, &knob;
};
/// A horizontal slider under `parent`: a clear track of `size` that takes the presses, a lane and a fill of
/// `laneHeight` across it, and a square knob of `knobSide`.
SliderParts makeSlider(SceneObject& parent, const std::string& name, Vec2 size, float laneHeight, float knobSide);

}  // namespace vt
