// The records that the fluid kernels read and write, byte for byte.
#pragma once

#include <string>

#include "platform/core/math.h"

namespace vt {

/// One canvas cell: how much paint it holds and how that paint behaves. 64 bytes, 16 floats.
struct PaintParticle {
    float density = 0;    ///< paint volume in cell volumes; above 1 the cell is overfull and pushes paint on
    Vec3 velocity{0};     ///< cells per second
    float viscosity = 0;  ///< 0 runny to 1 stiff
    float diameter = 0;   ///< pigment grain size, in cells
    float support = 0;    ///< yield: the slope, in cells of height per cell, that the paint holds unmoved
    float humidity = 0;   ///< 0 dry to 1 wet; wet paint moves and mixes more easily
    float elasticity = 0;
    float padding[3] = {};
    Vec4 color{0};  ///< display colour (sRGB) of the pigment, alpha its opacity
};

/// One node of the soft brush. 64 bytes, 16 floats.
struct BrushNode {
    Vec3 currentPos{0};    ///< canvas-grid coordinates
    Vec3 velocity{0};      ///< canvas cells per second
    Vec3 localRestPos{0};  ///< brush-grid coordinates of its slot
    float stiffness = 0;
    float damping = 0;
    float density = 0;  ///< pigment load; OutsideBrush marks a slot that is not part of the brush body
    Vec4 color{0};      ///< pigment colour (sRGB), alpha times the load

    static constexpr float OutsideBrush = -1;
};

static_assert(sizeof(PaintParticle) == 64 && sizeof(BrushNode) == 64, "the kernels read 64-byte records");
static_assert(offsetof(PaintParticle, color) == 48 && offsetof(BrushNode, color) == 48);

/// How a brush moves: copied into the controller fields of the same names with the prefix "brush".
struct BrushPhysicsPreset {
    std::string name;
    float airStiffnessRoot = 0, airStiffnessTip = 0, contactStiffnessRoot = 0, contactStiffnessTip = 0;
    float airDampingRoot = 0, airDampingTip = 0, contactDampingRoot = 0, contactDampingTip = 0;
    float airLagSeconds = 0, contactLagSeconds = 0, lagStrength = 0, maxLagCells = 0;
    float contactSpread = 0, contactSpreadTip = 0, contactSpreadMaxForce = 0;
    float stretchAllowanceRoot = 0, stretchAllowanceTip = 0;
};

/// How a brush lays and takes paint: copied into the controller fields of the same names.
struct BrushPaintPreset {
    std::string name;
    float transferRate = 0, brushDepositCapacity = 0, brushPickupRate = 0, brushStillDepositScale = 0;
    float brushMovingDepositScale = 0, brushMovingPickupScale = 0, brushScrapeStrength = 0;
    float brushScrapeMinPressure = 0, brushPressureToFlow = 0, brushPressureDrag = 0;
};

}  // namespace vt
