// What the engine asks of the layers above it. Each has a do-nothing default, so the engine paints, and is tested,
// with no interface at all.
#pragma once

#include <string>

#include "engine/draw_queue.h"
#include "platform/core/math.h"

namespace vt {

class EngineHooks {
public:
    virtual ~EngineHooks() = default;
    /// The whole interface shows the engine's state again.
    virtual void relist_ui() {}
    /// A line of feedback; `dlg` names a note panel template, empty for the status line alone.
    virtual void showText(const std::string& /*text*/, const std::string& /*dlg*/) {}
    /// A stroke of the main canvas begins: panels that are not pinned make way for the paint.
    virtual void strokeBegan() {}
    /// A stroke has been merged into its layer (identity `layerIndex`): the watercolor process may run its
    /// iterations on it and the relief renderer refresh.
    virtual void strokeEnded(int /*layerIndex*/) {}
    /// Every 32nd stroke of the main canvas: an autosave is due.
    virtual void queueCanvasAutoSave() {}
    /// The brush preset list has a preset of this name (data presets "data:NAME", files by path).
    virtual void presetListed(const std::string& /*name*/) {}
    /// The size typed into the new-canvas panel; 0 where a field is missing or holds no whole number.
    virtual IVec2 typedCanvasSize() { return {0, 0}; }
    /// The preset in use changed.
    virtual void presetSelected(const std::string& /*name*/) {}
    /// A draw message is about to be queued; its point is still in screen pixels.
    virtual void drawMessageQueued(int /*what*/, const DrawPoint& /*point*/) {}
    /// The shortcut action of this frame ("shift" while Shift is held), or "" when there is no shortcut table.
    virtual std::string shortcutAction() { return ""; }
    /// A stroke driven by host samples is open: more of its samples are still to come.
    virtual bool hostStrokeOpen() { return false; }
    /// The start-up is far enough for the interface: refreshes asked for until now were only noted.
    virtual void endDeferredUiRefresh() {}
    /// The last step of the start-up: the painting is ready and shown.
    virtual void startUpEnded() {}
};

}  // namespace vt
