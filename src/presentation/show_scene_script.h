// showSceneScript: the presentation of the finished painting, on a lit canvas in the scene "scene0" loaded over the
// painting scene. It fades the painting out, shows the canvas, lets the user move around it and change its light,
// relief and gloss, and on "back" fades out, gives the painting scene back exactly as it was and unloads "scene0".
#pragma once

#include <array>

#include "platform/gpu/material.h"
#include "platform/scene/renderer.h"
#include "platform/scene/scene_object.h"

namespace vt {

class Slider;

class showSceneScript : public Component {
public:
    /// Where the routine `show` is; the order in which they come.
    enum class Phase { Entry, LightOut, FadeIn, Showing, FadeOut, Restore, Done };

    // References: those marked "scene" are set by the scene that builds the component, the others at its start.
    Ref<SceneObject> m_target;     ///< scene: content shown only while the presentation is up
    Ref<SceneObject> m_item0;      ///< scene: the view camera object
    Ref<SceneObject> m_item1;      ///< the painting's "buffer"
    Ref<SceneObject> m_item2;      ///< the painting's "uiTarget"
    Ref<SceneObject> m_canvas;     ///< scene: the mesh that shows the painting
    Ref<SceneObject> m_oldCanvas;  ///< the painting's "map"
    /// The painting's interface: its overlays and world controls, hidden while the painting hangs on the wall.
    std::vector<Ref<SceneObject>> m_paintingInterface;
    Ref<Light> m_light;         ///< the painting's main light
    Ref<Light> m_light0;        ///< scene: the key light, which the light controls set
    Ref<Light> m_light1;        ///< scene: a light nothing here changes
    Ref<Light> m_lights;        ///< scene: a second light, faded with the scene
    float light_intensity = 0;  ///< the main light's intensity at the start
    Color light_color = White;  ///< the ambient colour at the start
    int hideScene = 0;          ///< 1 asks for the return to painting
    float m_speed = 0.05f;      ///< every fade's step per frame
    TexturePtr m_tex, m_tex_t;  ///< the cropped composite colour and height
    TexturePtr m_tex_ui;        ///< a quarter-size picture of the view, behind the controls
    /// [0], [1]: the pointer at the last drag or wheel step (0, 0: none); in a two-finger gesture [0] to [3] are the
    /// previous touches in control-frame units.
    std::array<float, 6> posBak{};
    int mouse_t = 0;                       ///< 1 while a one-finger or mouse drag moves the view
    Ref<SceneObject> m_buttons, m_slider;  ///< scene: hidden while dragging, shown by a pinch or the wheel

    void onStart() override;
    void onFrame() override;

    Routine show(int type);
    void onSlider(Slider& slider);
    void onButton(const std::string& id);
    void config_ui(const std::string& id, float x, float y, const MaterialPtr& mat, const std::string& img);

    Phase phase() const { return m_phase; }
    MaterialPtr canvasMaterial() const;
    void collectPaintingInterface();

    /// The centre of a composite of that size at the aspect 1.6, the region to show.
    static IRect centreCrop(IVec2 size);

    // Between the screen and the frame of the 2D controls, the orthographic camera of "item_ui".
    static float getScreenHeightInGame();
    static float getScreenWidthInGame();
    static float screenXtoGame(float x);
    static float screenYtoGame(float y);
    static float gameXtoScreen(float x);
    static float gameYtoScreen(float y);

private:
    void firstStep();
    void layOutButtons();
    void setBackdrop(Material& material, Vec2 start, Vec2 size) const;
    void input();
    void clampViewDepth(float z);

    Phase m_phase = Phase::Entry;
    Ref<SceneObject> m_itemTex;
};

}  // namespace vt
