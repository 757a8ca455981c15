/*
 * Holds the rules for changing a brush: bounding a loaded record, filling in start-up values,
 * building the paint list and stepping single settings. The record m_info is the source for most
 * edits, while the paints live in a separate list selected by paint_id. SyncPreviewPaintInfo
 * copies record values into the selected paint, and nextPaint goes the other way for the dilution.
 * cycleTool changes the record's tool only, not the brush's own toolsType.
 */
#include "engine/brush.h"

#include <functional>

#include "platform/core/math.h"

namespace vt {
namespace {

/// Adds one and returns to 0 after the highest value; any value above it also returns to 0.
int stepped(int value, int highest) { return value + 1 > highest ? 0 : value + 1; }

}  // namespace

// Replacing non-finite values must come first: std::clamp passes a NaN through, so the narrower
// limits below would not catch it.
void data_info::sanitize() {
    // Non-finite numbers take the record's defaults, and no number is absurdly large.
    const auto floats = [](data_info& record) {
        // The pointers lead into the record passed in, so they are usable only while that record
        // lives.
        std::vector<float*> found;
        json::forEachField(record, [&](std::string_view, auto& field) {
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(field)>, float>) found.push_back(&field);
        });
        return found;
    };
    data_info defaults;
    // Both lists are gathered by the same field walk, so equal indexes name the same field and
    // each value meets its own default.
    const std::vector<float*> mine = floats(*this), fallback = floats(defaults);
    for (size_t i = 0; i < mine.size(); ++i)
        *mine[i] = std::clamp(FiniteOrDefault(*mine[i], *fallback[i]), -1e4f, 1e4f);
    // The general limit above covers float fields only; this integer needs its own range.
    size = std::clamp(size, 1, 2000);
    m_drawWidth = std::clamp(m_drawWidth, 0.f, 10.f);
    m_drawWidthStart = std::clamp(m_drawWidthStart, 0.f, 10.f);
    m_shapeScale = std::clamp(m_shapeScale, 0.f, 20.f);
    m_grainScale = std::clamp(m_grainScale, 0.f, 20.f);
    m_paintScale = std::clamp(m_paintScale, 0.f, 20.f);
    y = clamp01(y);
    diluteRate = clamp01(diluteRate);
}

// Fields not named here keep the defaults of the record's declaration, for example size 200.
data_info data_info::startUpDefaults() {
    data_info info;
    info.reset_color = 1;
    info.m_blendType = 0;
    info.m_renderType = 1;
    info.m_shapeType = 0;
    info.m_paintType = 4;
    info.y = 0.05f;
    info.p = 0.5f;
    info.m_grainLight = 1;
    info.m_shapeScale = 1;
    info.m_blendRate = 0.5f;
    info.m_colorRate = 0.5f;
    info.m_rate_a = 0.05f;
    info.m_rate_b = 0.3f;
    info.m_paintScale = 3;
    info.diluteRate = 0.3f;
    info.thicknessRate = 0.5f;
    info.m_useHeightMapDraw = 0.2f;
    info.m_drawWidth = 1;
    info._paintType = 1;
    info._paintTypeRate = 6;
    info.m_shapePressureType = 1;
    return info;
}

// The list holds shared pointers, so the returned reference stays valid when later additions make
// the list grow.
PaintInfo& Brush::add_paint(const std::string& name) {
    auto paint = std::make_shared<PaintInfo>();
    paint->id = name;
    m_paintList.push_back(paint);
    return *paint;
}

// The order must match the Paint enum, because paint_id is an index into this list and is compared
// with those enum values. Values not set here come from PaintInfo: the first paint, for instance,
// keeps _paintType 1. Calling this again would append five more paints.
void Brush::addDefaultPaints(const std::function<std::string(std::string_view)>& label) {
    PaintInfo& half = add_paint(label("Oil(50%)"));
    half.m_renderType = 0;
    half._paintTypeRate = 10;
    PaintInfo& oil = add_paint(label("Oil"));
    oil.m_renderType = 1;
    oil._paintType = 1;
    oil._paintTypeRate = 15;
    PaintInfo& thick = add_paint(label("Oil(Thick)"));
    thick.m_renderType = 1;
    thick._paintType = 0;
    thick.m_blendRate = 0;
    PaintInfo& metal = add_paint(label("Metal"));
    metal.m_smoothess = 1;
    metal._metallic = 1;
    metal.m_renderType = 1;
    PaintInfo& water = add_paint(label("Water Color"));
    water.m_renderType = 0;
    water._paintType = 1;
    water.m_blendRate = 0.5f;
    water.diluteRate = 1;
    water.pressure = 1;
}

