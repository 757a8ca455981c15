// The process record: every stroke of a painting with its brush, every draw message with its position, pressure,
// time and brush parameters, and every change of the paint colour. Stored as JSON beside the canvas file.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/draw_queue.h"
#include "platform/core/json.h"

namespace vt {

/// Whether a record keeps draw messages of this code: begin, end, both moves and the shape anchor.
bool isRecordedMessage(int what);

struct DrawRecordPoint {
    int what = 0;
    /// Canvas pixels from the bottom left.
    float x = 0, y = 0;
    /// As it came in; negative when the device gave none.
    float pressure = 0;
    /// Record time, seconds.
    float time = 0;
    /// Seconds since the previous recorded point, never negative.
    float deltaTime = 0;
    int toolType = 0;
    int brushSize = 0;
    float drawWidthStart = 0, drawWidth = 0;
    float thickness = 0, thicknessRate = 0;
    float pressureScale = 1, pressureStart = 0;
    Color color, paintColor;
    /// The canvas object's local transform at this message.
    Vec3 canvasPosition{}, canvasScale{}, canvasEulerAngles{};
    int canvasWidth = 0, canvasHeight = 0;

    VT_FIELDS(what, x, y, pressure, time, deltaTime, toolType, brushSize, drawWidthStart, drawWidth, thickness,
              thicknessRate, pressureScale, pressureStart, color, paintColor, canvasPosition, canvasScale,
              canvasEulerAngles, canvasWidth, canvasHeight)
};

struct DrawRecordStroke {
    /// A preset file path, or "data:" and the name of a built-in preset.
    std::string brushPath;
    std::string brushName;
    /// The brush record as compact JSON; empty when there was none.
    std::string brushJson;
    int toolType = 0;
    int brushSize = 0;
    float drawWidthStart = 0, drawWidth = 0;
    float thickness = 0, thicknessRate = 0;
    Color color;
    float startTime = 0;
    std::vector<DrawRecordPoint> points;

    VT_FIELDS(brushPath, brushName, brushJson, toolType, brushSize, drawWidthStart, drawWidth, thickness, thicknessRate,
              color, startTime, points)
};

struct DrawRecordPaletteEvent {
    float time = 0;
    Color color;

    VT_FIELDS(time, color)
};

struct DrawProcessRecord {
    static constexpr int CurrentVersion = 4;

    int version = CurrentVersion;
    int canvasWidth = 0, canvasHeight = 0;
    float screenWidth = 0, screenHeight = 0;
    Color paintColor;
    Vec3 canvasPosition{}, canvasScale{}, canvasEulerAngles{};
    std::vector<DrawRecordStroke> strokes;
    std::vector<DrawRecordPaletteEvent> paletteEvents;

    VT_FIELDS(version, canvasWidth, canvasHeight, screenWidth, screenHeight, paintColor, canvasPosition, canvasScale,
              canvasEulerAngles, strokes, paletteEvents)
};

namespace draw_record {

/// Colours closer than this in every channel count as one palette colour.
inline constexpr float SamePaletteColorTolerance = 0.0005f;
/// Point parameters closer than this count as unchanged during playback.
inline constexpr float SameParameterTolerance = 0.0001f;
/// Transforms whose squared differences stay below this count as unchanged.
inline constexpr float SameTransformTolerance = 0.000001f;

/// The preset's name for the record: the last path component, without its extension.
std::string BrushNameOf(const std::string& brushPath);
/// Where the record of a canvas document lives: the same folder and base name, with the ending ".drawrecord".
/// `documentPath` is the current document, else the settings' last document, else the autosave's path.
std::string RecordPathFor(const std::string& documentPath, const std::string& persistentFolder);

/// The record in the file; none when the path is empty, the file is missing, or it does not read (with a warning).
std::optional<DrawProcessRecord> LoadDrawProcessRecordFile(const std::string& path);
/// The latest finite time of any stroke, point or palette event, and 0.
float GetDrawProcessRecordEndTime(const std::optional<DrawProcessRecord>& record);

/// Non-finite red, green and blue as 0, a non-finite alpha as 1.
Color SafeRecordColor(Color color);
bool IsSamePaletteColor(Color a, Color b);
bool IsSameDrawRecordPointParameters(const DrawRecordPoint& a, const DrawRecordPoint& b);
bool IsSameRecordCanvasTransform(const DrawRecordPoint& a, const DrawRecordPoint& b);
/// The point's canvas size, falling back to the record's for values of 0 or less.
IVec2 RecordedCanvasSize(const DrawRecordPoint& point, const DrawProcessRecord& record);
/// The point moved onto a canvas of `currentSize` pixels.
Vec2 ScaleRecordCanvasPoint(const DrawRecordPoint& point, const DrawProcessRecord& record, IVec2 currentSize);

/// Strokes with points, by the time of their first point (when finite) or their start; equal keys keep their order.
std::vector<const DrawRecordStroke*> PlaybackOrder(const DrawProcessRecord& record);
std::vector<DrawRecordPaletteEvent> PaletteEventsByTime(const DrawProcessRecord& record);
/// When a stroke is due: its first point's time when finite, else its start time, never below 0.
float StrokeTime(const DrawRecordStroke& stroke);

/// The playback speed as the clock uses it: [0.25, 8]; a stored speed below 0.1 or not finite is reset to 1.
float EffectivePlaybackSpeed(float& storedSpeed);
/// The next speed of the cycle 0.5, 1, 2, 4.
float NextPlaybackSpeed(float effectiveSpeed);

}  // namespace draw_record
}  // namespace vt
