// Measures the watercolor process and the relief renderer on this machine and prints them as a table.
#include <chrono>
#include <fstream>
#include <iostream>
#include <thread>

#include "app/options.h"
#include "bench/bench.h"
#include "drive/driver.h"
#include "engine/buffer_temp.h"
#include "platform/gpu/device.h"
#include "watercolor/relief_renderer.h"
#include "watercolor/watercolor_process.h"

namespace {

using namespace vt;
using bench::controller;
using bench::millisecondsSince;
using bench::Steady;
WatercolorProcess& process() { return *scene().find<WatercolorProcess>("buffer"); }

struct Row {
    // The texts are for display only. Whoever adds a row works out met from the raw numbers, since
    // a time must stay under its target and a frame rate above it.
    std::string figure, measured, target;
    bool met;
};

/// The share of the current layer's pixels that carry paint.
double paintedShare() {
    // Reads the whole layer back, so it is called only outside the timed stretches.
    const Bitmap colour = controller().layerStack().current()->layer->read();
    size_t painted = 0;
    // An alpha of 3 or less counts as bare and 4 as painted; each comparison adds 0 or 1.
    for (const Pixel& p : colour.pixels) painted += p.a > 3;
    return double(painted) / double(colour.pixels.size());
}

struct Lift {
    // The total runs from the release until all work is idle; the longest is the slowest single
    // frame within that time.
    double totalMs, longestFrameMs;
};

/// A wash across the canvas, then every frame drawn until its 72 iterations have run.
Lift liftAfterStroke(Driver& driver, int y) {
    driver.run(fmt::format("mouse 200 {}\ndown", y));
    // The wash sinks one pixel for every 20 across, in whole numbers: with y 150 the last move is
    // to x 992, y 189.
    for (int x = 200; x <= 1000; x += 24) driver.run(fmt::format("mouse {} {}", x, y + (x - 200) / 20));
    driver.run("frames 4\nup");
    // Taken after the "up" script has returned, so the painting of the stroke itself is not in the
    // total.
    const auto release = Steady::now();
    double longest = 0;
    // All three must be idle in the same check: watching the process alone could end the loop
    // while work of the stroke still waits in the queue or the worker.
    while (controller().worker().busy() || !controller().queue().empty() || process().isBusy()) {
        const auto frame = Steady::now();
        driver.frames(1);
        // Waits for the graphics work, so a frame's time holds its drawing and not just the
        // handing over of commands.
        gpu::finish();
        longest = std::max(longest, millisecondsSince(frame));
    }
    return {millisecondsSince(release), longest};
}

}  // namespace

int main(int argc, char** argv) {
    return runProgram("veltrassin-bench-watercolor", [&] {
        const std::string folder = argc > 1 ? argv[1] : "/tmp/veltrassin-bench-watercolor";
        std::vector<Row> rows;
        std::ostringstream quiet;
        setLogSink([](LogLevel, std::string_view) {});
        {
            Driver driver({.dataFolder = folder + "/process", .screen = {1280, 720}}, quiet);
            driver.run(
                "command paintButton\nsettle\ncommand paintButton\nsettle\ncommand paintButton\nsettle\n"
                "command paintButton\nsettle\ncommand advancedWatercolorProcess_on\ncolor 40 70 170");
            driver.runtime().drawOnDemand = false;  // every frame is drawn, as in the window
            for (const int path : {0, 1}) {
                // The command switches between the two paths, so it is sent only when the other
                // one is active; sent regardless, it would measure the wrong path under this name.
                if (controller().gpu_draw != path) driver.run("command engine\nsettle");
                liftAfterStroke(driver, 150);  // warms the programs up
                // The measured washes start at y 250 for path 0 and y 400 for path 1, so the
                // second doesn't run over the first.
                const Lift lift = liftAfterStroke(driver, 250 + 150 * path);
                const char* name = path == 0 ? "material path" : "compute path";
                // The verdict uses the unrounded time: 2004 ms prints as "2.00 s" and is still
                // missed.
                rows.push_back({fmt::format("72 iterations after a stroke, {}", name),
                                fmt::format("{:.2f} s", lift.totalMs / 1000), "2 s", lift.totalMs <= 2000});
                rows.push_back({fmt::format("longest frame among them, {}", name),
                                fmt::format("{:.0f} ms", lift.longestFrameMs), "100 ms", lift.longestFrameMs <= 100});
            }
        }
        {
            Driver driver({.dataFolder = folder + "/relief", .screen = {1280, 720}}, quiet);
            driver.run("command paintButton\nsettle\ncommand paintButton\nsettle\ncolor 180 70 30");
            // The share is read again before each stroke, and y runs from 120 to 660, so at most
            // ten strokes are painted. The loop can end below a fifth covered, which is why the
            // row's name gives the share reached.
            for (int y = 120; paintedShare() < 0.2 && y < 700; y += 60)
                driver.run(fmt::format("stroke 150 {} 1100 {} 20 0.9\nsettle", y, y));
            const double share = paintedShare();
            driver.run("command canvasHeightMeshBatchRendering_on");
            driver.runtime().drawOnDemand = false;
            SceneObject& map = *scene().find("map");
            // Lets the work of switching the relief on finish before the clock starts.
            driver.frames(10);
            gpu::finish();
            // The view pans and zooms a little every frame, so every frame is drawn with the particles following.
            const auto start = Steady::now();
            // The view moves in three rounds of 20 frames, x from 0 to 0.19 and scale from 1 to
            // 1.095, then jumps back; no two frames in a row share a position.
            for (int i = 0; i < 60; ++i) {
                map.setLocalPosition({0.01f * float(i % 20), 0, 0.5f});
                map.setLocalScale(Vec3(1 + 0.005f * float(i % 20), 1 + 0.005f * float(i % 20), 1));
                driver.frames(1);
            }
            gpu::finish();
            // 60 frames in 4000 ms give exactly 15, which is met.
            const double fps = 60 / (millisecondsSince(start) / 1000);
            rows.push_back({fmt::format("relief on, {:.0f} % painted, panning", share * 100),
                            fmt::format("{:.1f} fps", fps), "15 fps", fps >= 15});
        }
        std::ifstream load("/proc/loadavg");
        std::string minute;
        // The first field of the file is the one-minute average. It is kept as text, so it stays
        // empty if the file can't be read.
        load >> minute;
        std::cout << fmt::format("{} cores, load average {} over the last minute\n",
                                 std::thread::hardware_concurrency(), minute);
        std::cout << fmt::format("{:<44} {:>10} {:>8}  {}\n", "figure", "measured", "target", "");
        for (const Row& row : rows)
            std::cout << fmt::format("{:<44} {:>10} {:>8}  {}\n", row.figure, row.measured, row.target,
                                     row.target.empty() ? ""
                                     : row.met          ? "met"
                                                        : "MISSED");
    });
}
