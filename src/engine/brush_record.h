// The brush record, the paint media and the list row they share.
#pragma once

#include <string>

#include "platform/core/json.h"
#include "platform/scene/ref.h"

namespace vt {

class SceneObject;

/// Tools a stroke can paint with; the numbers are stored in preset files and records.
enum class Tool { Brush = 0, Daub = 3, Eraser = 5 };

/// A row of a list menu: layers and paints are rows.
struct menuClass {
    std::string id;
    float x = 0, y = 0;
    Ref<SceneObject> ui;
};

/// What the brush does. A preset file is this record as JSON, keys in declaration order.
struct data_info {
    int reset_color = 0;  ///< 1: the brush is washed (refilled with the brush colour) when a stroke begins
    float m_drawWidth = 3;
    int m_drawWidthUsePressure = 0;
    float m_drawWidthStart = 0;
    int m_grainType = 0;
    float m_grainMoveScale = 0;
    float m_grainZoom = 0.25f;
    float m_grainScale = 1;
    float m_grainRotate = 0;
    float m_grainDeepin = 1;
    float m_shapeLight = 0;
    float m_grainLight = 0;
    float m_shapeScale = 0;
    float m_shapeRotate = 0;
    float m_smoothPressured = 0;
    int m_layerRenderType = 0;
    int m_shapeType = 0;
    int m_paintType = 0;
    float m_paintRotate = 0;
    int m_backButton = 0;
    int m_toolsType = 0;
    int m_blendType = 0;
    int m_renderType = 0;
    float m_blendRate = 0;
    float m_colorRate = 0;
    float m_rate_a = 0;
    float m_rate_b = 0;
    float m_rate_width = 0;
    int size = 200;  ///< canvas pixels
    std::string m_grainName;
    std::string m_shapeName;
    std::string m_paintName;
    float m_paintScale = 0;
    float x = 0;
    float y = 0;  ///< how strongly canvas colour is picked up into the brush
    float p = 0;  ///< height factor of each dab
    float sideRate = 0;
    float diluteRate = 0;
    float thicknessRate = 0;
    float m_useHeightMapDraw = 0;
    int _paintType = 0;
    float _paintTypeRate = 6;
    int m_shapePressureType = 0;
    int m_grainPressureType = 0;
    int m_paintPressureType = 0;

    VT_FIELDS(reset_color, m_drawWidth, m_drawWidthUsePressure, m_drawWidthStart, m_grainType, m_grainMoveScale,
              m_grainZoom, m_grainScale, m_grainRotate, m_grainDeepin, m_shapeLight, m_grainLight, m_shapeScale,
              m_shapeRotate, m_smoothPressured, m_layerRenderType, m_shapeType, m_paintType, m_paintRotate,
              m_backButton, m_toolsType, m_blendType, m_renderType, m_blendRate, m_colorRate, m_rate_a, m_rate_b,
              m_rate_width, size, m_grainName, m_shapeName, m_paintName, m_paintScale, x, y, p, sideRate, diluteRate,
              thicknessRate, m_useHeightMapDraw, _paintType, _paintTypeRate, m_shapePressureType, m_grainPressureType,
              m_paintPressureType)

    /// Brings every number into a range the stroke worker can use, so a hand-edited preset cannot hang or
    /// exhaust it: non-finite values take the record default, sizes and scales are bounded.
    void sanitize();
    /// The values the start-up gives the main brush before a preset loads.
    static data_info startUpDefaults();
};

/// One paint medium of the paint list.
struct PaintInfo : menuClass {
    float m_smoothess = 1;
    float _metallic = 0;
    float _ambient_occlusion = 1;
    float _map_ambient = 0;
    int m_renderType = 0;
    float diluteRate = 0.3f;
    float pressure = 0.1f;
    float m_useHeightMapDraw = 0;
    int m_blendType = 0;
    float m_blendRate = 0.3f;
    float m_colorRate = 0;
    float m_rate_a = 0, m_rate_b = 0, m_rate_width = 0;
    int _paintType = 1;
    float _paintTypeRate = 10;
    float thicknessRate = 0;
    int thicknessType = 0;
    std::string path;
    int dynamic = 0;
};

/// The paints every canvas starts with, in list order.
enum class Paint { HalfOil = 0, Oil = 1, ThickOil = 2, Metal = 3, WaterColor = 4 };

}  // namespace vt
