/*
 * Carries the tuning values from the fields of OilPaintTuning to the compute shader and keeps them
 * within limits. Two tables of member pointers do most of the work: validate walks one to clamp
 * fields in place, and upload walks the other to send fields under names that shaderNameOf
 * derives. The few values that need another name, a scale or a lower limit are sent by hand after
 * the loop. Upload sends the fields as they stand, so validate has to run before it for the limits
 * to reach the kernels.
 */
#include "lab/oil/tuning.h"

#include <cctype>

namespace vt {
namespace {

// Pairs a field with its name, so that one loop can read any of them through the member pointer.
// The compiler checks the pointer but not the string: a misspelt name still builds and sends the
// value under a name that the kernels do not read.
struct Field {
    const char* name;
    float OilPaintTuning::*member;
};

/// Every float that the kernels read under the name its field gives.
// clang-format off
constexpr Field Uploaded[] = {
    {"cellSize", &OilPaintTuning::cellSize}, {"brushCellSize", &OilPaintTuning::brushCellSize},
    {"canvasDamping", &OilPaintTuning::canvasDamping}, {"canvasFriction", &OilPaintTuning::canvasFriction},
    {"staticFriction", &OilPaintTuning::staticFriction}, {"brushStrength", &OilPaintTuning::brushStrength},
    {"transferRate", &OilPaintTuning::transferRate}, {"brushSupplyRate", &OilPaintTuning::brushSupplyRate},
    {"advectionStrength", &OilPaintTuning::advectionStrength}, {"maxMoveCells", &OilPaintTuning::maxMoveCells},
    {"gravity", &OilPaintTuning::gravity},
    {"canvasDefaultViscosity", &OilPaintTuning::canvasDefaultViscosity},
    {"canvasDefaultDiameter", &OilPaintTuning::canvasDefaultDiameter},
    {"canvasDefaultSupport", &OilPaintTuning::canvasDefaultSupport},
    {"canvasDefaultHumidity", &OilPaintTuning::canvasDefaultHumidity},
    {"renderDensityScale", &OilPaintTuning::renderDensityScale},
    {"brushAirLagSeconds", &OilPaintTuning::brushAirLagSeconds},
    {"brushContactLagSeconds", &OilPaintTuning::brushContactLagSeconds},
    {"brushLagStrength", &OilPaintTuning::brushLagStrength}, {"brushMaxLagCells", &OilPaintTuning::brushMaxLagCells},
    {"brushAirStiffnessRoot", &OilPaintTuning::brushAirStiffnessRoot},
    {"brushAirStiffnessTip", &OilPaintTuning::brushAirStiffnessTip},
    {"brushContactStiffnessRoot", &OilPaintTuning::brushContactStiffnessRoot},
    {"brushContactStiffnessTip", &OilPaintTuning::brushContactStiffnessTip},
    {"brushAirDampingRoot", &OilPaintTuning::brushAirDampingRoot},
    {"brushAirDampingTip", &OilPaintTuning::brushAirDampingTip},
    {"brushContactDampingRoot", &OilPaintTuning::brushContactDampingRoot},
    {"brushContactDampingTip", &OilPaintTuning::brushContactDampingTip},
    {"brushMaxNodeSpeed", &OilPaintTuning::brushMaxNodeSpeed},
    {"brushAirReturnRate", &OilPaintTuning::brushAirReturnRate},
    {"brushContactReturnRate", &OilPaintTuning::brushContactReturnRate},
    {"brushLimitRootAlpha", &OilPaintTuning::brushLimitRootAlpha},
    {"brushLimitTipAlpha", &OilPaintTuning::brushLimitTipAlpha},
    {"brushFloorFriction", &OilPaintTuning::brushFloorFriction},
    {"brushContactFriction", &OilPaintTuning::brushContactFriction},
    {"brushGravityScale", &OilPaintTuning::brushGravityScale},
    {"brushSurfaceGrip", &OilPaintTuning::brushSurfaceGrip}, {"brushSurfaceDrag", &OilPaintTuning::brushSurfaceDrag},
    {"brushSurfaceStickiness", &OilPaintTuning::brushSurfaceStickiness},
    {"brushSurfaceMaxDragForce", &OilPaintTuning::brushSurfaceMaxDragForce},
    {"brushContactNormalDamping", &OilPaintTuning::brushContactNormalDamping},
    {"brushSurfaceHeightScale", &OilPaintTuning::brushSurfaceHeightScale},
    {"brushContactSharpness", &OilPaintTuning::brushContactSharpness},
    {"brushContactPadding", &OilPaintTuning::brushContactPadding},
    {"brushContactSampleRadius", &OilPaintTuning::brushContactSampleRadius},
    {"brushTangentFriction", &OilPaintTuning::brushTangentFriction}, {"brushWetGrip", &OilPaintTuning::brushWetGrip},
    {"brushWetDamping", &OilPaintTuning::brushWetDamping}, {"brushWetLagScale", &OilPaintTuning::brushWetLagScale},
    {"brushMaxContactForce", &OilPaintTuning::brushMaxContactForce},
    {"brushMaxTangentForce", &OilPaintTuning::brushMaxTangentForce},
    {"brushContactSpread", &OilPaintTuning::brushContactSpread},
    {"brushContactSpreadTip", &OilPaintTuning::brushContactSpreadTip},
    {"brushContactSpreadMaxForce", &OilPaintTuning::brushContactSpreadMaxForce},
    {"brushStretchAllowanceRoot", &OilPaintTuning::brushStretchAllowanceRoot},
    {"brushStretchAllowanceTip", &OilPaintTuning::brushStretchAllowanceTip},
    {"stickyDistance", &OilPaintTuning::stickyDistance}, {"pigmentCohesion", &OilPaintTuning::pigmentCohesion},
    {"brushPickupRate", &OilPaintTuning::brushPickupRate},
    {"brushDepositCapacity", &OilPaintTuning::brushDepositCapacity},
    {"brushPressureToFlow", &OilPaintTuning::brushPressureToFlow},
    {"brushPressureSideFlow", &OilPaintTuning::brushPressureSideFlow},
    {"brushPressureDrag", &OilPaintTuning::brushPressureDrag},
    {"brushPressurePickupBoost", &OilPaintTuning::brushPressurePickupBoost},
    {"brushMaxPressureVelocity", &OilPaintTuning::brushMaxPressureVelocity},
    {"maxPaintDensity", &OilPaintTuning::maxPaintDensity}, {"heightMapScale", &OilPaintTuning::heightMapScale},
    {"brushStillDepositScale", &OilPaintTuning::brushStillDepositScale},
    {"brushMovingDepositScale", &OilPaintTuning::brushMovingDepositScale},
    {"brushMovingPickupScale", &OilPaintTuning::brushMovingPickupScale},
    {"brushScrapeStrength", &OilPaintTuning::brushScrapeStrength},
    {"brushScrapeMinPressure", &OilPaintTuning::brushScrapeMinPressure},
    {"physicsPressureMin", &OilPaintTuning::physicsPressureMin},
    {"physicsPressureMax", &OilPaintTuning::physicsPressureMax},
    {"physicsFlowMin", &OilPaintTuning::physicsFlowMin}, {"physicsFlowMax", &OilPaintTuning::physicsFlowMax},
    {"physicsPickupMin", &OilPaintTuning::physicsPickupMin}, {"physicsPickupMax", &OilPaintTuning::physicsPickupMax},
};

// The limits of one field, both ends included. A field without an entry is left as it was set;
// cellSize, gravity and transferRate are among these, so code that divides by such a value needs
// its own guard.
struct Range {
    float OilPaintTuning::*member;
    float low, high;
};

// An infinite upper end leaves the field limited from below only, which lets one loop serve both
// kinds of entry.
constexpr float Unbounded = INFINITY;
// Not everything listed here is uploaded by the table above: brushStiffness, brushDamping and
// brushPigmentDensity are limited here too, though they have no entry there. A new field that must
// stay in range needs a line here as well as one there.
constexpr Range Ranges[] = {
    {&OilPaintTuning::canvasFriction, 0, Unbounded}, {&OilPaintTuning::staticFriction, 0, Unbounded},
    {&OilPaintTuning::brushSupplyRate, 0, Unbounded}, {&OilPaintTuning::advectionStrength, 0, Unbounded},
    {&OilPaintTuning::maxMoveCells, 0, 1}, {&OilPaintTuning::brushStiffness, 0.1f, Unbounded},
    {&OilPaintTuning::brushDamping, 0, Unbounded}, {&OilPaintTuning::canvasDefaultViscosity, 0, 1},
    {&OilPaintTuning::canvasDefaultDiameter, 0.01f, Unbounded}, {&OilPaintTuning::canvasDefaultSupport, 0, 1},
    {&OilPaintTuning::canvasDefaultHumidity, 0, 1}, {&OilPaintTuning::brushPigmentDensity, 0, 1},
    {&OilPaintTuning::brushViscosity, 0, 1}, {&OilPaintTuning::brushDiameter, 0.01f, Unbounded},
    {&OilPaintTuning::brushSupport, 0, 1}, {&OilPaintTuning::brushHumidity, 0, 1},
    {&OilPaintTuning::brushElasticity, 0, 1}, {&OilPaintTuning::brushAirLagSeconds, 0, Unbounded},
    {&OilPaintTuning::brushContactLagSeconds, 0, Unbounded}, {&OilPaintTuning::brushLagStrength, 0, Unbounded},
    {&OilPaintTuning::brushMaxLagCells, 0, Unbounded}, {&OilPaintTuning::brushAirStiffnessRoot, 0, Unbounded},
    {&OilPaintTuning::brushAirStiffnessTip, 0, Unbounded}, {&OilPaintTuning::brushContactStiffnessRoot, 0, Unbounded},
    {&OilPaintTuning::brushContactStiffnessTip, 0, Unbounded}, {&OilPaintTuning::brushAirDampingRoot, 0, Unbounded},
    {&OilPaintTuning::brushAirDampingTip, 0, Unbounded}, {&OilPaintTuning::brushContactDampingRoot, 0, Unbounded},
    {&OilPaintTuning::brushContactDampingTip, 0, Unbounded}, {&OilPaintTuning::brushMaxNodeSpeed, 1, Unbounded},
    {&OilPaintTuning::brushAirReturnRate, 0, Unbounded}, {&OilPaintTuning::brushContactReturnRate, 0, Unbounded},
    {&OilPaintTuning::brushLimitRootAlpha, 0, 1}, {&OilPaintTuning::brushLimitTipAlpha, 0, 1},
    {&OilPaintTuning::brushFloorFriction, 0, 1}, {&OilPaintTuning::brushContactFriction, 0, Unbounded},
    {&OilPaintTuning::brushGravityScale, 0, Unbounded}, {&OilPaintTuning::brushSurfaceGrip, 0, Unbounded},
    {&OilPaintTuning::brushSurfaceDrag, 0, Unbounded}, {&OilPaintTuning::brushSurfaceStickiness, 0, Unbounded},
    {&OilPaintTuning::brushSurfaceMaxDragForce, 0, Unbounded},
    {&OilPaintTuning::brushContactNormalDamping, 0, Unbounded},
    {&OilPaintTuning::brushSurfaceHeightScale, 0, Unbounded}, {&OilPaintTuning::brushContactSharpness, 0, Unbounded},
    {&OilPaintTuning::brushContactPadding, 0, Unbounded}, {&OilPaintTuning::brushContactSampleRadius, 0, 3},
    {&OilPaintTuning::brushTangentFriction, 0, Unbounded}, {&OilPaintTuning::brushWetGrip, 0, Unbounded},
    {&OilPaintTuning::brushWetDamping, 0, Unbounded}, {&OilPaintTuning::brushWetLagScale, 0, Unbounded},
    {&OilPaintTuning::brushMaxContactForce, 0, Unbounded}, {&OilPaintTuning::brushMaxTangentForce, 0, Unbounded},
    {&OilPaintTuning::brushStretchAllowanceRoot, 0, 0.2f}, {&OilPaintTuning::brushStretchAllowanceTip, 0, 0.2f},
};
// clang-format on

}  // namespace

// Puts an underscore in front and capitalises the first letter, so cellSize becomes _CellSize and
// brushAirLagSeconds becomes _BrushAirLagSeconds. The rest of the name is kept, so renaming an
// entry in the table also renames what the shader receives.
std::string shaderNameOf(std::string_view field) {
    std::string name = "_" + std::string(field);
    // Index 1 is the field's first letter, after the underscore. The cast to unsigned char is
    // required because toupper is undefined for negative values, which a plain char can hold.
    name[1] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[1])));
    return name;
}

