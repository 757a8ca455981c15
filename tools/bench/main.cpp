// Measures the painting engine's speed figures on this machine and prints them as a table.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

#include "app/options.h"
#include "drive/driver.h"
#include "engine/buffer_temp.h"
#include "platform/core/files.h"
#include "platform/gpu/device.h"
#include "platform/runtime.h"
#include "platform/scene/camera.h"
#include "platform/ui/canvas.h"
#include "widgets/ui_plane.h"

#include <ctime>

namespace {

using namespace vt;
using Steady = std::chrono::steady_clock;

double secondsSince(Steady::time_point start) { return std::chrono::duration<double>(Steady::now() - start).count(); }

double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024;
    }
    return 0;
}

bufferTemp& controller() { return *scene().find<bufferTemp>("buffer"); }

struct Row {
    std::string figure, measured, target;
    bool met;
};

struct StrokeRate {
    double pixelsPerSecond, framesPerSecond, endMilliseconds;
};

/// A stroke across the canvas with frames drawn, timed in real time; then its end until the picture is settled.
StrokeRate strokeRate(Driver& driver) {
    driver.runtime().drawOnDemand = false;
    const Vec2 from = controller().mapping().toCanvas({200, 360}), to = controller().mapping().toCanvas({1000, 360});
    const int framesBefore = int(frameClock().frame);
    const auto start = Steady::now();
    // 32 screen pixels a frame: about 1,350 canvas pixels a second of the virtual clock, so the rate measured is
    // what the engine keeps up with, not the pointer's speed.
    driver.run("mouse 200 360\ndown");
    for (int x = 200; x <= 1000; x += 32) driver.run(fmt::format("mouse {} 360", x));
    // The pointer rests from here: the clock stops, so the rate is that of a moving stroke.
    const double seconds = secondsSince(start);
    const int frames = int(frameClock().frame) - framesBefore;
    driver.run("frames 8");
    const auto release = Steady::now();
    driver.run("up\nsettle");
    driver.runtime().screenImage();
    gpu::finish();
    return {glm::distance(from, to) / seconds, frames / seconds, secondsSince(release) * 1000};
}

}  // namespace

