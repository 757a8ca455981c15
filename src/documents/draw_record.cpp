/*
 * Turns a stored drawing record into values that playback can use: it derives brush names and file
 * paths, reads the JSON, compares points and colours, maps points between canvas sizes and puts
 * strokes and palette events in time order. The functions keep no state between calls; a loaded
 * record is handed to them, and PlaybackOrder returns pointers into it. Non-finite times, colours
 * and speeds are skipped or replaced here, because a NaN would upset the sorting, the maximum and
 * the clamping.
 */
#include "documents/draw_record.h"

#include <algorithm>
#include <cmath>

#include "platform/core/files.h"
#include "platform/core/log.h"

namespace vt {

bool isRecordedMessage(int what) {
    using enum DrawCode;
    for (DrawCode code : {Begin, End, Move, AnchorForShape, HostMove})
        if (what == int(code)) return true;
    return false;
}

namespace draw_record {
namespace {

// The bound is inclusive. A NaN on either side makes the comparison false, so damaged values count
// as different.
bool near(float a, float b, float tolerance) { return std::abs(a - b) <= tolerance; }

// Left squared to avoid a root; callers must compare it with a squared tolerance.
float squaredDistance(Vec3 a, Vec3 b) {
    const Vec3 difference = a - b;
    return glm::dot(difference, difference);
}

}  // namespace

// "presets\oil.v2.json" gives "oil.v2": only the last extension goes. A name without slash or dot,
// such as "data:draw0", comes back unchanged.
std::string BrushNameOf(const std::string& brushPath) {
    std::string name = brushPath;
    std::ranges::replace(name, '\\', '/');
    // A path that ends in a slash keeps its full text, since cutting there would leave an empty
    // name.
    if (const size_t slash = name.rfind('/'); slash != std::string::npos && slash + 1 < name.size())
        name = name.substr(slash + 1);
    // A dot at position 0 is part of the name, so ".oil" stays ".oil" instead of becoming empty.
    if (const size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}

std::string RecordPathFor(const std::string& documentPath, const std::string& persistentFolder) {
    const std::string libFolder = persistentFolder + "/lib/";
    std::string path = documentPath;
    if (path.empty()) {
        // Only the fallback for an unsaved document creates its folder; for a given document path
        // nothing is created.
        files::createFolder(libFolder);
        path = libFolder + "_save.img";
    }
    std::string folder = files::folderOf(path);
    if (folder.empty()) folder = libFolder;
    std::string base = files::stem(path);
    if (base.empty()) base = "_save";
    // "/art/cat.img" becomes "/art/cat.drawrecord"; the check on the ending keeps the separator
    // from being doubled.
    return (folder.ends_with('/') ? folder : folder + "/") + base + ".drawrecord";
}

std::optional<DrawProcessRecord> LoadDrawProcessRecordFile(const std::string& path) {
    if (path.empty() || !files::exists(path)) return std::nullopt;
    try {
        DrawProcessRecord record = json::parse<DrawProcessRecord>(files::readText(path));
        // The parsed version is overwritten, so a record from an older file carries the current
        // number when it is written again.
        record.version = DrawProcessRecord::CurrentVersion;
        return record;
    } catch (const std::exception& failure) {
        logWarning("load draw record failed: {}", failure.what());
        return std::nullopt;
    }
}

float GetDrawProcessRecordEndTime(const std::optional<DrawProcessRecord>& record) {
    float end = 0;
    if (!record) return end;
    const auto consider = [&end](float time) {
        // Infinity has to be skipped as well as NaN, or a single bad point would make the record
        // endless.
        if (std::isfinite(time)) end = std::max(end, time);
    };
    for (const DrawRecordStroke& stroke : record->strokes) {
        consider(stroke.startTime);
        for (const DrawRecordPoint& point : stroke.points) consider(point.time);
    }
    for (const DrawRecordPaletteEvent& event : record->paletteEvents) consider(event.time);
    return end;
}

Color SafeRecordColor(Color color) {
    return {FiniteOrDefault(color.r, 0), FiniteOrDefault(color.g, 0), FiniteOrDefault(color.b, 0),
            FiniteOrDefault(color.a, 1)};
}

bool IsSamePaletteColor(Color a, Color b) {
    constexpr float T = SamePaletteColorTolerance;
    return near(a.r, b.r, T) && near(a.g, b.g, T) && near(a.b, b.b, T) && near(a.a, b.a, T);
}

bool IsSameDrawRecordPointParameters(const DrawRecordPoint& a, const DrawRecordPoint& b) {
    constexpr float T = SameParameterTolerance;
    return a.toolType == b.toolType && a.brushSize == b.brushSize && near(a.drawWidthStart, b.drawWidthStart, T) &&
           near(a.drawWidth, b.drawWidth, T) && near(a.thickness, b.thickness, T) &&
           near(a.thicknessRate, b.thicknessRate, T) && near(a.pressureScale, b.pressureScale, T) &&
           near(a.pressureStart, b.pressureStart, T) && near(a.paintColor.r, b.paintColor.r, T) &&
           near(a.paintColor.g, b.paintColor.g, T) && near(a.paintColor.b, b.paintColor.b, T) &&
           near(a.paintColor.a, b.paintColor.a, T);
}

bool IsSameRecordCanvasTransform(const DrawRecordPoint& a, const DrawRecordPoint& b) {
    constexpr float T = SameTransformTolerance;
    // The tolerance applies to squared lengths: 0.000001 allows a distance of 0.001.
    return squaredDistance(a.canvasPosition, b.canvasPosition) <= T &&
           squaredDistance(a.canvasScale, b.canvasScale) <= T &&
           squaredDistance(a.canvasEulerAngles, b.canvasEulerAngles) <= T;
}

IVec2 RecordedCanvasSize(const DrawRecordPoint& point, const DrawProcessRecord& record) {
    return {point.canvasWidth > 0 ? point.canvasWidth : record.canvasWidth,
            point.canvasHeight > 0 ? point.canvasHeight : record.canvasHeight};
}

Vec2 ScaleRecordCanvasPoint(const DrawRecordPoint& point, const DrawProcessRecord& record, IVec2 currentSize) {
    // Each axis falls back on its own: point, then record, then the current size, which gives a
    // scale of 1. For example, x = 300 recorded on a width of 600 lands at 450 on a width of 900.
    IVec2 source = RecordedCanvasSize(point, record);
    if (source.x <= 0) source.x = currentSize.x;
    if (source.y <= 0) source.y = currentSize.y;
    Vec2 scaled{point.x, point.y};
    if (source.x > 0 && currentSize.x > 0) scaled.x = point.x * float(currentSize.x) / float(source.x);
    if (source.y > 0 && currentSize.y > 0) scaled.y = point.y * float(currentSize.y) / float(source.y);
    return scaled;
}

float StrokeTime(const DrawRecordStroke& stroke) {
    if (!stroke.points.empty() && std::isfinite(stroke.points.front().time)) return stroke.points.front().time;
    return std::max(0.f, FiniteOrDefault(stroke.startTime, 0));
}

// The pointers refer to the record's own strokes, so the record must outlive the result and its
// stroke list must not change meanwhile.
std::vector<const DrawRecordStroke*> PlaybackOrder(const DrawProcessRecord& record) {
    std::vector<const DrawRecordStroke*> strokes;
    for (const DrawRecordStroke& stroke : record.strokes)
        if (!stroke.points.empty()) strokes.push_back(&stroke);
    const auto key = [](const DrawRecordStroke* stroke) {
        const float first = stroke->points.front().time;
        // NaN has no order, and a sort key containing one would break the sort's precondition.
        return std::isfinite(first) ? first : FiniteOrDefault(stroke->startTime, 0);
    };
    std::ranges::stable_sort(strokes, {}, key);
    return strokes;
}

std::vector<DrawRecordPaletteEvent> PaletteEventsByTime(const DrawProcessRecord& record) {
    std::vector<DrawRecordPaletteEvent> events = record.paletteEvents;
    // A non-finite time sorts last, so a damaged event can never hold back the ones after it.
    std::ranges::stable_sort(events, {},
                             [](const DrawRecordPaletteEvent& e) { return FiniteOrDefault(e.time, 1e30f); });
    return events;
}

float EffectivePlaybackSpeed(float& storedSpeed) {
    // Written back through the reference, so the caller's setting is repaired too. A stored 0.15
    // is kept but plays at 0.25; a stored 20 plays at 8.
    if (!std::isfinite(storedSpeed) || storedSpeed < 0.1f) storedSpeed = 1;
    return std::clamp(storedSpeed, 0.25f, 8.f);
}

float NextPlaybackSpeed(float effectiveSpeed) {
    if (effectiveSpeed < 0.75f) return 1;
    if (effectiveSpeed < 1.5f) return 2;
    if (effectiveSpeed < 3) return 4;
    return 0.5f;
}

}  // namespace draw_record
}  // namespace vt
