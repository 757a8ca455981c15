/*
 * Records painting as strokes of timed, canvas-space points plus palette changes, keeps them in a
 * file, and replays such a file through the controller's own message sending. While recording,
 * drawing messages append to the record in memory, the frame callback notices colour changes and
 * writes the file in the background at intervals, and starting, stopping or pausing writes it at
 * once. Playback is a coroutine with its own timeline: it waits for an event's time, lets queued
 * points drain before settings change, then sends the point. Recording and playback exclude each
 * other, and clearing the playing flag is how a running playback is told to stop.
 */
#include "documents/draw_process.h"

#include <cmath>

#include "engine/buffer_temp.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/runtime.h"

namespace vt {
namespace {

using namespace draw_record;

/// A playback waits at most this long for one event: a longer gap in a record is a break, not a pause to sit out.
constexpr float LongestPlaybackGap = 60;

}  // namespace

DrawProcess::DrawProcess(bufferTemp& controller) : m_controller(controller) {}
// The background write captures `this` and takes this object's lock, so it has to finish before
// the members are destroyed.
DrawProcess::~DrawProcess() { finishPendingSave(false); }

void DrawProcess::onStart() {
    using Group = CommandTable::Group;
    CommandTable& commands = m_controller.commands();
    commands.add("startDrawRecord", Group::Always, [this](auto&) { StartDrawProcessRecord(); });
    commands.add("stopDrawRecord", Group::Always, [this](auto&) { StopDrawProcessRecord(); });
    commands.add("clearDrawRecord", Group::Always, [this](auto&) { ClearDrawProcessRecord(); });
    // SaveDrawProcessRecord lets a write error out as an exception, unlike the three commands
    // above, so it is caught here and shown. The empty path selects the current document's record.
    commands.add("saveDrawRecord", Group::Always, [this](auto&) {
        try {
            SaveDrawProcessRecord("");
        } catch (const std::exception& failure) {
            reportSaveFailure(failure.what());
        }
    });
    m_drawProcessRecord = newRecord();
}

void DrawProcess::showStatus(const std::string& text) { m_controller.showText(text); }

void DrawProcess::onFrame() {
    RecordDrawPaletteChangeIfNeeded(false);
    if (m_recordDrawProcess) SaveDrawProcessRecordIfNeeded(false);
}

// --- Recording ---

std::string DrawProcess::GetDrawProcessRecordPath() const {
    std::string document = m_controller.m_filePath;
    if (document.empty()) document = m_controller.m_sysInfo.m_filePath;
    return RecordPathFor(document, environment().persistentFolder);
}

Color DrawProcess::GetSafeRecordPaletteColor() const { return SafeRecordColor(m_controller.brush().m_color); }

float DrawProcess::GetCurrentDrawRecordTime() const {
    // This is record time, not wall time: the offset holds what earlier sessions already filled.
    // With an offset of 12.52 and a start at real time 100, a point at real time 103 is stamped
    // 15.52.
    return m_drawRecordSessionTimeOffset + std::max(0.f, realTime() - m_drawRecordStartTime);
}

DrawProcessRecord DrawProcess::newRecord() const {
    DrawProcessRecord record;
    record.canvasWidth = m_controller.canvas().width();
    record.canvasHeight = m_controller.canvas().height();
    record.screenWidth = float(screen().width);
    record.screenHeight = float(screen().height);
    record.paintColor = m_controller.brush().m_color;
    if (const SceneObject* canvas = m_controller.m_target.get()) {
        record.canvasPosition = canvas->localPosition();
        record.canvasScale = canvas->localScale();
        record.canvasEulerAngles = toEuler(canvas->localRotation());
    }
    return record;
}

// Begins a session at `offset` seconds of record time. It also forgets the last palette colour, so
// a caller that continues a stored record has to set that again afterwards, as
// StartDrawProcessRecord does.
void DrawProcess::startClock(float offset) {
    m_currentRecordStroke = -1;
    m_drawRecordStartTime = realTime();
    m_drawRecordSessionTimeOffset = offset;
    m_lastDrawRecordSaveTime = 0;
    m_drawRecordDirty = false;
    m_lastRecordPointTime = offset;
    m_lastRecordedPaletteColor.reset();
    m_lastPaletteRecordTime = -1;
}

void DrawProcess::StartDrawProcessRecord() {
    if (m_playingDrawProcessRecord) {
        showStatus("请先停止回放");
        return;
    }
    // Stopping saves the running session first, so the load below picks up what it recorded.
    if (m_recordDrawProcess) StopDrawProcessRecord();
    m_drawProcessRecordPath = GetDrawProcessRecordPath();
    std::optional<DrawProcessRecord> stored = LoadDrawProcessRecordFile(m_drawProcessRecordPath);
    if (!stored && files::exists(m_drawProcessRecordPath)) {
        // A record that cannot be read is kept, whole, for whoever can mend it; nothing is written over it.
        std::string aside = m_drawProcessRecordPath + ".damaged";
        if (files::exists(aside)) aside = files::firstFreeName(aside, "", DamagedRecordLimit);
        try {
            // Thrown inside the try so that running out of names takes the same exit as a failed
            // rename: recording does not start and the unreadable file stays where it is.
            if (aside.empty()) throw std::runtime_error("every name for a damaged record is taken");
            files::rename(m_drawProcessRecordPath, aside);
        } catch (const std::exception& failure) {
            logWarning("set aside draw record failed: {}", failure.what());
            showStatus("record not started: the unreadable record cannot be set aside: " + std::string(failure.what()));
            return;
        }
        showStatus("record: " + m_drawProcessRecordPath + " (the unreadable record is kept as " + aside + ")");
    }
    float offset = 0;
    if (stored) {
        offset = GetDrawProcessRecordEndTime(stored);
        // The small step keeps the first event of this session later than the last stored one: a
        // record that ends at 12.5 goes on at 12.52.
        if (!stored->strokes.empty() || !stored->paletteEvents.empty()) offset += 0.02f;
        m_drawProcessRecord = std::move(*stored);
    } else {
        m_drawProcessRecord = newRecord();
    }
    startClock(offset);
    // The latest event is found by its time, not its place in the list, so the list need not be
    // sorted. Its colour becomes the one to compare with, and resuming with the same colour adds
    // no event.
    const DrawRecordPaletteEvent* latest = nullptr;
    for (const DrawRecordPaletteEvent& event : m_drawProcessRecord.paletteEvents)
        if (!latest || event.time > latest->time) latest = &event;
    if (latest) {
        m_lastRecordedPaletteColor = latest->color;
        m_lastPaletteRecordTime = latest->time;
    }
    m_pauseDrawProcessRecord = false;
    m_drawRecordPauseStartTime = -1;
    // The flag has to be set before the palette call, which returns at once when nothing is being
    // recorded. The save after it writes the file immediately, so a path that cannot be written is
    // reported at the start and not after minutes of painting.
    m_recordDrawProcess = true;
    RecordDrawPaletteChangeIfNeeded(true);
    saveNow();
}

bool DrawProcess::saveNow() {
    try {
        SaveDrawProcessRecord(m_drawProcessRecordPath);
        return true;
    } catch (const std::exception& failure) {
        reportSaveFailure(failure.what());
        return false;
    }
}

void DrawProcess::reportSaveFailure(const std::string& reason, bool tell) {
    // The file keeps what it held before: every write replaces it whole or not at all.
    logWarning("save draw record failed: {}", reason);
    // A background save clears this flag when it starts, so a failure has to raise it again for
    // the next throttled save to retry.
    m_drawRecordDirty = true;
    m_recordSaveFailure = "save draw record failed: " + reason;
    if (tell) showStatus(m_recordSaveFailure);
}

void DrawProcess::StopDrawProcessRecord() {
    if (m_recordDrawProcess) {
        // Has to come before the flag drops below, since the palette check does nothing once
        // recording is off. While paused it adds nothing either.
        RecordDrawPaletteChangeIfNeeded(true);
        saveNow();  // a recording that cannot be written stops all the same; the status line says so
    }
    m_currentRecordStroke = -1;
    m_recordDrawProcess = m_pauseDrawProcessRecord = false;
    m_drawRecordPauseStartTime = -1;
}

void DrawProcess::ClearDrawProcessRecord() {
    m_recordDrawProcess = m_pauseDrawProcessRecord = false;
    m_playingDrawProcessRecord = m_pauseDrawProcessPlayback = false;
    m_controller.queue().ClearDrawMessageQueue();
    // A write still running could put the file back after it was removed, so it is waited for
    // first.
    CompletePendingDrawRecordSave();
    const std::string path = GetDrawProcessRecordPath();
    try {
        files::remove(path);
    } catch (const std::exception& failure) {
        // A file that cannot be deleted is only logged; the record in memory is still replaced by
        // an empty one.
        logWarning("delete draw record failed: {}", failure.what());
    }
    m_drawProcessRecord = newRecord();
    startClock(0);
    m_lastRecordPointTime = 0;
    m_drawRecordPauseStartTime = -1;
    m_lastDrawRecordPath.clear();
    m_drawProcessRecordPath = path;
}

// Takes the brush settings, pressure settings and canvas transform anew for each point, so that
// playback can follow a change made in the middle of a stroke.
DrawRecordPoint DrawProcess::describePoint(int what, Vec2 canvasPoint, float pressure, float time) const {
    const data_info& info = m_controller.brush().m_info;
    const SysInfo& settings = m_controller.m_sysInfo;
    DrawRecordPoint point;
    point.what = what;
    point.x = canvasPoint.x;
    point.y = canvasPoint.y;
    point.pressure = pressure;
    point.time = time;
    point.toolType = info.m_toolsType;
    point.brushSize = info.size;
    point.drawWidthStart = info.m_drawWidthStart;
    point.drawWidth = info.m_drawWidth;
    point.thickness = m_controller.brush().m_heightMapRate;
    point.thicknessRate = info.thicknessRate;
    point.pressureScale = settings.pressure_scale;
    point.pressureStart = settings.pressure_start;
    point.color = point.paintColor = m_controller.brush().m_color;
    if (const SceneObject* canvas = m_controller.m_target.get()) {
        point.canvasPosition = canvas->localPosition();
        point.canvasScale = canvas->localScale();
        point.canvasEulerAngles = toEuler(canvas->localRotation());
    }
    point.canvasWidth = m_controller.canvas().width();
    point.canvasHeight = m_controller.canvas().height();
    return point;
}

void DrawProcess::RecordDrawMessage(int what, const DrawPoint& sample) {
    if (!m_recordDrawProcess || m_pauseDrawProcessRecord || m_controller.draw_image || !isRecordedMessage(what)) return;
    // Forced, so that a new colour enters the record ahead of the point painted with it, even
    // within the palette interval.
    RecordDrawPaletteChangeIfNeeded(true);
    const float t = GetCurrentDrawRecordTime();
    // Read before a stroke may be added below, so that the very first point of a record gets a
    // delta time of 0.
    const bool hadStroke = !m_drawProcessRecord.strokes.empty();
    // A stroke is opened even without a Begin message. After a resume the index is -1, so the rest
    // of a stroke that was under way goes into a new entry instead of indexing with -1.
    if (what == int(DrawCode::Begin) || m_currentRecordStroke < 0) {
        const data_info& info = m_controller.brush().m_info;
        DrawRecordStroke stroke;
        stroke.brushPath = m_controller.m_drawPath();
        stroke.brushName = BrushNameOf(stroke.brushPath);
        stroke.brushJson = json::stringify(info);
        stroke.toolType = info.m_toolsType;
        stroke.brushSize = info.size;
        stroke.drawWidthStart = info.m_drawWidthStart;
        stroke.drawWidth = info.m_drawWidth;
        stroke.thickness = m_controller.brush().m_heightMapRate;
        stroke.thicknessRate = info.thicknessRate;
        stroke.color = m_controller.brush().m_color;
        stroke.startTime = t;
        m_drawProcessRecord.strokes.push_back(std::move(stroke));
        m_currentRecordStroke = int(m_drawProcessRecord.strokes.size()) - 1;
    }
    // Points are stored in canvas coordinates, independent of the view. Playback maps them back
    // through the view it finds then.
    const Vec2 canvasPoint = m_controller.mapping().ScreenPointToCanvasPoint({sample.x, sample.y});
    DrawRecordPoint point = describePoint(what, canvasPoint, sample.p, t);
    point.deltaTime = hadStroke ? std::max(0.f, t - m_lastRecordPointTime) : 0;
    m_drawProcessRecord.strokes[size_t(m_currentRecordStroke)].points.push_back(point);
    m_lastRecordPointTime = t;
    if (what == int(DrawCode::End)) m_currentRecordStroke = -1;
    m_drawRecordDirty = true;
}

void DrawProcess::RecordDrawPaletteChangeIfNeeded(bool force) {
    if (!m_recordDrawProcess || m_pauseDrawProcessRecord || m_playingDrawProcessRecord) return;
    const Color color = GetSafeRecordPaletteColor();
    // Checked before `force`, which lifts only the time limit: an unchanged colour is not recorded
    // twice in a row.
    if (m_lastRecordedPaletteColor && IsSamePaletteColor(*m_lastRecordedPaletteColor, color)) return;
    const float now = GetCurrentDrawRecordTime();
    // A change that comes too soon is put off, not lost. The last recorded colour stays as it was,
    // so a later check still sees the difference and records whatever colour is current by then.
    if (!force && m_lastPaletteRecordTime >= 0 && now - m_lastPaletteRecordTime < DrawRecordPaletteInterval) return;
    m_drawProcessRecord.paletteEvents.push_back({now, color});
    m_lastRecordedPaletteColor = color;
    m_lastPaletteRecordTime = now;
    m_drawRecordDirty = true;
}

std::string DrawProcess::SaveDrawProcessRecord(std::string path) {
    if (path.empty()) path = GetDrawProcessRecordPath();
    files::createFolder(files::folderOf(path));
    // A background write holds older text and could land on top of this newer one, so it has to
    // end first. If it failed, that is reported, and the success below clears the failure again.
    CompletePendingDrawRecordSave();
    // The compact text is made first because its size decides the form: up to 8,388,608 bytes the
    // record is serialised a second time, indented.
    std::string text = json::stringify(m_drawProcessRecord);
    // A long record stays compact: indented, it would take nearly three times the room on every save.
    if (text.size() <= IndentedRecordLimit) text = json::stringify(m_drawProcessRecord, json::Style::Indented);
    {
        const Locked lock(m_drawRecordFileLock);
        files::writeText(path, text);
    }
    // Reached only if the write did not throw, so after a failed save the paths, the dirty flag
    // and the failure text are left alone.
    m_lastDrawRecordPath = m_drawProcessRecordPath = path;
    m_lastDrawRecordSaveTime = realTime();
    m_drawRecordDirty = false;
    m_recordSaveFailure.clear();
    return path;
}

void DrawProcess::SaveDrawProcessRecordIfNeeded(bool force) {
    // The result of a finished write is collected before the dirty check, because a failure sets
    // the flag and so makes this same pass consider a retry.
    if (m_drawRecordSaveTask.exists() && m_drawRecordSaveTask.isFinished()) {
        if (const auto failure = m_drawRecordSaveTask.wait()) reportSaveFailure(*failure);
    }
    if (!m_drawRecordDirty && !force) return;
    if (force) {
        saveNow();
        return;
    }
    // The throttled save waits for a quiet moment: no stroke open in the record, the worker idle
    // and no points queued. Serialising a long record happens on this thread and would otherwise
    // delay painting.
    if (m_currentRecordStroke >= 0 || m_controller.worker().busy() || !m_controller.queue().empty()) return;
    // Besides the interval, a task that still exists holds back the next one, so two background
    // writes never run side by side.
    if (realTime() - m_lastDrawRecordSaveTime < DrawRecordSaveInterval || m_drawRecordSaveTask.exists()) return;
    const std::string path = m_drawProcessRecordPath.empty() ? GetDrawProcessRecordPath() : m_drawProcessRecordPath;
    try {
        files::createFolder(files::folderOf(path));
    } catch (const std::exception& failure) {
        reportSaveFailure(failure.what());
        return;
    }
    std::string text = json::stringify(m_drawProcessRecord);
    // Cleared before the write starts, not after it ends: points recorded while the task runs set
    // it again and so reach the next save.
    m_drawRecordDirty = false;
    m_lastDrawRecordSaveTime = realTime();
    m_lastDrawRecordPath = m_drawProcessRecordPath = path;
    // The text is made here; the task only writes it, under the lock that the synchronous save takes too.
    m_drawRecordSaveTask = BackgroundTask::start([this, path, text = std::move(text)] {
        const Locked lock(m_drawRecordFileLock);
        files::writeText(path, text);
    });
}

void DrawProcess::CompletePendingDrawRecordSave() { finishPendingSave(true); }

void DrawProcess::finishPendingSave(bool tell) {
    if (!m_drawRecordSaveTask.exists()) return;
    // Blocks until the task is done, so the caller can then rely on the file no longer being
    // written in the background.
    if (const auto failure = m_drawRecordSaveTask.wait()) reportSaveFailure(*failure, tell);
}

void DrawProcess::ToggleDrawProcessPause() {
    // During playback the command pauses the playback and leaves the recording state and the file
    // untouched.
    if (m_playingDrawProcessRecord) {
        m_pauseDrawProcessPlayback = !m_pauseDrawProcessPlayback;
        return;
    }
    if (!m_recordDrawProcess) return;
    if (!m_pauseDrawProcessRecord) {
        m_pauseDrawProcessRecord = true;
        m_drawRecordPauseStartTime = realTime();
    } else {
        // Moves the clock's start forward by the length of the pause, so the pause takes no record
        // time. Started at 100, paused at 110 and resumed at 130, the start becomes 120 and the
        // record time is again 10.
        if (m_drawRecordPauseStartTime >= 0) m_drawRecordStartTime += realTime() - m_drawRecordPauseStartTime;
        m_drawRecordPauseStartTime = -1;
        m_pauseDrawProcessRecord = false;
        // A stroke under way at the pause is not continued; the next recorded point opens a new
        // one.
        m_currentRecordStroke = -1;
        // Taken after the start was moved, so the delta time of the next point leaves out the
        // pause.
        m_lastRecordPointTime = GetCurrentDrawRecordTime();
        // The pause flag has to be down by now, or this call would return without recording a
        // colour picked during the pause.
        RecordDrawPaletteChangeIfNeeded(true);
    }
    SaveDrawProcessRecordIfNeeded(true);
}

void DrawProcess::StopDrawProcessHotkey() {
    if (m_playingDrawProcessRecord) {
        // What is queued is dropped; the routine then closes its stroke and waits for the worker to finish.
        m_playingDrawProcessRecord = m_pauseDrawProcessPlayback = false;
        m_controller.queue().ClearDrawMessageQueue();
        return;
    }
    StopDrawProcessRecord();
}

void DrawProcess::StopDrawProcessRuntime(bool saveRecord) {
    // saveNow reports a failure instead of throwing, so the flags below are reset either way.
    if (saveRecord && m_recordDrawProcess) saveNow();
    m_recordDrawProcess = m_pauseDrawProcessRecord = false;
    m_playingDrawProcessRecord = m_pauseDrawProcessPlayback = false;
    m_currentRecordStroke = -1;
    closeOpenStroke();
    m_controller.queue().ClearDrawMessageQueue();
}

// --- Playback ---

std::string DrawProcess::GetImpressionistDemoRecordPath() const {
    return environment().streamingAssetsFolder + "/" + ImpressionistDemoRecordRelativePath;
}

bool DrawProcess::StartDrawProcessPlayback(const std::string& path) {
    if (m_playingDrawProcessRecord) {
        showStatus("draw record is already playing");
        return false;
    }
    // Stopping also saves, so when the path is that of the running record, the file loaded below
    // holds its latest strokes.
    if (m_recordDrawProcess) StopDrawProcessRecord();
    if (!files::exists(path)) {
        logInfo("draw record not found: {}", path);
        showStatus("draw record not found");
        return false;
    }
    std::optional<DrawProcessRecord> record = LoadDrawProcessRecordFile(path);
    if (!record) {
        showStatus("draw record read failed");
        return false;
    }
    if (record->strokes.empty() && record->paletteEvents.empty()) {
        showStatus("draw record is empty");
        return false;
    }
    // Set before the routine is started, so that from here on a second playback or a new recording
    // is refused.
    m_playingDrawProcessRecord = true;
    start(PlayDrawProcessRecord(std::move(*record)));
    return true;
}

void DrawProcess::ToggleDrawProcessPlaybackSpeed() {
    m_drawProcessPlaybackSpeed = NextPlaybackSpeed(EffectivePlaybackSpeed(m_drawProcessPlaybackSpeed));
}

void DrawProcess::AdvanceDrawProcessPlaybackTimeline() {
    const float now = realTime();
    const float previous = m_drawProcessPlaybackLastRealtime;
    m_drawProcessPlaybackLastRealtime = now;
    // Without a usable earlier reading there is no frame length to add, so this call only sets the
    // starting point for the next.
    if (previous <= 0 || !std::isfinite(previous)) return;
    // Real time is scaled by the speed: a frame of 0.05 s at double speed moves the timeline by
    // 0.1 s. During a pause only the reading above moves on, so the paused time is not added on
    // resuming.
    if (!m_pauseDrawProcessPlayback)
        m_drawProcessPlaybackTimelineTime += std::max(0.f, now - previous) * GetDrawProcessPlaybackSpeed();
}

Routine DrawProcess::WaitForDrawProcessPlaybackTime(float targetTime) {
    float target = std::max(m_drawProcessPlaybackTimelineTime, targetTime);  // a time that is not finite is due now
    if (target - m_drawProcessPlaybackTimelineTime > LongestPlaybackGap) target = m_drawProcessPlaybackTimelineTime;
    // Clearing the playing flag ends the wait early. A target already reached returns without
    // giving up the frame, so several points that have fallen due are sent together and playback
    // can catch up.
    while (m_playingDrawProcessRecord && m_drawProcessPlaybackTimelineTime < target) {
        AdvanceDrawProcessPlaybackTimeline();
        if (m_drawProcessPlaybackTimelineTime >= target) break;
        co_await nextFrame();
    }
    m_drawProcessPlaybackTimelineTime = std::max(m_drawProcessPlaybackTimelineTime, target);
}

Routine DrawProcess::WaitDrawQueueEmptyForPlayback() {
    for (;;) {
        // The timeline runs on while the worker paints, so this waiting is taken off the wait for
        // the next event instead of slowing the whole playback.
        AdvanceDrawProcessPlaybackTimeline();
        if (!m_playingDrawProcessRecord && !m_playbackStrokeOpen) co_return;
        if (m_controller.worker().draw_t != 1 && m_controller.queue().empty()) co_return;
        // With points queued and draw_t at 0, nothing would empty the queue and this loop would
        // not end, so the worker is started from here.
        if (m_controller.worker().draw_t == 0 && !m_controller.queue().empty()) m_controller.worker().start();
        co_await nextFrame();
    }
}

// Called before brush settings, colour or canvas transform are changed, so that points already
// queued are painted with the values they were sent under.
Routine DrawProcess::WaitDrawWriteBackCompleteForPlayback() {
    co_await WaitDrawQueueEmptyForPlayback();
    if (m_controller.draw_update > 0) m_controller.draw_update = 0;
}

void DrawProcess::chooseRecordedColor(Color color) {
    Brush& brush = m_controller.brush();
    // A colour the painter changed to is loaded into the brush, as it was when it was painted.
    if (brush.m_color != color) brush.m_loadColor = true;
    brush.m_color = color;
}

void DrawProcess::ApplyDrawRecordPaletteColor(Color color) {
    chooseRecordedColor(SafeRecordColor(color));
    // Both materials hold the colour as a property of their own, so changing the brush alone would
    // leave them with the old one.
    m_controller.canvas().mat->set("_Color", m_controller.brush().m_color);
    m_controller.canvas().m_fillMat->set("_Color", m_controller.brush().m_color);
    m_controller.hooks->relist_ui();
}

void DrawProcess::ApplyDrawRecordPointParameters(const DrawRecordPoint& point) {
    data_info& info = m_controller.brush().m_info;
    // A record is outside input: sizes and rates are kept to what a brush can be.
    info.size = std::clamp(point.brushSize, 1, 2000);
    info.m_drawWidthStart = ClampFinite(point.drawWidthStart, 0, 20, 0);
    info.m_drawWidth = ClampFinite(point.drawWidth, 0, 20, 1);
    info.thicknessRate = ClampFinite(point.thicknessRate, 0, 20, 0.5f);
    info.m_toolsType = point.toolType;
    m_controller.brush().toolsType = point.toolType;
    m_controller.brush().m_heightMapRate = ClampFinite(point.thickness, 0, 20, 1);
    chooseRecordedColor(SafeRecordColor(point.paintColor));
    // These two are the painter's own settings, not the brush's. PlayDrawProcessRecord puts the
    // earlier values back when it ends.
    m_controller.m_sysInfo.pressure_scale = ClampFinite(point.pressureScale, 0, 10, 1);
    m_controller.m_sysInfo.pressure_start = ClampFinite(point.pressureStart, 0, 1, 0);
    m_controller.canvas().mat->set("_Color", m_controller.brush().m_color);
    m_controller.canvas().m_fillMat->set("_Color", m_controller.brush().m_color);
    if (m_playingDrawProcessRecord) m_controller.hooks->relist_ui();
}

bool DrawProcess::CanRestoreRecordCanvasTransform(const DrawRecordPoint& point, const DrawProcessRecord& record) const {
    // A recorded position and scale fit only a canvas of the recorded size. On another size the
    // view stays as it is, and only the points are rescaled.
    return RecordedCanvasSize(point, record) == m_controller.canvas().size() && m_controller.m_target;
}

void DrawProcess::ApplyDrawRecordCanvasTransform(const DrawRecordPoint& point) {
    SceneObject* canvas = m_controller.m_target.get();
    // One value that is not finite rejects the whole transform, so the canvas never gets half of a
    // damaged one.
    if (!canvas || !isFinite(point.canvasPosition) || !isFinite(point.canvasScale) ||
        !isFinite(point.canvasEulerAngles))
        return;
    canvas->setLocalPosition(point.canvasPosition);
    canvas->setLocalScale(point.canvasScale);
    canvas->setLocalRotation(fromEuler(point.canvasEulerAngles));
    m_controller.viewChanged();  // the paper's grain follows the restored zoom
}

void DrawProcess::closeOpenStroke() {
    if (!m_playbackStrokeOpen) return;
    // The stroke ends at the last queued point, so that closing it adds no stretch of line. With
    // an empty queue the End message carries position 0 and pressure -1.
    const DrawPointPtr last = m_controller.queue().points().empty() ? nullptr : m_controller.queue().points().back();
    m_controller.sendMessage(DrawCode::End, last ? last->screen : Vec2(0), last ? last->p : -1);
    m_controller.mouse_t = 0;
    m_playbackStrokeOpen = false;
}

// The record is taken by value because the coroutine lives across many frames. The stroke and
// point pointers used below lead into it, so it must not be changed while playing.
Routine DrawProcess::PlayDrawProcessRecord(DrawProcessRecord record) {
    // Kept because replayed points overwrite both settings; they are restored in the last lines.
    const float pressureScale = m_controller.m_sysInfo.pressure_scale;
    const float pressureStart = m_controller.m_sysInfo.pressure_start;
    m_recordDrawProcess = m_pauseDrawProcessRecord = false;
    m_playingDrawProcessRecord = true;
    m_pauseDrawProcessPlayback = false;
    co_await WaitDrawWriteBackCompleteForPlayback();

    const std::vector<DrawRecordPaletteEvent> palette = PaletteEventsByTime(record);
    const std::vector<const DrawRecordStroke*> strokes = PlaybackOrder(record);
    size_t nextPalette = 0;
    m_drawProcessPlaybackTimelineTime = 0;
    m_drawProcessPlaybackLastRealtime = realTime();
    const IVec2 canvasSize = m_controller.canvas().size();
    // This lambda is itself a coroutine and reaches its captures through the closure, so it has to
    // stay a named local that outlives each co_await. All calls share nextPalette, so an event is
    // not played twice.
    const auto playPaletteUntil = [&](float time) -> Routine {
        // Written as "not later than", so an event at exactly the time of a point is applied
        // before that point, and one whose time is NaN counts as due instead of blocking those
        // behind it.
        while (m_playingDrawProcessRecord && nextPalette < palette.size() && !(palette[nextPalette].time > time)) {
            const DrawRecordPaletteEvent& event = palette[nextPalette++];
            co_await WaitForDrawProcessPlaybackTime(event.time);
            co_await WaitDrawWriteBackCompleteForPlayback();
            ApplyDrawRecordPaletteColor(event.color);
        }
    };

    for (const DrawRecordStroke* stroke : strokes) {
        if (!m_playingDrawProcessRecord) break;
        const float strokeTime = StrokeTime(*stroke);
        co_await playPaletteUntil(strokeTime);
        co_await WaitForDrawProcessPlaybackTime(strokeTime);
        co_await WaitDrawWriteBackCompleteForPlayback();
        // The brush is rebuilt in layers, and the order matters: the file at the brush path, then
        // the recorded JSON over its settings, then the stroke's own fields, limited to their
        // ranges. JSON that cannot be parsed is logged and the stroke plays with what was loaded.
        if (!stroke->brushPath.empty()) m_controller.onLoadDraw(stroke->brushPath);
        if (!stroke->brushJson.empty()) {
            try {
                m_controller.brush().m_info = json::parse<data_info>(stroke->brushJson);
            } catch (const std::exception& failure) {
                logWarning("play draw record failed: {}", failure.what());
            }
        }
        data_info& info = m_controller.brush().m_info;
        info.size = std::clamp(stroke->brushSize, 1, 2000);
        info.m_drawWidthStart = ClampFinite(stroke->drawWidthStart, 0, 20, 0);
        info.m_drawWidth = ClampFinite(stroke->drawWidth, 0, 20, 1);
        info.thicknessRate = ClampFinite(stroke->thicknessRate, 0, 20, 0.5f);
        info.m_toolsType = stroke->toolType;
        m_controller.brush().m_heightMapRate = ClampFinite(stroke->thickness, 0, 20, 1);
        // A record without palette events has only the stroke to take its starting colour from;
        // otherwise the events have set it already.
        if (record.paletteEvents.empty()) ApplyDrawRecordPaletteColor(stroke->color);
        // Both start empty for each stroke, because loading the brush has replaced the settings:
        // the first point always applies its own.
        const DrawRecordPoint* appliedParameters = nullptr;
        const DrawRecordPoint* appliedTransform = nullptr;

        for (const DrawRecordPoint& point : stroke->points) {
            if (!m_playingDrawProcessRecord) break;
            co_await playPaletteUntil(point.time);
            co_await WaitForDrawProcessPlaybackTime(point.time);
            const bool parametersChanged =
                !appliedParameters || !IsSameDrawRecordPointParameters(*appliedParameters, point);
            const bool transformChanged = CanRestoreRecordCanvasTransform(point, record) &&
                                          (!appliedTransform || !IsSameRecordCanvasTransform(*appliedTransform, point));
            // Only a real change waits for the queue to drain. A stroke with constant settings is
            // sent without these stops.
            if (parametersChanged || transformChanged) {
                co_await WaitDrawWriteBackCompleteForPlayback();
                if (parametersChanged) {
                    ApplyDrawRecordPointParameters(point);
                    appliedParameters = &point;
                }
                if (transformChanged) {
                    ApplyDrawRecordCanvasTransform(point);
                    appliedTransform = &point;
                }
            }
            Vec2 onCanvas = ScaleRecordCanvasPoint(point, record, canvasSize);
            if (!isFinite(onCanvas)) continue;  // a damaged point is left out
            // Points may lie outside the canvas by one canvas size on each side. On a canvas 1000
            // wide, x is kept from -1000 to 2000.
            onCanvas = glm::clamp(onCanvas, -Vec2(canvasSize), 2.f * Vec2(canvasSize));
            const Vec2 onScreen = m_controller.mapping().CanvasPointToScreenPoint(onCanvas);
            // Only the upper end is limited: 1.4 becomes 1, a NaN becomes -1, and a negative value
            // passes unchanged.
            const float pressure = std::isfinite(point.pressure) ? std::min(point.pressure, 1.f) : -1;
            const auto code = DrawCode(point.what);
            if (code == DrawCode::Begin) {
                // Two Begin messages without an End between them would run two strokes together,
                // so the first is closed here. The new Begin itself is sent further down.
                if (m_playbackStrokeOpen) closeOpenStroke();
                m_controller.draw_update = 0;
                m_controller.mouse_t = 1;
                m_playbackStrokeOpen = true;
            } else if (!m_playbackStrokeOpen && code != DrawCode::AnchorForShape && isRecordedMessage(point.what)) {
                // A record resumed in mid-stroke, or cut short at its start, holds moves without their beginning:
                // the stroke begins where its first one lies.
                m_controller.draw_update = 0;
                // This Begin is additional: the point's own message still follows below, so a lone
                // End becomes a Begin and an End at the same place.
                m_controller.sendMessage(DrawCode::Begin, onScreen, pressure);
                m_controller.mouse_t = 1;
                m_playbackStrokeOpen = true;
            }
            // Skips only the sending; the wait and the settings of such a point have taken effect
            // by now.
            if (!isRecordedMessage(point.what)) continue;
            m_controller.sendMessage(code, onScreen, pressure);
            if (code == DrawCode::End) {
                m_controller.mouse_t = 0;
                m_playbackStrokeOpen = false;
                // Lets the finished stroke be painted completely before the next one loads its
                // brush.
                co_await WaitDrawWriteBackCompleteForPlayback();
            }
        }
        closeOpenStroke();  // a stroke that was cut short, or whose record lacks its end
    }
    // Plays the colour changes recorded after the last stroke, so the brush ends on the colour the
    // recording ended on.
    while (m_playingDrawProcessRecord && nextPalette < palette.size()) {
        co_await WaitForDrawProcessPlaybackTime(palette[nextPalette].time);
        co_await WaitDrawWriteBackCompleteForPlayback();
        // Checked again because playback may have been stopped during the two waits above.
        if (m_playingDrawProcessRecord) ApplyDrawRecordPaletteColor(palette[nextPalette].color);
        ++nextPalette;
    }
    closeOpenStroke();
    co_await WaitDrawWriteBackCompleteForPlayback();
    m_playingDrawProcessRecord = m_pauseDrawProcessPlayback = false;
    m_controller.m_sysInfo.pressure_scale = pressureScale;
    m_controller.m_sysInfo.pressure_start = pressureStart;
}

}  // namespace vt
