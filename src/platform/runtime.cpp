/*
 * Runs the program frame by frame and keeps the picture of the screen. A frame advances the clock,
 * catches up on physics, runs the component callbacks and the interface, and then gathers every
 * reason to draw into one stale flag and region. Drawing repaints that region and clears both.
 * With drawOnDemand set, frames leave the drawing to screenImage().
 */
#include "platform/runtime.h"

#include "platform/scene/camera.h"
#include "platform/ui/canvas.h"

namespace vt {

Runtime::Runtime(Environment environment, Screen screen)
    : environment(std::move(environment)),
      screen(screen),
      preferences(this->environment.persistentFolder + "/preferences.json") {
    if (s_current) throw std::logic_error("only one runtime can exist at a time");
    s_current = this;
    const Rect safe = this->screen.safeArea();
    logInfo("screen {}x{} pixels, {:.0f} dpi, safe area {},{} {}x{}", this->screen.width, this->screen.height,
            this->screen.dpi, safe.x, safe.y, safe.width, safe.height);
}

Runtime::~Runtime() {
    // Goes first, while the preferences and the current runtime are still there for components
    // being destroyed.
    scene.destroyAll();
    guarded([&] { preferences.save(); });
    s_current = nullptr;
}

bool Runtime::runFrame(double elapsedSeconds) {
    ++clock.frame;
    clock.now += elapsedSeconds;
    clock.frameDuration = static_cast<float>(elapsedSeconds);
    input.beginFrame();

    runPhysicsSteps(elapsedSeconds);
    // Comes after physics and before onFrame, so components started here get their first onFrame
    // in the same frame.
    scene.runPendingStarts();
    scene.forEachRunning([](Component& component) { component.onFrame(); });
    scene.scheduler().resume(Wait::Until::Frame);

    gui.begin();
    scene.forEachRunning([](Component& component) { component.onGui(); });
    gui.end();
    for (UiCanvas* canvas : canvasesFrontFirst()) guarded([&] { canvas->prepare(); });
    for (Camera* camera : scene.all<Camera>())
        if (camera->takeSettingsChange()) noteChange(std::nullopt);
    for (Light* light : scene.all<Light>())
        if (light->takeSettingsChange()) noteChange(std::nullopt);
    if (takeRedrawRequest()) noteChange(takeRedrawRegion());
    if (!m_screenImage || m_screenImage->size() != screen.size()) noteChange(std::nullopt);
    const bool drawn = m_screenIsStale && !drawOnDemand;
    if (drawn) draw();

    scene.scheduler().resume(Wait::Until::EndOfFrame);
    scene.destroyDoomed();
    return drawn;
}

void Runtime::runPhysicsSteps(double elapsedSeconds) {
    // The cap drops time after a long pause, so that one slow frame does not cause an ever longer
    // run of steps.
    m_stepDebt = std::min(m_stepDebt + elapsedSeconds, Clock::MaxStepsPerFrame * Clock::StepSeconds);
    // The tolerance lets a debt that rounding left just under one step still run it. The remainder
    // carries over to the next frame: a debt of 2.5 steps runs two and keeps half.
    for (; m_stepDebt > Clock::StepSeconds * 0.999; m_stepDebt -= Clock::StepSeconds) {
        ++clock.step;
        input.beginPhysicsStep();
        scene.forEachRunning([](Component& component) { component.onPhysicsStep(); });
        scene.scheduler().resume(Wait::Until::PhysicsStep);
        input.endPhysicsStep();
    }
}

const Texture& Runtime::screenImage() {
    // On demand, a redraw requested since the last frame has not been noted yet, so it is checked
    // here as well.
    if (m_screenIsStale || (drawOnDemand && redrawRequested())) draw();
    return *m_screenImage;
}

void Runtime::noteChange(std::optional<IRect> region) {
    if (!region) {
        // No region means the whole screen. While the screen is stale that state wins, and later
        // regions do not narrow it; otherwise regions grow to the rectangle around them.
        m_staleRegion.reset();
    } else if (!m_screenIsStale) {
        m_staleRegion = region;
    } else if (m_staleRegion) {
        m_staleRegion = m_staleRegion->united(*region);
    }
    m_screenIsStale = true;
}

void Runtime::draw() {
    // Requests can arrive after the frame noted its changes, or through screenImage(), so they are
    // gathered again.
    if (takeRedrawRequest()) noteChange(takeRedrawRegion());
    if (!m_screenImage || m_screenImage->size() != screen.size()) {
        m_screenImage.emplace(screen.size());
        // A new image has no old picture to keep, so all of it must be drawn.
        m_staleRegion.reset();
    }
    // Only the part of the screen that changed is drawn again; the rest of the picture stays as it was.
    std::optional<gpu::DrawLimit> limit;
    if (m_staleRegion) limit.emplace(*m_screenImage, m_staleRegion->intersection(m_screenImage->bounds()));
    std::vector<Camera*> cameras = scene.all<Camera>();
    // False sorts before true, so cameras with a texture target come first and their pictures are
    // ready for the cameras that draw to the screen. Equal orders keep their sequence.
    std::ranges::stable_sort(cameras, {},
                             [](const Camera* camera) { return std::pair(!camera->target, camera->order); });

    const gpu::TargetScope target({&*m_screenImage});
    gpu::clear(Black);
    for (Camera* camera : cameras) guarded([&] { camera->render(camera->target ? *camera->target : *m_screenImage); });
    std::vector<UiCanvas*> canvases = canvasesFrontFirst();
    // Walks the list from back to front, so the front canvas is painted over the others, and the
    // gui over them all.
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas)
        guarded([&] { (*canvas)->render(screen.size()); });
    guarded([&] { gui.render(screen.size()); });

    takeRedrawRequest();  // drawing is not itself a change
    takeRedrawRegion();
    m_screenIsStale = false;
    m_staleRegion.reset();
}

}  // namespace vt
