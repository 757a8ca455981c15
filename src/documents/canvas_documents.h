// The painting as a document: saving, the autosave, PNG export, opening canvas files and importing pictures.
#pragma once

#include <functional>
#include <string>

#include "documents/canvas_file.h"
#include "platform/scene/component.h"

namespace vt {

class bufferTemp;

class CanvasDocuments : public Component {
public:
    /// What the save routine writes.
    enum class SaveKind { Export = 0, Manual = 1, Autosave = 2 };
    /// Seconds without draw input before an autosave may start.
    static constexpr float CanvasAutoSaveIdleDelay = 2.0f;
    /// Files are named with the first free index below this.
    static constexpr int FileIndexLimit = 2000;

    explicit CanvasDocuments(bufferTemp& controller);

    void onStart() override;
    void onFrame() override { TryStartPendingCanvasAutoSave(); }
    bool onMessage(std::string_view method, const std::string& argument) override;
    bool isBusy() const override { return m_canvasAutoSaveRunning || m_saving > 0 || m_importing; }

    /// The save routine; nothing is written over a good file until the new one is whole.
    Routine OnShow(SaveKind type);
    void QueueCanvasAutoSave() { m_canvasAutoSavePending = true; }
    void TryStartPendingCanvasAutoSave();
    /// Reads the canvas file at the document path. Nothing changes unless the whole file is sound.
    bool load();
    /// Opens a canvas file as the document, or imports a picture as a new canvas.
    void onLoadImage(const std::string& path);
    /// Imports a picture as a new one-layer canvas of its size, fitted into the canvas limits.
    void loadImage(const std::string& path);
    /// Loads the autosave, when there is one; a damaged one is set aside.
    void restoreAutosave();
    /// The gallery's preview of a file: two blank 6 x 6 images for pictures.
    static CanvasPreview getImage(const std::string& path);

    std::string workFolder() const;
    std::string canvasFolder() const;
    std::string exportFolder() const;
    std::string autosavePath() const;

    bool m_canvasAutoSavePending = false;
    bool m_canvasAutoSaveRunning = false;
    /// Says whether a recorded painting is being played back, which holds the autosave off.
    std::function<bool()> playbackRunning = [] { return false; };
    /// The ".wcp" side file of a canvas file: written after it, read after it.
    std::function<void(const std::string&path)> saveSideFile = [](const std::string&) {},
                                                loadSideFile = [](const std::string&) {};

private:
    Routine RunPendingCanvasAutoSave();
    Routine exportPng();
    CanvasFile capture(bool plain) const;
    bool apply(const CanvasFile& file, const std::string& path);
    /// Writes the canvas beside `target` and renames it into place; throws with the reason.
    void writeCanvas(const std::string& target, bool plain);
    void fail(const std::string& what, const std::string& reason);
    /// Deletes the autosave, its side file and a temporary one.
    void removeAutosave() const;
    /// Uses or deletes what a killed autosave left, and a side file whose autosave is gone.
    void tidyAutosave() const;

    bufferTemp& m_controller;
    int m_saving = 0;
    bool m_importing = false;
};

}  // namespace vt
