// The canvas view under the user's hands: a two-finger pinch pans, zooms and turns; the right mouse button pans; the
// wheel zooms about the pointer; the held shortcuts "move" and "scale" turn a drag into a pan or a zoom with rotation;
// "size", "thickness", "color_sv" and "color_hue" turn pointer motion into brush values; a gyroscope can steer the
// light. Every view change goes through the pivot "mapCon", whose uniform scale is the running zoom level.
#pragma once

#include <array>
#include <string>

#include "engine/buffer_temp.h"

namespace vt {

class CanvasGestures {
public:
    /// Zoom ranges of the pivot: the pinch and the wheel reach further than the drag shortcuts.
    static constexpr float PinchMin = 0.3f, PinchMax = 8.5f, WheelMin = 0.1f, WheelMax = 8.5f, DragMin = 0.3f,
                           DragMax = 4;

    explicit CanvasGestures(bufferTemp& buffer) : m_buffer(buffer) {}

    /// One step of a two-finger pinch; touch points in screen pixels from the bottom left. Says whether the step
    /// moved the view: the first step only takes the fingers, and a jump is refused.
    bool pinch(Vec2 touch0, Vec2 touch1);
    /// While the right button is held: the view follows the mouse.
    void rightPan(Vec2 mouse);
    void beginRightPan(Vec2 mouse);
    void endRightPan(Vec2 mouse);
    /// The drag shortcuts "move" and "scale": begins, steps and ends them. Says whether a drag holds the pointer, so
    /// that no stroke opens or goes on.
    struct Pointer {
        Vec2 position;     ///< screen pixels from the bottom left
        bool pressedNow;   ///< the press that may begin a drag happened this frame
        bool releasedNow;  ///< the press that holds a drag ended
    };
    bool dragShortcuts(const std::string& action, const Pointer& pointer);
    /// One notch direction of the wheel at the mouse: zooms about it unless a control is under the pointer of the
    /// current input (`pointer`) or the interface under the mouse.
    void wheelZoom(int wheel, Vec2 mouse, Vec2 pointer);
    /// The held value shortcuts. Says whether one of them is the action (the frame then ends).
    bool heldAdjust(const std::string& action, Vec2 pointer);
    /// The light follows the device's attitude when the settings ask for it.
    void gyroscopeLight(const Quat& attitude);
    /// Presses, stroke openings and releases forget the previous gesture step; so does a single touch.
    void forgetSteps() { m_posBak[0] = m_posBak[1] = m_posBak[2] = m_posBak[3] = 0; }

    /// The gesture memory: the previous step's points (see each gesture); slot 0 = 0 means there was none.
    std::array<float, 6> m_posBak{};
    int m_rightMouse_t = 0;  ///< 1 while the right button pans
    int m_mouse_temp = 0;    ///< the drag of the shortcuts: 0 none, 1 "move", 2 "scale"
    std::string m_shortcutAdjustId;
    Vec2 m_shortcutAdjustLastPointer{0};

private:
    SceneObject& pivot();
    /// Puts the canvas view under the pivot, keeping its placement in the world.
    void grab();
    /// Takes the canvas view out of the pivot, clamps its position and refreshes what depends on the zoom.
    void release(float clampXY);
    void moveStep(Vec2 world);
    void scaleStep(Vec2 world);

    bufferTemp& m_buffer;
};

/// The world point of a screen point.
Vec2 screenToWorld(Vec2 screenPoint);

}  // namespace vt
