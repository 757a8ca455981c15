// The hue strip beside the colour plane: a world-space quad, or an image of the canvas interface; a pick along it
// sets the hue of the plane.
#pragma once

#include "widgets/ui_touch.h"

namespace vt {

class ui_index : public ui_touch {
public:
    float _h = 0, _s = 0, _v = 0;

    void onStart() override;
    void onFrame() override {}
    /// Shows the hue marker; not an override, so a call through the base reaches the base's empty one.
    void showHue();
    void onMouse(int x, int y, int type, int tools) override;
    void onButton(const std::string&) override {}
    SceneObject& set_ui(float xt, float yt, float w, float h, const MaterialPtr& m, Vec2 pivot, SceneObject* target);
    SceneObject& addButton(const std::string& name);
};

}  // namespace vt
