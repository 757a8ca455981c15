// Recording the painting process into the record beside the document, and playing a record back onto the canvas.
#pragma once

#include <optional>
#include <string>

#include "documents/draw_record.h"
#include "platform/core/task.h"
#include "platform/scene/component.h"

namespace vt {

class bufferTemp;
struct DrawPoint;

class DrawProcess : public Component {
public:
    /// Seconds of real time between two throttled writes of the record.
    static constexpr float DrawRecordSaveInterval = 3.0f;
    /// Record seconds between two unforced palette events.
    static constexpr float DrawRecordPaletteInterval = 1.f / 60;
    /// The synchronous save indents a record up to this many bytes of compact text; a longer one is written compact.
    static constexpr size_t IndentedRecordLimit = 8 << 20;
    /// Names tried for setting an unreadable record aside.
    static constexpr int DamagedRecordLimit = 100;
    static constexpr const char* ImpressionistDemoRecordRelativePath =
        "DrawRecords/impressionist_landscape_616x500.drawrecord";

    explicit DrawProcess(bufferTemp& controller);
    ~DrawProcess() override;

    void onStart() override;
    /// The palette check, and the throttled save while recording.
    void onFrame() override;
    void onDestroy() override { finishPendingSave(false); }
    bool isBusy() const override { return m_playingDrawProcessRecord || m_drawRecordSaveTask.exists(); }

    // Recording.
    void StartDrawProcessRecord();
    void StopDrawProcessRecord();
    void ClearDrawProcessRecord();
    std::string SaveDrawProcessRecord(std::string path);
    void RecordDrawMessage(int what, const DrawPoint& point);
    void RecordDrawPaletteChangeIfNeeded(bool force);
    void SaveDrawProcessRecordIfNeeded(bool force);
    void ToggleDrawProcessPause();
    void StopDrawProcessHotkey();
    void CompletePendingDrawRecordSave();
    void StopDrawProcessRuntime(bool saveRecord);
    std::string GetDrawProcessRecordJson() const { return json::stringify(m_drawProcessRecord, json::Style::Indented); }
    std::string GetDrawProcessRecordPath() const;
    /// The brush colour as the record keeps it.
    Color GetSafeRecordPaletteColor() const;
    float GetCurrentDrawRecordTime() const;

    // Playback.
    bool StartDrawProcessPlayback() { return StartDrawProcessPlayback(GetDrawProcessRecordPath()); }
    bool StartDrawProcessPlayback(const std::string& path);
    void ToggleDrawProcessPlaybackSpeed();
    float GetDrawProcessPlaybackSpeed() { return draw_record::EffectivePlaybackSpeed(m_drawProcessPlaybackSpeed); }
    std::string GetImpressionistDemoRecordPath() const;

    bool m_recordDrawProcess = false;
    bool m_pauseDrawProcessRecord = false;
    bool m_playingDrawProcessRecord = false;
    bool m_pauseDrawProcessPlayback = false;
    float m_drawProcessPlaybackSpeed = 1;
    float m_drawProcessPlaybackTimelineTime = 0;
    float m_drawProcessPlaybackLastRealtime = 0;
    DrawProcessRecord m_drawProcessRecord;
    std::string m_drawProcessRecordPath, m_lastDrawRecordPath;
    /// Why the last write of the record failed, for the status line; empty once one succeeds.
    std::string m_recordSaveFailure;

private:
    DrawProcessRecord newRecord() const;
    DrawRecordPoint describePoint(int what, Vec2 canvasPoint, float pressure, float time) const;
    void startClock(float offset);
    void showStatus(const std::string& text);
    /// The synchronous save, its failure logged and shown instead of thrown; the record then stays dirty.
    bool saveNow();
    /// `tell`: also in the status line, which is gone while the controller is destroyed.
    void reportSaveFailure(const std::string& reason, bool tell = true);
    void finishPendingSave(bool tell);

    Routine PlayDrawProcessRecord(DrawProcessRecord record);
    void AdvanceDrawProcessPlaybackTimeline();
    Routine WaitForDrawProcessPlaybackTime(float targetTime);
    Routine WaitDrawQueueEmptyForPlayback();
    Routine WaitDrawWriteBackCompleteForPlayback();
    void ApplyDrawRecordPaletteColor(Color color);
    /// Sets the brush colour from the record; a changed one loads the brush at its next stroke.
    void chooseRecordedColor(Color color);
    void ApplyDrawRecordPointParameters(const DrawRecordPoint& point);
    void ApplyDrawRecordCanvasTransform(const DrawRecordPoint& point);
    bool CanRestoreRecordCanvasTransform(const DrawRecordPoint& point, const DrawProcessRecord& record) const;
    /// Closes a stroke that playback left open, so that no pointer paints without a button.
    void closeOpenStroke();

    bufferTemp& m_controller;
    int m_currentRecordStroke = -1;  ///< index of the open stroke in the record, or -1
    float m_drawRecordStartTime = 0, m_drawRecordSessionTimeOffset = 0;
    float m_lastRecordPointTime = 0, m_lastDrawRecordSaveTime = 0;
    bool m_drawRecordDirty = false;
    std::optional<Color> m_lastRecordedPaletteColor;
    float m_lastPaletteRecordTime = -1;
    float m_drawRecordPauseStartTime = -1;
    MonitorLock m_drawRecordFileLock;
    BackgroundTask m_drawRecordSaveTask;
    bool m_playbackStrokeOpen = false;
};

}  // namespace vt
