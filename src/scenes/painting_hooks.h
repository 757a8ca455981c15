// Where the painting engine's calls upward land in the painting scene.
#pragma once

#include "documents/canvas_documents.h"
#include "engine/hooks.h"

namespace vt {

class PaintingHooks : public Component, public EngineHooks {
public:
    explicit PaintingHooks(CanvasDocuments& documents) : m_documents(documents) {}

    void autosaveWanted() override { m_documents.QueueCanvasAutoSave(); }
    void startUpEnded() override { m_documents.restoreAutosave(); }

private:
    CanvasDocuments& m_documents;
};

}  // namespace vt
