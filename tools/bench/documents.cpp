// Measures the documents' speed figures on this machine and prints them as a table.
#include <chrono>
#include <filesystem>
#include <iostream>

#include "app/options.h"
#include "bench/bench.h"
#include "documents/canvas_documents.h"
#include "documents/draw_record.h"
#include "drive/driver.h"
#include "engine/buffer_temp.h"
#include "platform/core/files.h"
#include "shell/gallery.h"

namespace {

using namespace vt;
using bench::controller;
using bench::millisecondsSince;
using bench::Steady;
// The result of find is dereferenced at once, so this may run only while a scene with an object
// "buffer" that carries the component exists; main calls it only after its Driver is built.
CanvasDocuments& documents() { return *scene().find<CanvasDocuments>("buffer"); }

struct Row {
    std::string figure;
    // Both are milliseconds and smaller is better: a measured 100 against a target of 100 still
    // counts as met.
    double measured, target;
};

/// The time of one command that saves, until it has finished.
double timed(Driver& driver, const std::string& script) {
    // The clock stops as soon as run returns, so a script has to end in its own "settle" for the
    // saving to be inside the figure.
    const auto start = Steady::now();
    driver.run(script);
    return millisecondsSince(start);
}

}  // namespace

int main(int argc, char** argv) {
    return runProgram("veltrassin-bench-documents", [&] {
        const std::string folder = argc > 1 ? argv[1] : "/tmp/veltrassin-bench-documents";
        // Empties the folder, including one named on the command line, before the Driver opens it,
        // so paintings saved by an earlier run can't add to the gallery measured below.
        std::filesystem::remove_all(folder);
        std::vector<Row> rows;
        std::ostringstream quiet;
        setLogSink([](LogLevel, std::string_view) {});
        Driver driver({.dataFolder = folder, .screen = {1280, 720}}, quiet);

        driver.run("stroke 200 300 1000 400 12\nsettle");
        const auto autosaveStart = Steady::now();
        // Started by a direct call, with no script and no frames run before the clock is read, so
        // the figure is the time start takes to return.
        documents().start(documents().OnShow(CanvasDocuments::SaveKind::Autosave));
        rows.push_back({"autosave, default canvas", millisecondsSince(autosaveStart), 100});

        driver.run("command paper_d\nsettle\nstroke 200 300 1000 400 12\ncommand add_layer\nsettle");
        driver.run("stroke 300 200 900 600 12\nsettle");
        // With the path emptied first, the one read after the save is the one this save set, and
        // that is the file loaded below.
        controller().m_filePath.clear();
        rows.push_back({"save, 4000x2500, two layers", timed(driver, "command save\nsettle"), 3000});
        const std::string saved = controller().m_filePath;
        driver.run("command paper_screen\nsettle");
        const auto loadStart = Steady::now();
        documents().onLoadImage(saved);
        rows.push_back({"load, 4000x2500, two layers", millisecondsSince(loadStart), 3000});

        // A gallery of 200 paintings fills one row a frame: the slowest of those frames says whether it stays
        // responsive meanwhile.
        driver.run("command paper_screen\nsettle\nstroke 200 300 1000 400 12\nsettle");
        controller().m_filePath.clear();
        driver.run("command save\nsettle");
        const std::string painting = controller().m_filePath;
        // The copies gallery0.img to gallery199.img go beside the saved painting, and are written
        // before the fill's clock starts, so the copying costs the figure nothing.
        for (int i = 0; i < 200; ++i)
            files::write(files::folderOf(painting) + fmt::format("/gallery{}.img", i), files::read(painting));
        const auto fillStart = Steady::now();
        driver.run("command lib");
        double slowest = 0;
        int filled = 0;
        // Counts frames, not paintings; the limit of 1000 ends the loop even if the gallery stays
        // busy.
        while (scene().find<Gallery>("buffer")->isBusy() && filled < 1000) {
            const auto frameStart = Steady::now();
            driver.run("frames 1");
            // The first frames open the gallery and build its frame, once.
            if (filled >= 2) slowest = std::max(slowest, millisecondsSince(frameStart));
            ++filled;
        }
        rows.push_back({"gallery of 200 paintings, whole fill", millisecondsSince(fillStart), 20000});
        rows.push_back({"gallery of 200, slowest frame after open", slowest, 100});
        driver.run("command lib_close\nsettle");

        DrawProcessRecord record;
        // The reference stays valid because no other stroke is added to the record while the
        // points are filled in.
        DrawRecordStroke& stroke = record.strokes.emplace_back();
        // Positions wrap while time runs on: point 1000 lies at x 100, y 0, at 20 seconds.
        for (int i = 0; i < 50'000; ++i)
            stroke.points.push_back({.what = 6,
                                     .x = float(i % 900),
                                     .y = float(i % 500),
                                     .pressure = 0.5f,
                                     .time = i * 0.02f,
                                     .deltaTime = 0.02f,
                                     .canvasScale = {1, 1, 1}});
        const auto serialiseStart = Steady::now();
        // Only the length is kept, so the text is freed within this statement and the freeing is
        // timed too.
        const size_t length = json::stringify(record).size();
        rows.push_back({"record of 50,000 points to JSON", millisecondsSince(serialiseStart), 300});

        // The numbers below take 9 places plus " ms", which makes the 12 of these headings; change
        // both together.
        std::cout << fmt::format("{:<40} {:>12} {:>12}  {}\n", "figure", "measured", "target", "");
        for (const Row& row : rows)
            std::cout << fmt::format("{:<40} {:>9.0f} ms {:>9.0f} ms  {}\n", row.figure, row.measured, row.target,
                                     row.measured <= row.target ? "met" : "MISSED");
        std::cout << fmt::format("(the record's text: {} bytes)\n", length);
    });
}
