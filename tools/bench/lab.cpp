// Measures the oil-paint laboratory on this machine: one simulation step, and whole frames at 1280x720 with the
// particles drawn, while a stroke is being painted. Prints milliseconds; asserts nothing.
#include <chrono>
#include <iostream>
#include <sstream>

#include "app/options.h"
#include "drive/driver.h"
#include "lab/oil/oil_paint_debug_bootstrap.h"
#include "platform/gpu/device.h"

namespace vt {
namespace {

using Clock = std::chrono::steady_clock;

double millisecondsPer(int count, const std::function<void()>& work) {
    gpu::finish();
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i) work();
    gpu::finish();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / count;
}

void measure(const std::string& data) {
    std::ostringstream ignored;
    Driver driver({.dataFolder = data, .scene = "lab"}, ignored);
    auto& fluid = *scene().find<OilPaintFluidController>("Oil Paint Lab");
    auto& bench = *scene().find<OilPaintDebugBootstrap>("Oil Paint Lab");
    driver.run("key Alpha4\nstroke 330 420 960 380 100\nkey Alpha5\nmouse 400 560\ndown\nframes 10");

    // A stroke under way: the brush pressed into wet paint and moving across it.
    SceneObject& marker = *bench.brushTransform;
    float x = -0.3f;
    const auto step = [&] {
        x = x > 0.3f ? -0.3f : x + 0.004f;
        marker.setPosition(fluid.GetCanvasCenterWorld() + Vec3(x, 0.06f, 0));
        fluid.Simulate(1 / 60.f);
    };
    for (int i = 0; i < 20; ++i) step();  // programs compiled, caches warm
    const double stepMs = millisecondsPer(200, step);

    driver.runtime().drawOnDemand = false;
    const auto frame = [&] { driver.run("mouse 700 420"), driver.run("mouse 500 560"); };
    driver.frames(10);
    const double withParticles = millisecondsPer(50, frame) / 2;
    fluid.renderParticleDebug = false;
    driver.frames(10);
    const double withoutParticles = millisecondsPer(50, frame) / 2;

    std::cout << fmt::format("laboratory step: {:.1f} ms\n", stepMs)
              << fmt::format("frame with particles drawn: {:.1f} ms ({:.1f} frames a second)\n", withParticles,
                             1000 / withParticles)
              << fmt::format("frame without particles: {:.1f} ms ({:.1f} frames a second)\n", withoutParticles,
                             1000 / withoutParticles)
              << fmt::format("on {}\n", gpu::limits().renderer);
}

}  // namespace
}  // namespace vt

int main(int argc, char** argv) {
    return vt::runProgram("veltrassin-lab-bench", [&] { vt::measure(argc > 1 ? argv[1] : "build/lab-bench"); });
}
