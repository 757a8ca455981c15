// The function keys of the frame handler: recording and playback, the brush cloud, and the paste key.
#include "cloud/brush_cloud.h"
#include "documents/draw_process.h"
#include "input/canvas_input.h"
#include "input/code_manager.h"
#include "platform/runtime.h"

namespace vt {
namespace {

const char* trueOrFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

// Reads m_buffer without a null test, so the buffer must exist before this runs. The recording
// keys and the cloud keys each need their component on this object, while paste needs neither.
void CanvasInput::functionKeys() {
    bufferTemp& buffer = *m_buffer;
    const Input& keys = input();
    if (DrawProcess* process = object().get<DrawProcess>()) {
        // The toggle comes before the read, so the text shows the new speed.
        if (keys.wentDown(Key::F3)) {
            process->ToggleDrawProcessPlaybackSpeed();
            buffer.showText(fmt::format("playback speed: {:.1f}x", process->GetDrawProcessPlaybackSpeed()));
        }
        if (keys.wentDown(Key::F5)) {
            if (process->m_playingDrawProcessRecord) {
                buffer.showText("请先按 F8 停止回放");
            } else {
                // Shown first, so that a record set aside or a failed write has the last word.
                buffer.showText("record: " + process->GetDrawProcessRecordPath());
                process->StartDrawProcessRecord();
            }
        }
        if (keys.wentDown(Key::F6)) {
            if (process->m_playingDrawProcessRecord) {
                buffer.showText("回放正在进行");
            } else {
                // The path is taken once, so the text names the very file that was handed to the
                // playback.
                const std::string path = process->GetDrawProcessRecordPath();
                process->StartDrawProcessPlayback(path);
                buffer.showText("restore: " + path);
            }
        }
        if (keys.wentDown(Key::F7)) {
            // Sampled before the toggle, which may change these flags. It limits the failure text
            // below to a pause pressed while recording, and that text comes last so that it
            // replaces the pause status.
            const bool saves = process->m_recordDrawProcess && !process->m_playingDrawProcessRecord;
            process->ToggleDrawProcessPause();
            buffer.showText(fmt::format("record pause: {} playback pause: {}",
                                        trueOrFalse(process->m_pauseDrawProcessRecord),
                                        trueOrFalse(process->m_pauseDrawProcessPlayback)));
            if (saves && !process->m_recordSaveFailure.empty()) buffer.showText(process->m_recordSaveFailure);
        }
        if (keys.wentDown(Key::F8)) {
            buffer.showText("record stop");
            process->StopDrawProcessHotkey();
        }
        if (keys.wentDown(Key::F9)) {
            process->ClearDrawProcessRecord();
            buffer.showText("录制文件已清理");
        }
        if (keys.wentDown(Key::F10)) {
            const std::string path = process->GetImpressionistDemoRecordPath();
            // The demo is announced only if its playback really started.
            if (process->StartDrawProcessPlayback(path)) buffer.showText("play demo: " + path);
        }
    }
    // With draw_image set both cloud keys are ignored; the recording keys above have no such
    // condition.
    if (BrushCloud* cloud = object().get<BrushCloud>(); cloud && !buffer.draw_image) {
        if (keys.wentDown(Key::F11)) cloud->SubmitKeyPressed();
        if (keys.wentDown(Key::F12)) cloud->SyncKeyPressed();
    }
    // V counts in the frame it goes down, with the modifier already held. The paste then runs as a
    // named button command.
    if (keys.wentDown(Key::V) && ShortcutCtrlOrCommandPressed()) buffer.onButton("pasteClipboardImage");
}

}  // namespace vt
