#include "scenes/painting_hooks.h"

#include "input/canvas_input.h"
#include "platform/core/text.h"
#include "platform/runtime.h"

namespace vt {

std::string PaintingHooks::shortcutAction() {
    codeManager* table = GetShortcutCodeManager(object());
    return table ? table->get() : "";
}

bool PaintingHooks::hostStrokeOpen() {
    const CanvasInput* input = object().get<CanvasInput>();
    return input && input->m_addPointStrokeActive;
}

bool PaintingHooks::isBrushRecord(std::string_view json) {
    // A brush record is a JSON object; anything else (null, a list, a number) is none.
    const std::string_view text = trimmed(json);
    if (!text.starts_with('{')) return false;
    json::parse<data_info>(text);  // throws with the parser's message
    return true;
}

}  // namespace vt
