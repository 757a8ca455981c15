#include "scenes/scene_parts.h"

#include "platform/ui/controls.h"

namespace vt {

Text& label(SceneObject& parent, const std::string& name, Vec2 size, float fontSize, Align horizontal) {
    SceneObject& object = parent.createChild(name);
    rectOn(object, size);
    Text& text = object.add<Text>();
    text.fontSize = fontSize;
    text.color = {0.16f, 0.17f, 0.19f, 1};
    text.horizontal = horizontal;
    text.vertical = Align::Center;
    text.wrap = false;
    text.raycastTarget = false;
    return text;
}

ui_pos& dock(ui_pos& panel, DockMode x, float cx, DockMode y, float cy, Vec2 hint) {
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