// Overwrites a chosen group of fields with one fixed look of paint and brush. Fields not named
// here, such as cellSize or the stiffness in air, keep their present values, so the result depends
// on what was set before. Nothing is sent to the shader: the kernels see the change after the next
// upload.
void OilPaintTuning::set() {
    canvasFriction = 8;
    staticFriction = 0.04f;
    transferRate = 0.28f;
    brushSupplyRate = 1.15f;
    advectionStrength = 0.35f;
    gravity = 1.5f;
    canvasDefaultViscosity = 0.75f;
    canvasDefaultHumidity = 0.68f;
    brushContactStiffnessTip = 45;
    brushLimitTipAlpha = 0.02f;
    brushSurfaceStickiness = 24;
    brushSurfaceHeightScale = 8;
    brushContactSharpness = 4;
    brushContactPadding = 0.6f;
    brushTangentFriction = 40;
    brushContactSpread = 80;
    brushContactSpreadTip = 0.8f;
    brushContactSpreadMaxForce = 260;
    brushPickupRate = 1.4f;
    brushDepositCapacity = 3;
    brushPressureToFlow = 0.55f;
    brushPressureSideFlow = 0.75f;
    brushPressureDrag = 0.95f;
    maxPaintDensity = 6;
    // This field has no entry in either table; upload sends it separately with its own lower
    // limit.
    brushMoveSpeedForFullTransfer = 12;
    brushStillDepositScale = 0.06f;
    brushMovingDepositScale = 1.35f;
    brushMovingPickupScale = 4;
    brushScrapeStrength = 3.2f;
    brushScrapeMinPressure = 0.18f;
}

