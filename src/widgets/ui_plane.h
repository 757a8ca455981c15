// The colour plane: a canvas-interface image that picks saturation and value in a field and hue in a bar (layout
// 0) or around a ring (layout 1). Every pick writes the brush colour, keeping its alpha.
#pragma once

#include "platform/ui/graphic.h"
#include "widgets/ui_touch.h"

namespace vt {

/// The plane's layouts (`m_direction`).
enum class PlaneLayout { Rectangle = 0, Ring = 1 };

class ui_plane : public ui_touch {
public:
    float _h = 0, _s = 0, _v = 0;  ///< the colour, each 0..1
    int _toolsType = 0;            ///< which part the current press began in
    Ref<SceneObject> index_tag;    ///< the hue marker
    Ref<SceneObject> m_bg;

    void onStart() override;
    void onFrame() override;
    int init() { return 1; }
    void relist() override;
    void onMouse(int x, int y, int type, int tools) override;
    void onButton(const std::string& c_path) override;
    SceneObject& set_ui(float xt, float yt, float w, float h, const MaterialPtr& m, Vec2 pivot, SceneObject* target);
    SceneObject& addButton(const std::string& name);

    /// The plane's size in canvas units and its scale.
    Vec2 size() const;
    Vec2 scale() const;
    /// Its rectangle on screen, pixels from the bottom left.
    Rect screenRect() const;
    /// Sets the colour from the brush colour (keeping the hue of a grey).
    void takeColor(Color color);

private:
    void writeColor();
    float m_pressTime = -1;
    Vec2 m_pressPoint{0};
};

/// HSV (each 0..1) to RGB.
Vec3 hsvToRgb(float h, float s, float v);
/// RGB to HSV; a grey keeps the hue given.
Vec3 rgbToHsv(Vec3 rgb, float hueOfGrey = 0);

}  // namespace vt
