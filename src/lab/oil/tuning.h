// The tuning values of the oil-paint fluid laboratory, with their defaults, their alternative set and their ranges.
#pragma once

#include "platform/gpu/material.h"

namespace vt {

/// Lengths are world units unless named cells; times are seconds. Stiffness and damping act on a node of unit mass.
struct OilPaintTuning {
    float cellSize = 0.01f;
    float brushCellSize = 0.01f;
    float canvasDamping = 2.5f;
    float canvasFriction = 18;
    float staticFriction = 0.18f;
    float brushStrength = 6;
    float transferRate = 0.35f;
    float brushSupplyRate = 1;
    float advectionStrength = 0.28f;
    float maxMoveCells = 1;
    float gravity = 0.15f;
    float brushStiffness = 450;
    float brushDamping = 15;
    float canvasDefaultViscosity = 0.45f;
    float canvasDefaultDiameter = 1;
    float canvasDefaultSupport = 0.25f;
    float canvasDefaultHumidity = 0.35f;
    float brushPigmentDensity = 1;
    float brushViscosity = 0.7f;
    float brushDiameter = 1.15f;
    float brushSupport = 0.2f;
    float brushHumidity = 0.8f;
    float brushElasticity = 0.9f;
    Color brushPigmentColor = Black;
    bool brushAutoReplenish = true;
    float renderDensityScale = 2.5f;
    Color canvasBaseColor{0.86f, 0.82f, 0.72f, 1};
    float brushAirLagSeconds = 0.16f;
    float brushContactLagSeconds = 0.035f;
    float brushLagStrength = 1.2f;
    float brushMaxLagCells = 8;
    float brushAirStiffnessRoot = 150;
    float brushAirStiffnessTip = 40;
    float brushContactStiffnessRoot = 280;
    float brushContactStiffnessTip = 95;
    float brushAirDampingRoot = 16;
    float brushAirDampingTip = 6;
    float brushContactDampingRoot = 24;
    float brushContactDampingTip = 10;
    float brushMaxNodeSpeed = 120;
    float brushAirReturnRate = 0.45f;
    float brushContactReturnRate = 1.4f;
    float brushLimitRootAlpha = 0.18f;
    float brushLimitTipAlpha = 0.06f;
    float brushFloorFriction = 0.35f;
    float brushContactFriction = 1;
    float brushGravityScale = 1;
    float brushSurfaceGrip = 0.35f;
    float brushSurfaceDrag = 22;
    float brushSurfaceStickiness = 18;
    float brushSurfaceMaxDragForce = 180;
    float brushContactNormalDamping = 8;
    float brushSurfaceHeightScale = 4;
    float brushContactSharpness = 2.5f;
    float brushContactPadding = 0.25f;
    float brushContactSampleRadius = 1;
    float brushTangentFriction = 24;
    float brushWetGrip = 2;
    float brushWetDamping = 8;
    float brushWetLagScale = 0.5f;
    float brushMaxContactForce = 220;
    float brushMaxTangentForce = 160;
    float brushContactSpread = 35;
    float brushContactSpreadTip = 1.5f;
    float brushContactSpreadMaxForce = 120;
    float brushStretchAllowanceRoot = 0;
    float brushStretchAllowanceTip = 0.02f;
    float stickyDistance = 2.5f;
    float pigmentCohesion = 35;
    float brushPickupRate = 0.65f;
    float brushDepositCapacity = 1;
    float brushPressureToFlow = 0.55f;
    float brushPressureSideFlow = 0.75f;
    float brushPressureDrag = 0.65f;
    float brushPressurePickupBoost = 1.8f;
    float brushMaxPressureVelocity = 3.5f;
    float maxPaintDensity = 6;
    float heightMapScale = 0.18f;
    int tileSize = 64;
    float brushMoveSpeedForFullTransfer = 12;
    float brushStillDepositScale = 0.04f;
    float brushMovingDepositScale = 1;
    float brushMovingPickupScale = 2.4f;
    float brushScrapeStrength = 2.2f;
    float brushScrapeMinPressure = 0.35f;
    bool usePhysicsControlMap = true;
    float physicsPressureMin = 0.35f, physicsPressureMax = 2.2f;
    float physicsFlowMin = 0.25f, physicsFlowMax = 2.5f;
    float physicsPickupMin = 0.15f, physicsPickupMax = 3;
    float pressureExportScale = 1;

    /// The alternative set: a firmer hold on the ground, heavier and wetter paint, a more eager brush.
    void set();
    /// Clamps every value to its range, as an edit does.
    void validate();
    /// Sets every value that the kernels read, under its shader name. `hasControlMap` says whether a control map
    /// is bound, which the map switch needs.
    void upload(ComputeShader& shader, bool hasControlMap) const;
};

/// The shader name of a field: an underscore, then the name with its first letter in upper case.
std::string shaderNameOf(std::string_view field);

}  // namespace vt
