// Turns an empty scene into a test bench for the oil-paint fluid simulation: it hands the controller its shader,
// builds a brush marker, a display plane, a camera and a light, and then drives the brush from the mouse, a pen,
// a stylus or an automatic stroke, with keys for colours, pen rotation and a flying camera.
#pragma once

#include "lab/oil/oil_paint_fluid_controller.h"

namespace vt {

class OilPaintDebugBootstrap : public Component {
public:
    /// The set-up runs as soon as the component is added, so the shader comes with it.
    explicit OilPaintDebugBootstrap(ComputeShaderPtr shader = nullptr) : oilPaintFluid(std::move(shader)) {}

    ComputeShaderPtr oilPaintFluid;
    bool createDisplayPlane = true, createDebugCamera = true, createDebugLight = true;
    bool enableMouseBrushControl = true, enableBrushRotation = true;
    float brushHeight = 0.035f;  ///< of the handle above the canvas when the mouse drives it, world units
    float brushFollowSpeed = 18, brushRotationSpeed = 14;  ///< smoothing rates, per second
    float mouseBrushTilt = 20;                             ///< degrees about the brush's x axis
    bool enablePenControl = true, enableManualPenRotation = true;
    float manualPenRotationSpeed = 120;  ///< degrees per second
    float penHeightAtZeroPressure = 0.08f, penHeightAtMaxPressure = 0.01f, penTiltMultiplier = 60;
    bool enableBrushColorHotkeys = true, refillBrushWhenChangingColor = true, resetColorOnRelease = false;
    Color defaultBrushColor = White;
    Color key1Color = Black, key2Color = White, key3Color{1, 0, 0, 1}, key4Color{1, 0.92156863f, 0.015686275f, 1};
    Color key5Color{0, 0, 1, 1}, key6Color{0, 1, 0, 1}, key7Color{0.55f, 0.25f, 0.08f, 1}, key8Color{0.8f, 0, 0.8f, 1};
    bool initialPerspectiveView = true;
    float initialCameraYaw = 38, initialCameraPitch = 52, initialCameraDistanceScale = 1.45f;
    float initialCameraHeightOffset = 0.12f, initialFieldOfView = 42;
    bool enableCameraControl = true;
    float cameraMoveSpeed = 0.9f, cameraFastMultiplier = 3, cameraRotateSpeed = 0.18f, cameraPanSpeed = 0.0025f;
    float cameraZoomSpeed = 0.12f, minOrthographicSize = 0.08f, maxOrthographicSize = 4;
    bool enableAutoStrokeWhenNotDrawing = false;
    float motionDuration = 4;  ///< seconds per automatic stroke
    float strokeWidth = 0.42f;

    Ref<OilPaintFluidController> controller;
    Ref<SceneObject> brushTransform;
    Ref<Camera> debugCamera;
    float timeOffset = 0;

    void onCreate() override;
    void onFrame() override;

    static ComputeShaderPtr FindDefaultComputeShader() { return nullptr; }
    void FrameCameraToCanvas();
    void PlaceBrushAtCanvasCenterForTest();
    void SetBrushColor(Color color);
    /// The brush pose under the pointer or pen, or none when the pointer misses the canvas plane.
    std::optional<std::pair<Vec3, Quat>> TryGetMouseBrushPose();
    void UpdateAutoStroke();
    Quat ApplyBrushYRotationLock(Quat rotation) const;
    bool yawLocked() const { return isBrushYRotationLocked; }

private:
    void CreateBrushMarker();
    void CreateDisplayPlane();
    Camera* GetOrCreateCamera();
    void CreateLight();
    void UpdateCameraControl(Camera& camera);
    void UpdateBrushColorHotkeys();
    void UpdateManualPenRotation();
    bool penDrawing() const;
    Vec3 restingPlace(Vec3 over) const;
    Camera* camera() const;

    Vec3 previousMouseBrushPosition{0};
    bool hasPreviousMouseBrushPosition = false;
    bool wasDrawing = false;
    bool isBrushYRotationLocked = false;
    float lockedBrushYRotation = 0;
    bool isManualRotationOverridden = false;
    Quat overriddenRotation = NoRotation;
    Vec2 m_previousMouse{0};
    bool m_lifting = false;  ///< from a release until the next stroke or P
};

}  // namespace vt
