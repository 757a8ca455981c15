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
    scene.runPendingStarts();
    scene.forEachRunning([](Component& component) { component.onFrame(); });
    scene.scheduler().resume(Wait::Until::Frame);

    gui.begin();
    scene.forEachRunning([](Component& component) { component.onGui(); });
    gui.end();
    for (UiCanvas* canvas : canvasesFrontFirst()) guarded([&] { canvas->prepare(); });
    for (Camera* camera : scene.all<Camera>()) m_screenIsStale |= camera->takeSettingsChange();
    for (Light* light : scene.all<Light>()) m_screenIsStale |= light->takeSettingsChange();
    m_screenIsStale |= takeRedrawRequest() || !m_screenImage || m_screenImage->size() != screen.size();
    const bool drawn = m_screenIsStale && !drawOnDemand;
    if (drawn) draw();

    scene.scheduler().resume(Wait::Until::EndOfFrame);
    scene.destroyDoomed();
    return drawn;
}

void Runtime::runPhysicsSteps(double elapsedSeconds) {
    m_stepDebt = std::min(m_stepDebt + elapsedSeconds, Clock::MaxStepsPerFrame * Clock::StepSeconds);
    for (; m_stepDebt > Clock::StepSeconds * 0.999; m_stepDebt -= Clock::StepSeconds) {
        ++clock.step;
        input.beginPhysicsStep();
        scene.forEachRunning([](Component& component) { component.onPhysicsStep(); });
        scene.scheduler().resume(Wait::Until::PhysicsStep);
        input.endPhysicsStep();
    }
}

const Texture& Runtime::screenImage() {
    if (m_screenIsStale || (drawOnDemand && takeRedrawRequest())) draw();
    return *m_screenImage;
}

void Runtime::draw() {
    if (!m_screenImage || m_screenImage->size() != screen.size()) m_screenImage.emplace(screen.size());
    std::vector<Camera*> cameras = scene.all<Camera>();
    std::ranges::stable_sort(cameras, {},
                             [](const Camera* camera) { return std::pair(!camera->target, camera->order); });

    const gpu::TargetScope target({&*m_screenImage});
    gpu::clear(Black);
    for (Camera* camera : cameras) guarded([&] { camera->render(camera->target ? *camera->target : *m_screenImage); });
    std::vector<UiCanvas*> canvases = canvasesFrontFirst();
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas)
        guarded([&] { (*canvas)->render(screen.size()); });
    guarded([&] { gui.render(screen.size()); });

    takeRedrawRequest();  // drawing is not itself a change
    m_screenIsStale = false;
}

}  // namespace vt
