// The value slider: a track with a knob whose position is a value from 0 to 1. Its object's name decides what it
// drives: brush size, paint thickness, dilution, a colour channel or the opacity. While live (`edit_t` above 0) it
// is a panel like any other and can be moved, docked and joined to a bar.
#pragma once

#include "widgets/ui_pos.h"

namespace vt {

class ui_slider : public ui_pos {
public:
    /// Ticks of a held press after which the slider becomes live (about 23 s).
    static constexpr int EditTicks = 701;

    ui_slider() { categroy = Category::Slider; }

    void onStart() override;
    void relist() override;
    void onMouse(int x, int y, int type, int tools) override;
    void onButton(const std::string& c_path) override;

    /// The slider's own quad: screen-mapped, always from its own position.
    SceneObject& set_ui(float w, float h, const MaterialPtr& m, Vec2 pivot, SceneObject* target);
    SceneObject& addButton(const std::string& c_path);

    /// Writes the values that this slider's name drives, with their status texts when `statusTexts` is set.
    void apply();
    bool statusTexts = true;
    float value() const { return m_speed; }

private:
    void valueFrom(int x, int y);
};

}  // namespace vt