// The second argument of stepped is the highest value, not the count: "type" runs through 0 to 6,
// and 6 goes back to 0. An unknown command changes nothing and returns false, so the caller can
// try it elsewhere.
bool Brush::cycle(std::string_view command) {
    data_info& b = m_info;
    if (command == "blendType")
        b.m_blendType = stepped(b.m_blendType, 1);
    else if (command == "render")
        b.m_renderType = stepped(b.m_renderType, 1);
    else if (command == "m_shapePressureType")
        b.m_shapePressureType = stepped(b.m_shapePressureType, 2);
    else if (command == "m_grainPressureType")
        b.m_grainPressureType = stepped(b.m_grainPressureType, 4);
    else if (command == "m_paintPressureType")
        b.m_paintPressureType = stepped(b.m_paintPressureType, 2);
    else if (command == "shape")
        b.m_shapeType = stepped(b.m_shapeType, 1);
    else if (command == "grain")
        b.m_backButton = stepped(b.m_backButton, 1);
    else if (command == "type")
        b.m_paintType = stepped(b.m_paintType, 6);
    else if (command == "blend")
        b.m_layerRenderType = stepped(b.m_layerRenderType, 1);
    else if (command == "grainType")
        b.m_grainType = stepped(b.m_grainType, 1);
    else if (command == "_paintType")
        b._paintType = stepped(b._paintType, 2);
    else if (command == "resetColor_button")
        b.reset_color = b.reset_color == 1 ? 0 : 1;
    else
        return false;
    return true;
}

void Brush::cycleTool() {
    const int tool = m_info.m_toolsType;
    // Any tool number outside the cycle goes to 0.
    m_info.m_toolsType = tool == 0 ? 3 : tool == 3 ? 5 : 0;
}

void Brush::SyncPreviewPaintInfo() {
    if (m_paintList.empty()) return;
    // An index that no longer fits selects the first paint, and the correction stays in the brush.
    if (paint_id < 0 || paint_id >= int(m_paintList.size())) paint_id = 0;
    PaintInfo& paint = *m_paintList[paint_id];
    const data_info& b = m_info;
    const auto take = [](float& into, float value, float low, float high) {
        if (std::isfinite(value)) into = std::clamp(value, low, high);
    };
    // Render type 2 is stored in the paint as 1; other values are copied as they are.
    paint.m_renderType = b.m_renderType == 2 ? 1 : b.m_renderType;
    paint.m_blendType = b.m_blendType;
    paint._paintType = b._paintType;
    take(paint.diluteRate, b.diluteRate, 0, 1);
    take(paint.m_useHeightMapDraw, b.m_useHeightMapDraw, 0, 1);
    take(paint.m_colorRate, b.m_colorRate, 0, 1);
    take(paint.m_rate_a, b.m_rate_a, 0, 1);
    take(paint.m_rate_b, b.m_rate_b, 0, 1);
    take(paint.m_rate_width, b.m_rate_width, 0, 1);
    // The paint's blend rate comes from the record's y, not from its field of the same name.
    take(paint.m_blendRate, b.y, 0, 1);
    take(paint._paintTypeRate, b._paintTypeRate, 0, 20);
    take(paint.thicknessRate, b.thicknessRate, 0, 2);
    paint.thicknessType = thicknessType;
}

// From the last of five paints, index 4, the next is 0. The brush's own dilution is overwritten,
// while its other record values stay.
void Brush::nextPaint() {
    if (m_paintList.empty()) return;
    paint_id = paint_id + 1 >= int(m_paintList.size()) ? 0 : paint_id + 1;
    m_info.diluteRate = m_paintList[paint_id]->diluteRate;
}

}  // namespace vt
