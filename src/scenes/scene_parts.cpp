/*
 * Writes a panel's docking record from typed arguments.
 */
#include "scenes/scene_parts.h"

#include "platform/ui/controls.h"

namespace vt {

ui_pos& dock(ui_pos& panel, DockMode x, float cx, DockMode y, float cy, Vec2 hint) {
    // A fresh record comes first, so that nothing of an earlier docking survives the call.
    panel.m_pos_info = ui_info{};
    panel.m_pos_info->x_type = int(x);
    panel.m_pos_info->y_type = int(y);
    panel.m_pos_info->x = cx;
    panel.m_pos_info->y = cy;
    panel.m_pos_info->old_x = hint.x;
    panel.m_pos_info->old_y = hint.y;
    return panel;
}

}  // namespace vt