int main(int argc, char** argv) {
    return runProgram("veltrassin-bench", [&] {
        const std::string folder = argc > 1 ? argv[1] : "/tmp/veltrassin-bench";
        std::vector<Row> rows;
        std::ostringstream quiet;
        setLogSink([](LogLevel, std::string_view) {});

        // Start-up of the whole program, twice: the second start finds the shaders in the driver's disk cache.
        double startSeconds = 0;
        const std::string drive =
            std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/veltrassin-drive";
        for (int i = 0; i < 2; ++i) {
            files::remove(folder + "/systemInfo.json");
            const auto began = Steady::now();
            const std::string line =
                fmt::format("echo 'time ready' | {} --data {}/start - >/dev/null 2>&1", drive, folder);
            if (std::system(line.c_str()) != 0) throw std::runtime_error("the driver does not start");
            startSeconds = secondsSince(began);
        }
        rows.push_back(
            {"paintable after a warm start", fmt::format("{:.2f} s", startSeconds), "1.5 s", startSeconds <= 1.5});

        // Memory first, in a process that has held no larger canvas: freed memory is not always returned.
        double peak = 0, after = 0, last = 0;
        const bool memory = !(argc > 2 && std::string_view(argv[2]) == "--no-memory");
        if (memory) {
            Driver fresh({.dataFolder = folder + "/memory", .screen = {1280, 720}}, quiet);
            fresh.runtime().drawOnDemand = true;
            peak = after = residentMegabytes();
            for (int i = 0; i < 1000; ++i) {
                const int y = 100 + (i * 37) % 520;
                fresh.run(fmt::format("stroke 200 {} 700 {} 4", y, y + 20));
                if (i % 7 == 6) fresh.run("command back\nsettle");
                if (i % 100 == 99) std::cerr << i + 1 << " strokes, " << residentMegabytes() << " MB\n";
                if (i == 100) after = residentMegabytes();
                peak = std::max(peak, residentMegabytes());
            }
            last = residentMegabytes();
        }
        {
            Driver driver({.dataFolder = folder, .screen = {1280, 720}}, quiet);
            for (const int path : {0, 1}) {
                if (controller().gpu_draw != path) driver.run("command engine\nsettle");
                const char* name = path == 0 ? "material path" : "compute path";
                // The first stroke of a path after the start or the switch also links the path's programs, which
                // the later ones find ready: both are what a painter feels, so both are shown.
                const StrokeRate first = strokeRate(driver);
                rows.push_back({fmt::format("first stroke, {}, 900x506", name),
                                fmt::format("{:.0f} px/s", first.pixelsPerSecond), "1000 px/s",
                                first.pixelsPerSecond >= 1000});
                const StrokeRate rate = strokeRate(driver);
                rows.push_back({fmt::format("stroke, {}, 900x506", name),
                                fmt::format("{:.0f} px/s", rate.pixelsPerSecond), "1000 px/s",
                                rate.pixelsPerSecond >= 1000});
                rows.push_back({fmt::format("frames during it, {}", name),
                                fmt::format("{:.1f} fps", rate.framesPerSecond), "30 fps", rate.framesPerSecond >= 30});
            }
            {
                // The same stroke with the interface hidden, under the same load: what the interface costs.
                Camera* camera = Camera::main();
                const LayerMask seen = camera->cullingMask;
                camera->cullingMask = seen & ~maskOf(Layer::Ui);
                const std::vector<UiCanvas*> canvases = scene().all<UiCanvas>();
                for (UiCanvas* canvas : canvases) canvas->setEnabled(false);
                driver.run("frames 2");
                const StrokeRate rate = strokeRate(driver);
                rows.push_back({"stroke, compute path, no interface", fmt::format("{:.0f} px/s", rate.pixelsPerSecond),
                                "1000 px/s", rate.pixelsPerSecond >= 1000});
                rows.push_back({"frames during it, no interface", fmt::format("{:.1f} fps", rate.framesPerSecond),
                                "30 fps", rate.framesPerSecond >= 30});
                camera->cullingMask = seen;
                for (UiCanvas* canvas : canvases) canvas->setEnabled(true);
                // And shown again, so that what the order of the runs does shows apart from what the interface does.
                driver.run("frames 2");
                const StrokeRate again = strokeRate(driver);
                rows.push_back({"stroke, compute path, interface again",
                                fmt::format("{:.0f} px/s", again.pixelsPerSecond), "1000 px/s",
                                again.pixelsPerSecond >= 1000});
            }
            driver.run("command paper_d\nsettle");
            for (const int path : {1, 0}) {
                if (controller().gpu_draw != path) driver.run("command engine\nsettle");
                const StrokeRate rate = strokeRate(driver);
                const char* name = path == 0 ? "material path" : "compute path";
                rows.push_back({fmt::format("stroke, {}, 4000x2500", name),
                                fmt::format("{:.0f} px/s", rate.pixelsPerSecond), "500 px/s",
                                rate.pixelsPerSecond >= 500});
                rows.push_back({fmt::format("stroke end, {}, 4000x2500", name),
                                fmt::format("{:.0f} ms", rate.endMilliseconds), "500 ms", rate.endMilliseconds <= 500});
            }
        }
        {
            // The presentation, turning slowly so that every frame is drawn.
            Driver driver({.dataFolder = folder + "/presentation", .screen = {1280, 720}}, quiet);
            driver.runtime().drawOnDemand = false;  // every frame is drawn, as in the window
            driver.run("command showScene\nframes 45\nhold Q\nframes 5");
            driver.shot();
            const auto start = std::chrono::steady_clock::now();
            driver.frames(60);
            driver.shot();
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const double fps = 60 / seconds;
            driver.run("release Q");
            rows.push_back({"presentation, 1280x720", fmt::format("{:.1f} fps", fps), "30 fps", fps >= 30});
        }
        {
            // The colour plane dragged with the interface showing: every frame drawn, as in the window.
            Driver driver({.dataFolder = folder + "/interface", .screen = {1280, 720}}, quiet);
            driver.run("tap color\nframes 10");
            const Rect field = scene().find<ui_plane>("plane")->screenRect();
            const auto at = [&](float u, float v) {
                return fmt::format("{} {}", int(field.x + field.width * u),
                                   int(720 - 1 - (field.y + field.height * v)));
            };
            driver.runtime().drawOnDemand = false;
            driver.run(fmt::format("mouse {}\ndown", at(0.1f, 0.1f)));
            const auto start = Steady::now();
            constexpr int Moves = 60;
            for (int i = 0; i < Moves; ++i) {
                const float t = float(i) / Moves;
                driver.run(
                    fmt::format("mouse {}", at(0.1f + 0.8f * t, 0.1f + 0.5f * std::sin(t * 6.3f) * 0.5f + 0.25f)));
            }
            const double fps = Moves / secondsSince(start);
            driver.run("up\nframes 2");
            rows.push_back({"colour plane drag, 1280x720", fmt::format("{:.1f} fps", fps), "30 fps", fps >= 30});

            // An idle window: frames at the 60 a second of the window, drawn only when something changed.
            driver.runtime().drawOnDemand = true;
            driver.run("settle\nframes 30");
            const std::clock_t cpuStart = std::clock();
            constexpr int IdleFrames = 240;
            driver.frames(IdleFrames);
            const double cpuSeconds = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
            const double share = cpuSeconds / (IdleFrames / 60.0) * 100;
            rows.push_back({"idle window, share of one core", fmt::format("{:.1f} %", share), "10 %", share < 10});
        }
        if (memory)
            rows.push_back({"resident memory, peak, 900x506", fmt::format("{:.0f} MB", peak), "400 MB", peak < 400});
        if (memory)
            rows.push_back(
                {"growth from stroke 100 to 1000", fmt::format("{:+.0f} MB", last - after), "none", last - after < 20});

        // Other work on the machine shows in every figure: say how much there was.
        std::ifstream load("/proc/loadavg");
        std::string minute;
        load >> minute;
        std::cout << fmt::format("{} cores, load average {} over the last minute\n",
                                 std::thread::hardware_concurrency(), minute);
        std::cout << fmt::format("{:<40} {:>12} {:>12}  {}\n", "figure", "measured", "target", "");
        for (const Row& row : rows)
            std::cout << fmt::format("{:<40} {:>12} {:>12}  {}\n", row.figure, row.measured, row.target,
                                     row.met ? "met" : "MISSED");
    });
}
