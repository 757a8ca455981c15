// Where the painting engine's calls upward land in the painting scene.
#pragma once

#include "documents/canvas_documents.h"
#include "documents/draw_process.h"
#include "engine/hooks.h"

namespace vt {

class PaintingHooks : public Component, public EngineHooks {
public:
    PaintingHooks(CanvasDocuments& documents, DrawProcess& process) : m_documents(documents), m_process(process) {}

    void autosaveWanted() override { m_documents.QueueCanvasAutoSave(); }
    void startUpEnded() override { m_documents.restoreAutosave(); }
    void drawMessageQueued(int what, const DrawPoint& point) override { m_process.RecordDrawMessage(what, point); }

private:
    CanvasDocuments& m_documents;
    DrawProcess& m_process;
};

}  // namespace vt
