// The root of a retained interface: drawn over the screen after the cameras, before the immediate GUI pass.
#pragma once

#include <optional>

#include "platform/gpu/mesh.h"
#include "platform/ui/graphic.h"

namespace vt {

/// A screen overlay. Its object's rectangle is the screen in canvas units, from the bottom left.
class UiCanvas : public Component {
public:
    /// Canvases with a higher order are drawn later, over the others, and tested first.
    int sortingOrder = 0;

    void onCreate() override;
    /// Screen pixels per canvas unit.
    float scaleFactor() const;
    /// The screen in canvas units.
    Vec2 size() const;

    /// One graphic as it is shown: its rectangle and clip in screen pixels.
    struct Shown {
        Graphic* graphic;
        IRect pixels;
        std::optional<IRect> clip;
        bool drawn;
    };
    /// Lays the interface out and lists its graphics, back to front.
    std::vector<Shown> collect();

    // For the frame loop.
    void prepare();
    void render(IVec2 targetSize);

private:
    struct Item {
        IRect pixels;
        std::optional<IRect> clip;
        TexturePtr picture;
        MaterialPtr material;
        Color color;
        bool operator==(const Item&) const = default;
    };

    std::vector<Item> m_items;
    MeshPtr m_quad = makeGrid({0, 0, 1, 1});
};

/// Sets how big a canvas unit is on screen.
class CanvasScaler : public Component {
public:
    enum class Mode { ConstantPixelSize, ScaleWithScreenSize };

    Mode mode = Mode::ConstantPixelSize;
    float scaleFactor = 1;
    /// For ScaleWithScreenSize: the screen the interface was made for, and how much its height rather than its
    /// width decides (0 to 1, blended in the logarithm so that halving one side halves the scale).
    Vec2 referenceResolution{800, 600};
    float matchWidthOrHeight = 0;

    float factorFor(IVec2 screenSize) const;
};

/// Lets a canvas's graphics be found under a screen point.
class GraphicRaycaster : public Component {
public:
    /// The graphics that test at a point of the screen (pixels from the bottom left), front first.
    std::vector<Graphic*> raycast(Vec2 screenPoint);
};

/// The root canvases of the scene, the frontmost first: the order in which the pointer meets them.
std::vector<UiCanvas*> canvasesFrontFirst();
/// Every graphic under the point on all canvases with a ray tester, front first.
std::vector<Graphic*> raycastInterface(Vec2 screenPoint);

/// Brings sizes and positions of the subtree up to date: fitters, layout groups, scroll views.
void rebuildLayout(SceneObject& root);

}  // namespace vt
