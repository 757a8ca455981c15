// Screen pixels (origin bottom left), world units of the main camera, and canvas pixels; and angle helpers.
// Every mapping returns a neutral value instead of failing when the camera or a size is missing or degenerate.
#pragma once

#include <optional>

#include "platform/core/math.h"

namespace vt {

class SceneObject;

float screenXtoGame(float x);
float screenYtoGame(float y);
float gameXtoScreen(float x);
float gameYtoScreen(float y);
/// The visible world width and height; 1 when they cannot be known.
float getScreenWidthInGame();
float getScreenHeightInGame();

/// Maps between the screen and a canvas of `canvasSize` pixels shown by `canvasObject` across the screen width.
class CanvasMapping {
public:
    CanvasMapping(const SceneObject* canvasObject, IVec2 canvasSize) : m_object(canvasObject), m_size(canvasSize) {}

    /// The canvas's height against the height the display mesh gives it across the screen width; 1 when unknown.
    float GetCanvasYScale() const;
    /// Where a screen point lies on the canvas, not clamped: the stroke worker paints beyond the edge too.
    Vec2 toCanvas(Vec2 screenPoint) const;
    /// The same, clamped to the canvas; the input unchanged when there is no canvas or screen.
    Vec2 ScreenPointToCanvasPoint(Vec2 screenPoint) const;
    Vec2 CanvasPointToScreenPoint(Vec2 canvasPoint) const;
    /// World to screen pixels with the canvas aspect in place of the screen's. No degenerate checks.
    float gameXtoMap(float x) const;
    float gameYtoMap(float y) const;
    /// The same in a reference frame 1960 units wide on a landscape screen, 1080 on a portrait one.
    float gameXtoScreen1080(float x) const;
    float gameYtoScreen1080(float y) const;
    /// The screen pixels that show a canvas rectangle, with what their shading reads around it; none when the
    /// mapping is degenerate.
    std::optional<IRect> screenRectOf(IRect canvasRect) const;

private:
    bool degenerate() const;

    const SceneObject* m_object;
    IVec2 m_size;
};

/// The direction from (x1, y1) to (x2, y2) in degrees in [0, 360), counter-clockwise from +x.
float getRotate(float x1, float y1, float x2, float y2);
/// Turns `rate` of the way from angle1 to angle2 along the shorter way; the result is in [0, 360).
float lerp_angle(float angle1, float angle2, float rate);
/// One step of `length` along an angle in degrees; exact along the axes.
Vec2 getLinePosFloat(float angle, float length);
float getLineLen(float x1, float y1, float x2, float y2);
/// One step of `length` along an angle in degrees, with 6.28 for a full turn as stored records were made.
Vec2 getLinePosByAngle(float length, float angle);
/// `position` turned by `angle` degrees about `axis` through `center`.
Vec3 RotateRound(Vec3 position, Vec3 center, Vec3 axis, float angle);

}  // namespace vt
