// Recording the painting process and playing it back, in the running application.
#include "documents/draw_process.h"

#include <cmath>

#include "engine/buffer_temp.h"
#include "platform/core/files.h"
#include "support/app_test.h"

namespace vt {
namespace {

using testing::HasSubstr;

bufferTemp& controller() { return *scene().find<bufferTemp>("buffer"); }
DrawProcess& process() { return *scene().find<DrawProcess>("buffer"); }

class Recording : public AppTest {
protected:
    Recording() { launch(); }
    // No canvas is saved in these tests, so the record carries the name of the unsaved one.
    std::string recordPath() const { return path("lib/_save.drawrecord"); }
    // Reads the disk on each call, so it shows what was written and not what the recorder holds in
    // memory.
    DrawProcessRecord stored() const { return json::parse<DrawProcessRecord>(files::readText(recordPath())); }
    /// Pixels that differ by more than `tolerance` in any channel.
    static double differing(const Bitmap& a, const Bitmap& b, int tolerance = 12) {
        // The result is a share from 0 to 1. Alpha is ignored, and both pictures must have the
        // same size because one index serves both.
        size_t count = 0;
        for (size_t i = 0; i < a.pixels.size(); ++i) {
            // The channels are widened to int before subtracting, so a difference such as 10 - 200
            // is -190 and does not wrap.
            const Pixel p = a.pixels[i], q = b.pixels[i];
            if (std::abs(p.r - q.r) > tolerance || std::abs(p.g - q.g) > tolerance || std::abs(p.b - q.b) > tolerance)
                ++count;
        }
        return double(count) / double(a.pixels.size());
    }
};

TEST_F(Recording, RecordsStrokesAndColoursAndPlaysThemBackToTheSamePicture) {
    run("key F5");
    EXPECT_THAT(run("status"), HasSubstr("record: " + recordPath()));
    run("stroke 200 200 700 300 12\ncolor 200 30 40\nstroke 300 500 900 250 12\nframes 5\nkey F8");
    EXPECT_EQ(run("status"), "record stop\n");

    const DrawProcessRecord record = stored();
    ASSERT_EQ(record.strokes.size(), 2u);
    // In a recorded point `what` is 1 where a stroke begins, 6 where it moves and 5 where it ends.
    EXPECT_EQ(record.strokes[0].points.front().what, 1);
    EXPECT_EQ(record.strokes[0].points.back().what, 5);
    EXPECT_EQ(record.strokes[0].brushPath, "data:draw0");
    EXPECT_FALSE(record.strokes[0].brushJson.empty());
    EXPECT_GE(record.paletteEvents.size(), 2u);
    EXPECT_NEAR(record.paletteEvents.back().color.r, 200 / 255.f, 1e-3);
    // Playback follows these times, so within a stroke they must not run backwards.
    for (const DrawRecordStroke& stroke : record.strokes)
        for (size_t i = 1; i < stroke.points.size(); ++i) EXPECT_GE(stroke.points[i].time, stroke.points[i - 1].time);
    const Bitmap painted = controller().canvas().texture->read();

    controller().onSetPaper(controller().canvas().size());
    // Green occurs in neither stroke, so matching pictures show that playback takes its colours
    // from the record.
    controller().brush().m_color = {0, 1, 0, 1};
    run("key F6\nsettle");
    EXPECT_FALSE(process().m_playingDrawProcessRecord);
    EXPECT_EQ(controller().mouse_t, 0);
    // Wet paint picks up what lies under it as it is dragged, which depends on the pace: the same to the eye.
    EXPECT_LT(differing(painted, controller().canvas().texture->read()), 0.1);
}

TEST_F(Recording, ContinuesARecordOnItsClockAndClearsIt) {
    run("key F5\nstroke 200 200 700 300 8\nkey F8");
    // Read before the second recording, which rewrites the file with both strokes in it.
    const float end = draw_record::GetDrawProcessRecordEndTime(stored());
    // Ten seconds pass while nothing is recorded. Had they counted, the second stroke would start
    // about ten seconds after `end` instead of 0.02.
    run("seconds 10\nkey F5\nstroke 300 300 600 300 8\nkey F8");
    const DrawProcessRecord record = stored();
    ASSERT_EQ(record.strokes.size(), 2u);
    EXPECT_NEAR(record.strokes[1].startTime, end + 0.02f, 0.05f) << "time between recordings does not count";
    run("key F9");
    EXPECT_EQ(run("status"), "录制文件已清理\n");
    EXPECT_FALSE(files::exists(recordPath()));
}

TEST_F(Recording, ARecordThatCannotBeReadIsSetAsideBeforeANewOneIsWritten) {
    run("key F5\nstroke 200 200 700 300 8\nstroke 300 400 600 200 8\nkey F8");
    const std::string whole = files::readText(recordPath());
    ASSERT_EQ(stored().strokes.size(), 2u);
    const std::string damaged = whole.substr(0, whole.size() - 1);  // its last byte lost
    files::writeText(recordPath(), damaged);

    run("key F5");
    EXPECT_THAT(controller().statusText(), HasSubstr("kept as " + recordPath() + ".damaged"));
    // The damaged text is kept byte for byte, so what is left of the painting can still be
    // recovered by hand.
    EXPECT_EQ(files::readText(recordPath() + ".damaged"), damaged);
    run("stroke 250 250 500 250 8\nkey F8");
    EXPECT_EQ(stored().strokes.size(), 1u) << "a new record beside the damaged one";

    // A second damaged record does not replace the first one set aside.
    files::writeText(recordPath(), "{");
    run("key F5\nkey F8");
    EXPECT_EQ(files::readText(recordPath() + ".damaged"), damaged);
    // The name ".damaged" is taken, so the next one gets a number, starting at 0.
    EXPECT_EQ(files::readText(recordPath() + ".damaged0"), "{");
}

TEST_F(Recording, ALongRecordIsWrittenBackCompact) {
    run("key F5\nstroke 200 200 700 300 8\nkey F8");
    // A line break followed by a space occurs only in indented output, which makes it the mark of
    // the layout.
    EXPECT_NE(files::readText(recordPath()).find("\n "), std::string::npos) << "a short record reads indented";
    DrawProcessRecord record = stored();
    DrawRecordStroke& stroke = record.strokes.front();
    while (json::stringify(record).size() < DrawProcess::IndentedRecordLimit)
        stroke.points.insert(stroke.points.end() - 1, stroke.points.begin() + 1, stroke.points.end() - 1);
    const std::string compact = json::stringify(record);
    files::writeText(recordPath(), compact);
    // Starting loads the long record and stopping writes it back, with no stroke added. Its size
    // should therefore hardly change, which the margin of 1000 below checks.
    run("key F5\nkey F8");
    const std::string written = files::readText(recordPath());
    EXPECT_EQ(written.find("\n "), std::string::npos);
    EXPECT_LT(written.size(), compact.size() + 1000);
}

TEST_F(Recording, StoppingPlaybackInsideAStrokeClosesIt) {
    DrawProcessRecord record;
    record.canvasWidth = controller().canvas().width();
    record.canvasHeight = controller().canvas().height();
    DrawRecordStroke& stroke = record.strokes.emplace_back();
    // Points lie 0.05 s apart, 19.95 s in all, so two seconds of playback stop well inside the
    // stroke. Only the first point is a begin and none is an end: the closing one must come from
    // the stop itself.
    for (int i = 0; i < 400; ++i)
        stroke.points.push_back({.what = i == 0 ? 1 : 6, .x = 100.f + i, .y = 200, .pressure = -1, .time = i * 0.05f});
    files::createFolder(path("lib"));
    files::writeText(recordPath(), json::stringify(record));
    run("key F6\nseconds 2");
    EXPECT_TRUE(process().m_playingDrawProcessRecord);
    // Non-zero while a stroke is open; it has to return to 0 once the stop has been drawn.
    EXPECT_EQ(controller().mouse_t, 1);
    run("key F8");
    // The moves still queued are dropped: only the end that closes the stroke is left to draw.
    for (const auto& message : controller().queue().messages()) EXPECT_EQ(message->what, 5);
    run("settle");
    EXPECT_FALSE(process().m_playingDrawProcessRecord);
    EXPECT_EQ(controller().mouse_t, 0);
    EXPECT_TRUE(controller().queue().empty());
}

TEST_F(Recording, AStrokePausedAndResumedInMidStrokePlaysBackWhole) {
    run("color 200 30 40\nkey F5\nmouse 200 360\ndown\nframes 2");
    // Moves in small steps with frames in between, so the record holds many points on both sides
    // of the pause.
    for (int x = 220; x <= 500; x += 20) run("mouse {} 360\nframes 2", x);
    run("key F7\nmouse 520 360\nframes 2\nkey F7");  // the stroke goes on while the record pauses
    for (int x = 540; x <= 1000; x += 20) run("mouse {} 360\nframes 2", x);
    run("up\nsettle\nkey F8");
    const DrawProcessRecord record = stored();
    // One stroke on the canvas becomes two in the record, split where the recording paused.
    ASSERT_EQ(record.strokes.size(), 2u);
    EXPECT_EQ(record.strokes[1].points.front().what, 6) << "the resumed part begins with a move";
    const Bitmap painted = controller().canvas().texture->read();

    controller().onSetPaper(controller().canvas().size());
    run("key F6\nsettle");
    // Both parts are painted again: the one after the pause as much as the one before it.
    EXPECT_LT(differing(painted, controller().canvas().texture->read()), 0.05);
}

TEST_F(Recording, MovesWithoutABeginPlayWithTheirViewAndWithoutAnchorsInThePath) {
    SceneObject& canvas = *controller().m_target;
    DrawProcessRecord record;
    record.canvasWidth = controller().canvas().width();
    record.canvasHeight = controller().canvas().height();
    record.paletteEvents.push_back({0, {0.8f, 0.1f, 0.1f, 1}});
    DrawRecordStroke& stroke = record.strokes.emplace_back();
    const int steps = 40;
    // Gives 41 points from 20% to 80% of the width. The last is an end, the others alternate
    // between moves and anchors, so playback has to open the stroke by itself.
    for (int i = 0; i <= steps; ++i) {
        const int what = i == steps ? 5 : i % 2 ? 10 : 6;  // moves and shape anchors, never a begin
        DrawRecordPoint point{.what = what,
                              .x = record.canvasWidth * (0.2f + 0.6f * float(i) / steps),
                              .y = record.canvasHeight * 0.5f,
                              .pressure = 0.8f,
                              .time = i * 0.02f};
        // Fields left out would be zero or default, so the brush and view values that playback
        // applies are filled in for each point.
        point.brushSize = controller().brush().m_info.size;
        point.drawWidth = 1;
        point.thickness = point.thicknessRate = point.pressureScale = 1;
        point.paintColor = point.color = {0.8f, 0.1f, 0.1f, 1};
        point.canvasPosition = canvas.localPosition();
        point.canvasScale = canvas.localScale() * 1.5f;  // zoomed in while it was painted
        point.canvasEulerAngles = toEuler(canvas.localRotation());
        stroke.points.push_back(point);
    }
    files::createFolder(path("lib"));
    files::writeText(recordPath(), json::stringify(record));
    const Bitmap blank = controller().canvas().texture->read();
    const float grainBefore = controller().paperMaterial()->number("_map_scale");
    run("key F6\nsettle");

    EXPECT_GT(differing(blank, controller().canvas().texture->read()), 0.01);
    // The view recorded with the points replaces the one that was showing, here 1.5 times larger.
    EXPECT_NEAR(canvas.localScale().x, stroke.points[0].canvasScale.x, 1e-5);
    // The restored zoom carries the paper grain with it.
    const float grain = controller().paperMaterial()->number("_map_scale");
    EXPECT_NE(grain, grainBefore);
    EXPECT_NEAR(grain, controller().m_sysInfo._map_scale * controller().config_scale(), 1e-6);
    // Without this the loop below would pass on an empty queue and prove nothing about the
    // anchors.
    ASSERT_FALSE(controller().queue().points().empty());
    for (const DrawPointPtr& point : controller().queue().points()) EXPECT_NE(point->what, 10);
}

TEST_F(Recording, AbsurdRecordsNeitherCrashNorHang) {
    DrawProcessRecord record;
    record.canvasWidth = -5;
    DrawRecordStroke& stroke = record.strokes.emplace_back();
    stroke.brushSize = 1 << 30;
    stroke.thickness = NAN;
    // Used as position, pressure, time, width and scale alike, so a single unchecked field would
    // be enough to spread a bad number into the live state.
    const float absurd[] = {NAN, INFINITY, -INFINITY, 1e30f, -1e30f, 5};
    int code = 1;
    for (const float value : absurd) {
        stroke.points.push_back({.what = code,
                                 .x = value,
                                 .y = 100,
                                 .pressure = value,
                                 .time = value,
                                 .brushSize = 1 << 30,
                                 .drawWidth = value,
                                 .pressureScale = value,
                                 .canvasScale = {value, value, value}});
        code = 6;
    }
    // An end at 1e9 seconds is over thirty years away. Playback must come to rest all the same, or
    // the settle below would not return in useful time.
    stroke.points.push_back({.what = 5, .x = 50, .y = 50, .time = 1e9f});
    record.paletteEvents.push_back({NAN, {NAN, 0, 0, NAN}});
    record.paletteEvents.push_back({1e20f, {1, 0, 0, 1}});
    files::createFolder(path("lib"));
    files::writeText(recordPath(), json::stringify(record));
    run("key F6\nsettle");
    EXPECT_FALSE(process().m_playingDrawProcessRecord);
    EXPECT_EQ(controller().mouse_t, 0);
    // The palette event with NaN as its red value must not reach the brush, which goes on being
    // used after playback.
    EXPECT_TRUE(std::isfinite(controller().brush().m_color.r));
    EXPECT_TRUE(std::isfinite(controller().m_sysInfo.pressure_scale));
    run("stroke 200 200 600 300 8");  // painting still works
    files::writeText(recordPath(), "{\"strokes\": [[[[");
    run("key F6");
    // The status names the record even though it could not be parsed; the failure itself goes to
    // the log.
    EXPECT_EQ(run("status"), "restore: " + recordPath() + "\n");
    EXPECT_GE(timesLogged("load draw record failed: "), 1);
}

}  // namespace
}  // namespace vt
