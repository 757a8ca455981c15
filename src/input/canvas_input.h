// The canvas's pointer input: presses and releases open and close strokes each frame, and every physics step adds
// one move sample to an open stroke. It sits on the object "buffer" beside the painting controller.
#pragma once

#include "engine/buffer_temp.h"
#include "input/gestures.h"
#include "input/pen_tip.h"
#include "input/shortcut_panel.h"
#include "platform/devices/environment.h"
#include "widgets/ui_dlg.h"
#include "widgets/ui_touch.h"

namespace vt {

/// Where samples come from.
enum class InputType { Mouse = 0, Pen = 1, Host = 2, StylusTouch = 3, TouchPressure = 4 };

class CanvasInput : public Component {
public:
    void onStart() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void onDestroy() override { m_shortcutPanel.reset(); }
    /// The brush cursor while a pen hovers.
    void onGui() override;
    bool onMessage(std::string_view method, const std::string& argument) override;

    /// One pointer sample measured by the host, as JSON of a draw point in screen pixels from the top left.
    void addPoint(const std::string& text);
    /// A host stroke is open.
    bool m_addPointStrokeActive = false;

    InputType m_drawToolsType = InputType::Mouse;
    /// 1 while a stylus touch is down in this frame or step.
    int use_touch_pressure = 0;
    int m_drawTools_t = 0;        ///< press latch: a held pen presses once
    bool m_pressByMouse = false;  ///< the latched press is a mouse click made while a pen hovered, or with no pen
    /// A text object that shows the input state every frame, for whoever debugs a device; none in a plain scene.
    Ref<SceneObject> m_debug_ui;
    std::string str;  ///< the text last written to it

    /// The sample position and pressure of the current input type, screen pixels from the bottom left.
    Vec2 samplePosition() const;
    float samplePressure() const;

private:
    /// The last stylus touch of the touch list, if any.
    const Touch* stylusTouch() const;
    /// Stylus touches turn the input to stylus touches, and a manual choice of the mouse into the automatic one.
    void stylusScan();
    bool released() const;
    void countDownDebounce();
    /// Press routing, then the stroke opening when the press reached nothing.
    void pressAndOpen(const std::string& action);
    /// Says whether the press was taken by a shortcut, a control or a pick.
    bool routePress(const std::string& action);
    void release();
    void keys();
    /// The function keys F3 and F5 to F12, and the paste key.
    void functionKeys();
    /// The one-shot shortcut actions of the binding table; returns this frame's action.
    std::string shortcuts();
    /// The view gestures and held adjusts of this frame; says whether the frame ends there.
    void diagnosticText();
    bool gestures(const std::string& action);
    /// A frame without a release: one finger holds it, two pinch; with none, or after a pinch step, the gyroscope
    /// steers the light and R and Y open the brush list and the system menu.
    void continueWithoutRelease();
    void brushCursor();
    /// With the debug switch on: the stroke's height, the brush's textures and the last diagnostic text.
    void debugOverlay();
    /// A host press on the interface or a control: says whether it was theirs.
    bool hostPress(Vec2 at);
    /// Host samples hold this widget from their press to their release.
    void captureForHost(ui_touch& widget, Vec2 at);
    void releaseHostCapture(Vec2 at);

    Ref<bufferTemp> m_buffer;
    std::optional<CanvasGestures> m_gestures;
    std::optional<ShortcutPanel> m_shortcutPanel;
    TexturePtr m_draw_range;  ///< the brush cursor's picture
    PenTip m_penTip;
    /// The screen the shortcut panel was last laid out for: its size, safe area and dpi.
    std::optional<Screen> m_panelScreen;
    Ref<ui_touch> m_hostWidget;
    Ref<ui_dlg> m_hostCarousel;

public:
    CanvasGestures* viewGestures() { return m_gestures ? &*m_gestures : nullptr; }
    ShortcutPanel* shortcutPanel() { return m_shortcutPanel ? &*m_shortcutPanel : nullptr; }
    PenTip& penTip() { return m_penTip; }
};

}  // namespace vt
