/*
 * Finds the controller the settings serve and writes them to it: resolve fills target, and apply
 * works through it, so without a target apply does nothing.
 */
#include "watercolor/watercolor_settings.h"

#include "platform/runtime.h"
#include "watercolor/watercolor_process.h"

namespace vt {

bufferTemp* WatercolorProcessSettings::resolve() {
    // A target already set wins over the search, even when the object has a controller of its own.
    if (!target && findTargetAutomatically) {
        bufferTemp* own = object().get<bufferTemp>();
        const std::vector<bufferTemp*> controllers = scene().all<bufferTemp>();
        target = own ? own : controllers.empty() ? nullptr : controllers.front();
    }
    return target.get();
}

void WatercolorProcessSettings::apply() {
    bufferTemp* controller = target.get();
    if (!controller) return;
    if (applyShaderWhenAssigned && processShader) controller->watercolor().m_watercolorProcessShader = processShader;
    if (WatercolorProcess* process = controller->object().get<WatercolorProcess>())
        process->m_watercolorShowPaperMapOnScreen = showPaperMapOnScreen;
}

}  // namespace vt
