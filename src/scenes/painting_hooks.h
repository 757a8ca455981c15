// Where the painting engine's calls upward land in the painting scene, and what the brush cloud asks of it.
#pragma once

#include "cloud/brush_cloud.h"
#include "documents/canvas_documents.h"
#include "documents/draw_process.h"
#include "engine/buffer_temp.h"
#include "engine/hooks.h"
#include "input/code_manager.h"
#include "shell/painting_shell.h"

namespace vt {

// Adapter between the engine's and the brush cloud's interfaces and the scene: most overrides
// forward straight to one of four collaborators, while shortcutAction and hostStrokeOpen look up
// input helpers through the object this component sits on.
class PaintingHooks : public Component, public EngineHooks, public BrushCloudHost {
public:
    PaintingHooks(bufferTemp& controller, CanvasDocuments& documents, DrawProcess& process, PaintingShell& shell)
        : m_controller(controller), m_documents(documents), m_process(process), m_shell(shell) {}

    // The interface is the shell's.
    void relist_ui() override { m_shell.relist_ui(); }
    void showText(const std::string& text, const std::string& dlg) override { m_shell.displayStatus(text, dlg); }
    IVec2 typedCanvasSize() override { return m_shell.typedCanvasSize(); }
    void strokeBegan() override { m_shell.closeUnpinnedColourPanel(); }

    void queueCanvasAutoSave() override { m_documents.QueueCanvasAutoSave(); }
    void endDeferredUiRefresh() override { m_shell.endDeferredUiRefresh(); }
    // The order matters to what the restore sees: the shell has handled the end of start-up before
    // the autosave is brought back.
    void startUpEnded() override {
        m_shell.startUpEnded();
        m_documents.restoreAutosave();
    }
    void drawMessageQueued(int what, const DrawPoint& point) override { m_process.RecordDrawMessage(what, point); }
    std::string shortcutAction() override;
    // False also when the object has no CanvasInput.
    bool hostStrokeOpen() override;

    std::string currentPresetPath() override { return m_controller.m_drawPath(); }
    void showStatus(const std::string& text) override { m_controller.showText(text); }
    // Has three outcomes: "[1]" or "null" returns false, an object that parses returns true, and
    // text that starts with a brace but fails to parse throws, so callers must handle the
    // exception.
    bool isBrushRecord(std::string_view json) override;
    void cloudPresetsChanged() override { m_controller.onButton("showDraw"); }

private:
    // Bound once and not owned; all four must outlive this component.
    bufferTemp& m_controller;
    CanvasDocuments& m_documents;
    DrawProcess& m_process;
    PaintingShell& m_shell;
};

}  // namespace vt
