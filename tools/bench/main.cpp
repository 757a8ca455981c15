// Measures the painting engine's speed figures on this machine and prints them as a table.
#include <chrono>
#include <fstream>
#include <iostream>

#include "app/options.h"
#include "drive/driver.h"
#include "engine/buffer_temp.h"
#include "platform/core/files.h"
#include "platform/gpu/device.h"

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
    driver.run("mouse 200 360\ndown\nframes 1");
    for (int x = 200; x <= 1000; x += 8) driver.run(fmt::format("mouse {} 360\nframes 1", x));
    driver.run("frames 8");
    const double seconds = secondsSince(start);
    const int frames = int(frameClock().frame) - framesBefore;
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

        // Start-up, twice: the second start finds the shaders compiled in the disk cache.
        double startSeconds = 0;
        for (int i = 0; i < 2; ++i) {
            files::remove(folder + "/systemInfo.json");
            const auto start = Steady::now();
            Driver driver({.dataFolder = folder, .screen = {1280, 720}}, quiet);
            driver.runtime().screenImage();
            startSeconds = secondsSince(start);
        }
        rows.push_back(
            {"paintable after a warm start", fmt::format("{:.2f} s", startSeconds), "1.5 s", startSeconds <= 1.5});

        Driver driver({.dataFolder = folder, .screen = {1280, 720}}, quiet);
        for (const int path : {0, 1}) {
            if (controller().gpu_draw != path) driver.run("command engine\nsettle");
            const StrokeRate rate = strokeRate(driver);
            const char* name = path == 0 ? "material path" : "compute path";
            rows.push_back({fmt::format("stroke, {}, 900x506", name), fmt::format("{:.0f} px/s", rate.pixelsPerSecond),
                            "1000 px/s", rate.pixelsPerSecond >= 1000});
            rows.push_back({fmt::format("frames during it, {}", name), fmt::format("{:.1f} fps", rate.framesPerSecond),
                            "30 fps", rate.framesPerSecond >= 30});
        }
        driver.run("command paper_d\nsettle");
        for (const int path : {1, 0}) {
            if (controller().gpu_draw != path) driver.run("command engine\nsettle");
            const StrokeRate rate = strokeRate(driver);
            const char* name = path == 0 ? "material path" : "compute path";
            rows.push_back({fmt::format("stroke, {}, 4000x2500", name),
                            fmt::format("{:.0f} px/s", rate.pixelsPerSecond), "500 px/s", rate.pixelsPerSecond >= 500});
            rows.push_back({fmt::format("stroke end, {}, 4000x2500", name),
                            fmt::format("{:.0f} ms", rate.endMilliseconds), "500 ms", rate.endMilliseconds <= 500});
        }
        driver.run("command paper_screen\nsettle");
        driver.runtime().drawOnDemand = true;
        const double before = residentMegabytes();
        double peak = before, after = before;
        for (int i = 0; i < 1000; ++i) {
            const int y = 100 + (i * 37) % 520;
            driver.run(fmt::format("stroke 200 {} 700 {} 4", y, y + 20));
            if (i % 7 == 6) driver.run("command back\nsettle");
            if (i == 100) after = residentMegabytes();
            peak = std::max(peak, residentMegabytes());
        }
        const double last = residentMegabytes();
        rows.push_back({"resident memory, peak", fmt::format("{:.0f} MB", peak), "400 MB", peak < 400});
        rows.push_back(
            {"growth from stroke 100 to 1000", fmt::format("{:+.0f} MB", last - after), "none", last - after < 20});

        std::cout << fmt::format("{:<40} {:>12} {:>12}  {}\n", "figure", "measured", "target", "");
        for (const Row& row : rows)
            std::cout << fmt::format("{:<40} {:>12} {:>12}  {}\n", row.figure, row.measured, row.target,
                                     row.met ? "met" : "MISSED");
    });
}
