/*
 * Builds the bench once in onCreate, then turns input into a brush pose every frame. The
 * controller is the hub: it supplies the canvas geometry for all placements and is given the
 * marker's transform, the display's renderer and the pigment colour. In onFrame, keys and camera
 * are handled first, then a pointer or pen pose is sought, and the marker is eased toward it,
 * lifted clear, left alone or moved by the automatic stroke. The flags for lifting, yaw lock and
 * manual rotation carry over between frames, so the order of the steps in onFrame matters.
 */
#include "lab/oil/oil_paint_debug_bootstrap.h"

#include <glm/gtc/quaternion.hpp>
#include <numbers>
#include <random>

#include "lab/oil/shapes.h"
#include "platform/runtime.h"

namespace vt {
namespace {

/// How high the tip of a resting brush hangs over the canvas floor: above the tallest paint a stroke leaves.
constexpr float RestingClearanceCells = 14;

/// The pointer's movement as a raw axis: a tenth per pixel, as a mouse reports with the usual sensitivity.
constexpr float MouseAxisPerPixel = 0.1f;

Vec3 forwardOf(const SceneObject& object) { return object.rotation() * Vec3(0, 0, 1); }
Vec3 rightOf(const SceneObject& object) { return object.rotation() * Vec3(1, 0, 0); }
Vec3 upOf(const SceneObject& object) { return object.rotation() * Vec3(0, 1, 0); }
// Needs a direction that is neither zero, which cannot be normalized, nor vertical, which leaves
// no sideways axis against the world's up. The left-handed form makes +z the forward axis, as
// forwardOf assumes.
Quat lookAlong(Vec3 direction) { return glm::quatLookAtLH(glm::normalize(direction), Vec3(0, 1, 0)); }

// Only a failure of the first shader is caught; if the fallback fails too, its exception reaches
// the caller.
MaterialPtr materialOr(const char* shader, const char* fallback) {
    try {
        return makeMaterial(shader);
    } catch (const std::exception&) {
        return makeMaterial(fallback);
    }
}

}  // namespace

// Works without a controller too: the marker, camera and light are still made, while the display
// plane and the framing are skipped.
void OilPaintDebugBootstrap::onCreate() {
    controller = object().get<OilPaintFluidController>();
    if (!oilPaintFluid) oilPaintFluid = FindDefaultComputeShader();
    // The shader is handed over before the controller is enabled, so that it is in place by then.
    // With no shader the controller is not enabled here.
    if (controller && oilPaintFluid) {
        controller->oilPaintFluid = oilPaintFluid;
        controller->setEnabled(true);
    }
    CreateBrushMarker();
    if (createDisplayPlane) CreateDisplayPlane();
    debugCamera = Camera::main();
    if (createDebugCamera) debugCamera = GetOrCreateCamera();
    if (createDebugLight) CreateLight();
    // Comes after the camera is chosen, since it moves whatever camera() returns.
    FrameCameraToCanvas();
    std::uniform_real_distribution<float> unit(0, 1);
    std::random_device seed;
    // Starts the automatic stroke at a random point of its cycle, between 0 and 4 seconds in for a
    // motionDuration of 4. The floor of 0.01 matches the one in UpdateAutoStroke.
    timeOffset = unit(seed) * std::max(motionDuration, 0.01f);
}

void OilPaintDebugBootstrap::CreateBrushMarker() {
    SceneObject& marker = object().createChild("Debug Oil Brush");
    marker.setLocalScale(Vec3(0.075f));
    const MaterialPtr material = materialOr("lab/lit.frag", "common/unlit.frag");
    material->set("_Color", Black);
    marker.add<MeshRenderer>(makeSphere(), material);
    brushTransform = &marker;
    if (controller) {
        // The marker is lifted to its resting place before the controller learns of it, so the
        // controller does not first meet it at its parent's origin.
        marker.setPosition(restingPlace(controller->GetCanvasCenterWorld()));
        controller->SetBrushTransform(&marker);
    }
}

// Above the canvas with the whole brush clear of it and of the paint on it, so that a brush at rest lays no paint.
Vec3 OilPaintDebugBootstrap::restingPlace(Vec3 over) const {
    // A row of n nodes spans n - 1 gaps: 8 nodes spaced 0.01 apart are 0.07 long. Callers must
    // have checked the controller, which is used here without a test.
    const float length = controller->brushCellSize * (controller->brushSize.y - 1);
    const float clearance = controller->cellSize * RestingClearanceCells;
    return {over.x, controller->canvasOrigin.y + length + clearance, over.z};
}

void OilPaintDebugBootstrap::CreateDisplayPlane() {
    if (!controller) return;
    SceneObject& plane = object().createChild("Debug Oil Canvas Display");
    plane.setPosition(controller->GetCanvasCenterWorld());
    const IVec3 size = controller->canvasSize;
    // The display mesh is 10 units square, hence the division. SetDebugRenderer comes last because
    // it may at once replace this scale with the mirrored one.
    plane.setLocalScale({controller->cellSize * size.x / 10, 1, controller->cellSize * size.z / 10});
    const MaterialPtr material = materialOr("lab/canvas_display.frag", "common/unlit.frag");
    material->set("_Color", White);
    controller->SetDebugRenderer(&plane.add<MeshRenderer>(makeDisplayPlane(), material));
}

// A main camera already in the scene is used with its own settings; only a new one gets the
// background and depth buffer below.
Camera* OilPaintDebugBootstrap::GetOrCreateCamera() {
    if (Camera* found = Camera::main()) return found;
    SceneObject& holder = scene().create("Debug Oil Paint Camera");
    holder.tag = Camera::MainTag;
    Camera& made = holder.add<Camera>();
    made.background = Color{0.18f, 0.18f, 0.16f, 1};
    made.depthBuffer = true;  // the particle view is solid cubes in depth
    return &made;
}

void OilPaintDebugBootstrap::CreateLight() {
    // One light of any kind in the scene is enough to leave the lighting alone.
    if (!scene().all<Light>().empty()) return;
    SceneObject& holder = scene().create("Debug Oil Paint Light");
    holder.setLocalRotation(fromEuler({50, -25, 0}));
    holder.add<Light>().setIntensity(1.2f);
}

// Prefers the bench's own camera and falls back to the main one; the result can still be null, so
// callers test it.
Camera* OilPaintDebugBootstrap::camera() const {
    Camera* own = debugCamera.get();
    return own ? own : Camera::main();
}

// Places the camera by the longer side of the canvas, so the view suits any canvas size. Runs at
// start and again on F, which undoes all flying, turning and zooming.
void OilPaintDebugBootstrap::FrameCameraToCanvas() {
    Camera* view = camera();
    if (!view || !controller) return;
    const Vec3 centre = controller->GetCanvasCenterWorld();
    const float extent =
        std::max(controller->cellSize * controller->canvasSize.x, controller->cellSize * controller->canvasSize.z);
    SceneObject& holder = view->object();
    if (initialPerspectiveView) {
        view->orthographic = false;
        view->fieldOfView = initialFieldOfView;
        // With an extent of 2 and the default settings the target lies 0.24 above the canvas
        // centre and the camera 2.9 away from it. The minimum distance of 0.1 keeps the two apart,
        // so lookAlong gets a direction of some length.
        const Vec3 target = centre + Vec3(0, 1, 0) * extent * initialCameraHeightOffset;
        const Vec3 direction = fromEuler({initialCameraPitch, initialCameraYaw, 0}) * Vec3(0, 0, 1);
        const float distance = std::max(extent * initialCameraDistanceScale, 0.1f);
        holder.setPosition(target - direction * distance);
        holder.setRotation(lookAlong(target - holder.position()));
    } else {
        view->orthographic = true;
        // An extent of 1 gives 0.72; an extent of 6 would give 4.32 and is held at the default
        // maximum of 4.
        view->orthographicSize = std::clamp(extent * 0.72f, minOrthographicSize, maxOrthographicSize);
        holder.setPosition(centre + Vec3(0, extent * 1.15f, extent * -0.08f));
        // At 88 degrees the view direction keeps a flat part of about 0.035, whose square, 0.0012,
        // passes the 0.0001 test in TryGetMouseBrushPose. Looking straight down, a stroke could
        // not take its first heading from the camera.
        holder.setRotation(fromEuler({88, 0, 0}));
    }
}

void OilPaintDebugBootstrap::onFrame() {
    if (!controller || !brushTransform) return;
    SceneObject& marker = *brushTransform;
    const float dt = frameClock().frameDuration;
    // The yaw is taken once, when Space goes down, and holds until it is released.
    if (input().wentDown(Key::Space)) {
        isBrushYRotationLocked = true;
        lockedBrushYRotation = toEuler(marker.rotation()).y;
    }
    if (input().wentUp(Key::Space)) isBrushYRotationLocked = false;

    if (!debugCamera) debugCamera = Camera::main();
    if (enableCameraControl && camera()) UpdateCameraControl(*camera());
    // Stored after UpdateCameraControl has used the old value, and even when camera control is
    // off, so that switching it on causes no jump.
    m_previousMouse = input().mousePosition();
    if (enableBrushColorHotkeys) UpdateBrushColorHotkeys();
    if (input().wentDown(Key::F)) FrameCameraToCanvas();
    if (input().wentDown(Key::P)) PlaceBrushAtCanvasCenterForTest();
    // Switching the option off also drops the override, and the brush follows its heading again.
    if (enableManualPenRotation)
        UpdateManualPenRotation();
    else
        isManualRotationOverridden = false;

    // The right button turns the camera, so holding it suspends a mouse stroke. A pen can still
    // draw.
    bool drawing = enableMouseBrushControl && input().held(Key::Mouse0) && !input().held(Key::Mouse1);
    if (enablePenControl) drawing = drawing || penDrawing();
    if (!drawing && wasDrawing && resetColorOnRelease) SetBrushColor(defaultBrushColor);

    // Compares with the previous frame, so this and the colour reset above must come before
    // wasDrawing is overwritten.
    if (wasDrawing && !drawing) m_lifting = true;
    if (drawing) m_lifting = false;
    wasDrawing = drawing;
    const auto pose = drawing ? TryGetMouseBrushPose() : std::nullopt;
    // Exponential easing, so the speed of the approach does not depend on the frame rate: at 60
    // frames a second and a rate of 18, each frame covers about 26% of what is left.
    const float follow = clamp01(1 - std::exp(-dt * brushFollowSpeed));
    if (!pose) {
        // Forgetting the last position keeps the next stroke from taking its first heading from
        // the gap between two strokes.
        hasPreviousMouseBrushPosition = false;
        if (enableAutoStrokeWhenNotDrawing) return UpdateAutoStroke();
        // A brush let go of springs back up clear of the canvas, instead of resting in the paint and bleeding there.
        if (m_lifting) marker.setPosition(glm::mix(marker.position(), restingPlace(marker.position()), follow));
        return;
    }
    marker.setPosition(marker.position() + (pose->first - marker.position()) * follow);
    if (enableBrushRotation) {
        // The turn is blended first and the lock applied to the result, so the yaw stays exact
        // during the blend as well.
        const Quat turned = glm::slerp(marker.rotation(), pose->second, 1 - std::exp(-dt * brushRotationSpeed));
        marker.setRotation(ApplyBrushYRotationLock(turned));
    }
}

// Tests the same sources in the same order as TryGetMouseBrushPose does to choose pen mode; the
// two have to change together, or a stroke would begin with one device and be placed by another.
bool OilPaintDebugBootstrap::penDrawing() const {
    const std::optional<Pen>& pen = input().pen();
    if (pen && pen->pressure > 0.001f) return true;
    // Touches are listed while they are down: one that ended or was cancelled is gone.
    return !input().touches().empty() && input().touches()[0].type == TouchType::Stylus;
}

void OilPaintDebugBootstrap::UpdateBrushColorHotkeys() {
    const Color colors[] = {key1Color, key2Color, key3Color, key4Color, key5Color, key6Color, key7Color, key8Color};
    for (int i = 0; i < 8; ++i) {
        // Relies on the digit keys having consecutive values from Alpha1; the bound of 8 must
        // match the array above.
        if (input().wentDown(Key::Alpha1 + i)) SetBrushColor(colors[i]);
    }
}

void OilPaintDebugBootstrap::SetBrushColor(Color color) {
    if (controller) controller->SetBrushPigmentColor(color, refillBrushWhenChangingColor);
}

void OilPaintDebugBootstrap::PlaceBrushAtCanvasCenterForTest() {
    if (!controller || !brushTransform) return;
    brushTransform->setPosition(controller->GetCanvasCenterWorld() + Vec3(0, 1, 0) * brushHeight);
    brushTransform->setRotation(fromEuler({mouseBrushTilt, 0, 0}));
    hasPreviousMouseBrushPosition = false;
    // Otherwise the lift after a release would pull the brush back up from the test position.
    m_lifting = false;
}

void OilPaintDebugBootstrap::UpdateManualPenRotation() {
    const auto count = [](Key key) { return input().held(key) ? 1.f : 0.f; };
    const float up = count(Key::UpArrow), down = count(Key::DownArrow);
    const float left = count(Key::LeftArrow), right = count(Key::RightArrow);
    // With no arrow held the override stays as it is, so the brush keeps its hand-set rotation
    // after the keys are let go.
    if (up + down + left + right == 0) return;
    if (!isManualRotationOverridden) {
        // Starts from the marker's present rotation, so the first key press causes no jump.
        overriddenRotation = brushTransform->rotation();
        isManualRotationOverridden = true;
    }
    const float step = manualPenRotationSpeed * frameClock().frameDuration;
    // Multiplying on the right turns about the brush's own axes. At 120 degrees a second, a frame
    // of 1/60 second adds 2 degrees.
    overriddenRotation = overriddenRotation * fromEuler({(up - down) * step, 0, (left - right) * step});
}

// Meets the pointer's line with the canvas plane, raises the hit by the brush height and picks a
// rotation. A successful call also stores the position that the next call measures its heading
// from, so an extra call within a frame changes the result.
std::optional<std::pair<Vec3, Quat>> OilPaintDebugBootstrap::TryGetMouseBrushPose() {
    Camera* view = camera();
    if (!view || !controller) return std::nullopt;
    Vec2 pointer = input().mousePosition();
    bool penMode = false;
    float pressure = 0;
    Vec2 tilt(0);
    if (enablePenControl) {
        const std::optional<Pen>& pen = input().pen();
        if (pen && pen->pressure > 0.001f) {
            penMode = true, pressure = pen->pressure, tilt = pen->tilt, pointer = pen->position;
        } else if (!input().touches().empty() && input().touches()[0].type == TouchType::Stylus) {
            // The stylus leans as far from upright as its altitude says, toward its azimuth.
            const Touch& touch = input().touches()[0];
            // Dividing by at least 1 keeps a touch that reports a maximum of 0 from dividing by
            // zero.
            penMode = true, pressure = touch.pressure / std::max(touch.maximumPressure, 1.f), pointer = touch.position;
            // An upright stylus gives zero. At an altitude of 60 degrees and an azimuth of 90 the
            // tilt is (0.5, 0), which the multiplier of 60 turns into a lean of 30 degrees.
            tilt = std::cos(touch.altitude) * Vec2(std::sin(touch.azimuth), std::cos(touch.azimuth));
        }
    }
    const auto [nearPoint, farPoint] = view->lineThrough(pointer);
    const Vec3 direction = farPoint - nearPoint;
    const Vec3 centre = controller->GetCanvasCenterWorld();
    // A line almost parallel to the canvas has no usable crossing, and the division below would
    // blow up.
    if (std::abs(direction.y) < 1e-6f) return std::nullopt;
    const float along = (centre.y - nearPoint.y) / direction.y;
    // Written as a negation so that NaN is refused along with crossings behind the near point.
    if (!(along > 0) || !std::isfinite(along)) return std::nullopt;
    Vec3 hit = nearPoint + direction * along;
    const Vec2 half = controller->cellSize * Vec2(controller->canvasSize.x, controller->canvasSize.z) / 2.f;
    // A pointer beyond the canvas is held at its edge, so the stroke runs along the border instead
    // of ending.
    hit.x = std::clamp(hit.x, centre.x - half.x, centre.x + half.x);
    hit.z = std::clamp(hit.z, centre.z - half.y, centre.z + half.y);
    // Pressing harder lowers the brush: with the defaults, no pressure gives 0.08, half gives
    // 0.045 and full gives 0.01.
    const float height =
        penMode ? penHeightAtZeroPressure + clamp01(pressure) * (penHeightAtMaxPressure - penHeightAtZeroPressure)
                : brushHeight;
    const Vec3 position = hit + Vec3(0, height, 0);

    Quat rotation = overriddenRotation;
    if (!isManualRotationOverridden) {
        Vec3 heading =
            hasPreviousMouseBrushPosition ? position - previousMouseBrushPosition : forwardOf(view->object());
        heading.y = 0;
        // Below a squared length of 0.0001, a move under 0.01 units, the direction is mostly
        // jitter, so the marker's own heading is kept. If that points straight up or down, +z
        // stands in, and lookAlong never gets a zero vector.
        if (glm::dot(heading, heading) < 0.0001f) heading = forwardOf(*brushTransform) * Vec3(1, 0, 1);
        if (glm::dot(heading, heading) < 0.0001f) heading = Vec3(0, 0, 1);
        const Quat tiltRotation = penMode ? fromEuler({tilt.y * penTiltMultiplier, 0, -tilt.x * penTiltMultiplier})
                                          : fromEuler({mouseBrushTilt, 0, 0});
        // The tilt applies in the brush's own frame and the heading turns the result, so the brush
        // leans relative to its direction of travel.
        rotation = lookAlong(heading) * tiltRotation;
    }
    rotation = ApplyBrushYRotationLock(rotation);
    previousMouseBrushPosition = position;
    hasPreviousMouseBrushPosition = true;
    return std::pair{position, rotation};
}

// Replaces only the y angle, so pitch and roll still follow the stroke while the yaw is locked.
Quat OilPaintDebugBootstrap::ApplyBrushYRotationLock(Quat rotation) const {
    if (!isBrushYRotationLocked) return rotation;
    const Vec3 angles = toEuler(rotation);
    return fromEuler({angles.x, lockedBrushYRotation, angles.z});
}

// Sets the pose directly, without the easing of onFrame. The brush crosses from -0.36 to 0.36 of
// the canvas width while weaving once in depth, then starts again at the left.
void OilPaintDebugBootstrap::UpdateAutoStroke() {
    if (!controller || !brushTransform) return;
    const float duration = std::max(motionDuration, 0.01f);
    const float width = controller->cellSize * controller->canvasSize.x;
    // The frame's own time, so a paused or stepped clock pauses the stroke with it.
    const float u = std::fmod(float(frameClock().now) + timeOffset, duration) / duration;
    const float weave = std::sin(2 * std::numbers::pi_v<float> * u);
    // Smoothstep, slow at both ends. At u = 0.25 it gives 0.156, so x is about -0.25 of the width,
    // while weave is 1 and z is 0.21 of the depth at the default strokeWidth.
    const float eased = u * u * (3 - 2 * u);
    const Vec3 centre = controller->GetCanvasCenterWorld();
    brushTransform->setPosition(centre +
                                Vec3(-0.36f * width + 0.72f * width * eased, brushHeight,
                                     controller->cellSize * controller->canvasSize.z * weave * strokeWidth * 0.5f));
    brushTransform->setRotation(fromEuler({weave * 8 + 18, u * 360, -12}));
}

void OilPaintDebugBootstrap::UpdateCameraControl(Camera& view) {
    SceneObject& holder = view.object();
    const float dt = std::max(frameClock().frameDuration, 0.0001f);
    const float speed = cameraMoveSpeed * (input().held(Key::LeftShift) ? cameraFastMultiplier : 1);
    const auto held = [](Key key) { return input().held(key) ? 1.f : 0.f; };
    const Vec3 direction = forwardOf(holder) * (held(Key::W) - held(Key::S)) +
                           rightOf(holder) * (held(Key::D) - held(Key::A)) +
                           upOf(holder) * (held(Key::E) - held(Key::Q));
    // Normalizing makes diagonal flight no faster than straight flight; the test skips it when no
    // key is held or opposite keys cancel out.
    if (glm::dot(direction, direction) > 0.0001f)
        holder.setPosition(holder.position() + glm::normalize(direction) * speed * dt);

    const Vec2 axes = (input().mousePosition() - m_previousMouse) * MouseAxisPerPixel;
    if (input().held(Key::Mouse1)) {
        const float yaw = glm::radians(axes.x * cameraRotateSpeed * 10),
                    pitch = glm::radians(-axes.y * cameraRotateSpeed * 10);
        // Yaw multiplies on the left, about the world's vertical, and pitch on the right, about
        // the camera's own x axis, so looking around does not tip the horizon. A drag of 10 pixels
        // turns 1.8 degrees by default; dt is left out because the movement already covers the
        // frame.
        holder.setRotation(glm::angleAxis(yaw, Vec3(0, 1, 0)) * holder.rotation() *
                           glm::angleAxis(pitch, Vec3(1, 0, 0)));
    }
    const float roll = held(Key::Z) - held(Key::C);
    if (roll != 0)
        holder.setRotation(holder.rotation() *
                           glm::angleAxis(glm::radians(dt * roll * cameraRotateSpeed * 60), Vec3(0, 0, 1)));
    if (input().held(Key::Mouse2)) {
        // Panning grows with the size of the view or the distance to the canvas, so a drag shifts
        // the picture about equally near and far.
        const float reach = view.orthographic
                                ? view.orthographicSize
                                : std::max(glm::distance(holder.position(), controller->GetCanvasCenterWorld()), 0.1f);
        holder.setPosition(holder.position() -
                           (rightOf(holder) * axes.x + upOf(holder) * axes.y) * cameraPanSpeed * reach);
    }
    const float wheel = static_cast<float>(input().wheel());
    if (std::abs(wheel) > 0.0001f) {
        // The exponential makes equal turns forth and back cancel, unless a limit is reached: one
        // unit of wheel scales the view by about 0.89, the reverse by 1.13.
        if (view.orthographic)
            view.orthographicSize = std::clamp(view.orthographicSize * std::exp(-cameraZoomSpeed * wheel),
                                               minOrthographicSize, maxOrthographicSize);
        holder.setPosition(holder.position() + forwardOf(holder) * wheel * speed * 0.25f);
    }
}

}  // namespace vt
