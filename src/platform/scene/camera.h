#pragma once

#include "platform/gpu/draw.h"
#include "platform/scene/renderer.h"

namespace vt {

/// Looks along its object's +z axis. Live cameras render every drawn frame: those with a target first, then by order.
/// Shaders get its values through shaders/common/scene.glsl.
class Camera : public Component {
public:
    static constexpr const char* MainTag = "MainCamera";
    /// The first live camera whose object has the main tag, or null.
    static Camera* main();

    bool orthographic = true;
    float orthographicSize = 5;  ///< half the visible height, world units
    float fieldOfView = 60;      ///< vertical, degrees
    float nearPlane = 0.1f, farPlane = 100;
    LayerMask cullingMask = AllLayers;
    std::optional<Color> background = Black;  ///< none: draws over what is there
    /// Without it, meshes are simply drawn from far to near, which is all that flat scenes need.
    bool depthBuffer = false;
    int order = 0;
    TexturePtr target;  ///< none: the screen
    /// The picture's width over its height; none: the target's. A camera that frames what the screen frames into a
    /// texture of another shape sets the screen's.
    std::optional<float> aspect;

    Mat4 viewProjection(float aspect) const;
    /// Where a world point shows on screen, in pixels from the bottom left; z is its depth from -1 (near) to 1.
    Vec3 worldToScreen(Vec3 world) const;
    /// The world point under a screen pixel on the near plane, and on the far plane.
    std::pair<Vec3, Vec3> lineThrough(Vec2 screenPoint) const;

    void render(Texture& into);
    /// Draws a mesh into the picture being rendered; for Component::onCameraRender.
    void draw(const Mesh& mesh, const Material& material, const Mat4& model, gpu::Instances instances = {},
              const Parameters* perDraw = nullptr);

    void onEnable() override;
    void onDisable() override;
    /// Says whether a setting changed since the last call. Settings are plain fields, so the frame loop asks.
    bool takeSettingsChange();

private:
    using Settings = std::tuple<bool, float, float, float, float, LayerMask, std::optional<Color>, bool, int,
                                TexturePtr, std::optional<float>>;
    Settings settings() const {
        return {orthographic, orthographicSize, fieldOfView, nearPlane, farPlane, cullingMask,
                background,   depthBuffer,      order,       target,    aspect};
    }
    std::optional<Settings> m_shownSettings;

    bool sees(const Component& component) const { return cullingMask & maskOf(component.object().layer); }
    void setView(IVec2 targetSize);
    void setLights();
    void drawMeshes();

    Parameters m_shared;
    std::optional<Texture> m_depth;
};

}  // namespace vt