// Brings each listed field into its range, one at a time; no rule ties two fields together, so a
// minimum may still exceed its matching maximum.
void OilPaintTuning::validate() {
    for (const Range& range : Ranges) {
        // The reference makes the assignment below write to the field itself, so the owner's
        // values change and not just what is uploaded. A maxMoveCells of 1.5 becomes 1, and a
        // brushStiffness of 0 becomes 0.1.
        float& value = this->*range.member;
        value = ClampFinite(value, range.low, range.high, range.low);
    }
}

// Reads the fields without changing them. The caller says whether a control map exists, because
// the texture is held outside this class.
void OilPaintTuning::upload(ComputeShader& shader, bool hasControlMap) const {
    // The derived names are what the kernels must declare; the entry for gravity, for example,
    // arrives as _Gravity.
    for (const Field& field : Uploaded) shader.set(shaderNameOf(field.name), this->*field.member);
    // The same value goes out twice: the loop has already sent it as _StaticFriction, so changing
    // staticFriction affects canvas and brush settings together.
    shader.set("_BrushFriction", staticFriction);
    // The field runs from 0 to 1 and is sent at a hundredth of that: 0.5 arrives as 0.005.
    shader.set("_BrushElasticity", brushElasticity * 0.01f);
    // The lower limit applies only to the value sent, so a speed of 0 stays 0 in the field while
    // the kernels receive 0.001.
    shader.set("_BrushMoveSpeedForFullTransfer", std::max(brushMoveSpeedForFullTransfer, 0.001f));
    shader.set("_CanvasBaseColor", canvasBaseColor);
    // The conditional binds more loosely than &&, so 1 is sent only when the option is on and a
    // map is present; switching the option on without a map sends 0.
    shader.set("_UsePhysicsControlMap", usePhysicsControlMap && hasControlMap ? 1 : 0);
}

}  // namespace vt
