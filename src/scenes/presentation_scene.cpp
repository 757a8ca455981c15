// "scene0": the painting hung on a gallery wall as a stretched canvas with depth, under a spot light, with the
// controls of the presentation over it. It is loaded over the painting scene, away from what the painting's camera
// sees, and unloads itself when the user goes back.
#include "platform/runtime.h"
#include "platform/scene/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/rect_transform.h"
#include "presentation/show_scene_script.h"
#include "scenes/scenes.h"
#include "widgets/ui_touch.h"

namespace vt {
namespace {

// The gallery stands this far to the side of the painting, out of the painting camera's sight.
constexpr float GalleryX = 60;
constexpr Vec3 CanvasSize{1.6f, 1.0f, 0.06f};
constexpr float WallZ = 0.02f;  ///< the wall, a little behind the canvas's back
constexpr Vec3 KeyLightAt{-1.1f, 1.7f, -2.3f};

Quat lookAlong(Vec3 direction) { return glm::quatLookAtLH(glm::normalize(direction), Vec3(0, 1, 0)); }

Light& light(SceneObject& parent, const char* name, Light::Kind kind, Vec3 at, Vec3 toward, Color color,
             float intensity) {
    SceneObject& object = parent.createChild(name);
    object.setLocalPosition(at);
    object.setLocalRotation(lookAlong(toward - at));
    Light& light = object.add<Light>();
    light.kind = kind;
    light.color = color;
    light.spotAngle = 50;
    light.litLayers = maskOf(Layer::Presentation);
    light.setIntensity(intensity);
    return light;
}

Camera& viewCamera(SceneObject& object) {
    Camera& camera = object.add<Camera>();
    camera.orthographic = false;
    camera.fieldOfView = 40;
    camera.nearPlane = 0.05f;
    camera.farPlane = 50;
    camera.depthBuffer = true;
    camera.cullingMask = maskOf(Layer::Presentation);
    camera.background = Color{0.05f, 0.05f, 0.05f, 1};
    return camera;
}

SceneObject& presented(SceneObject& parent, const char* name, MeshPtr mesh, MaterialPtr material) {
    SceneObject& object = parent.createChild(name);
    object.layer = Layer::Presentation;
    object.add<MeshRenderer>(std::move(mesh), std::move(material));
    return object;
}

/// Where the canvas's outline falls on the wall, seen from the key light: the shadow's rectangle.
Vec4 shadowOnWall() {
    const auto project = [](Vec2 corner) {
        const Vec3 from = KeyLightAt, through(corner, -CanvasSize.z);
        const float along = (WallZ - from.z) / (through.z - from.z);
        return Vec2(glm::mix(from, through, along));
    };
    const Vec2 low = project(Vec2(-CanvasSize.x, -CanvasSize.y) / 2.f);
    const Vec2 high = project(Vec2(CanvasSize.x, CanvasSize.y) / 2.f);
    return {low, high};
}

/// A labelled slider row of the control panel.
void sliderRow(SceneObject& panel, const char* image, const char* name, float y, float low, float high,
               showSceneScript& script) {
    SceneObject& row = panel.createChild(image);
    RectTransform& rowRect = rectOn(row, {240, 44});
    rowRect.setAnchoredPosition({0, y});
    row.add<Image>().color = {0.1f, 0.1f, 0.11f, 0.55f};
    SceneObject& caption = row.createChild(std::string(image) + "_text");
    rectOn(caption, {80, 40}).setAnchoredPosition({-74, 0});
    Text& text = caption.add<Text>();
    text.fontSize = 15;
    text.vertical = Align::Center;
    text.wrap = false;
    text.color = {0.92f, 0.9f, 0.86f, 1};
    text.raycastTarget = false;

    const SliderParts parts = makeSlider(row, name, {140, 30}, 4, 16);
    parts.slider.object().get<RectTransform>()->setAnchoredPosition({42, 0});
    parts.lane.color = {0.5f, 0.5f, 0.5f, 1};
    parts.fill.color = {0.95f, 0.82f, 0.55f, 1};
    parts.knob.color = {0.96f, 0.95f, 0.92f, 1};
    Slider& slider = parts.slider;
    slider.minValue = low;
    slider.maxValue = high;
    slider.onValueChanged.add([&script, &slider](float) { script.onSlider(slider); });
}

}  // namespace

void buildPresentationScene() {
    SceneObject& root = scene().create("scene0");
    root.setLocalPosition({GalleryX, 0, 0});
    showSceneScript& script = root.add<showSceneScript>();

    // The view comes in a little from the right and above, so that the canvas shows its depth.
    const Vec3 viewAt{1.15f, 0.3f, -2.45f};
    SceneObject& view = root.createChild("item_view");
    view.setLocalPosition(viewAt);
    view.setLocalRotation(lookAlong(Vec3(0.1f, 0, 0) - viewAt));
    viewCamera(view).order = 1;
    SceneObject& copy = root.createChild("item_tex");
    viewCamera(copy).order = -1;
    SceneObject& controls = scene().create("item_ui");
    controls.setLocalPosition({GalleryX * 3, 0, -10});
    Camera& controlCamera = controls.add<Camera>();
    controlCamera.background.reset();
    controlCamera.cullingMask = maskOf(Layer::Ui, Layer::TransparentFx, Layer::PresentationUi);
    controlCamera.order = 2;

    // The gallery: wall, shadow and canvas, shown once the painting has faded out.
    SceneObject& gallery = root.createChild("gallery");
    MaterialPtr wall = makeMaterial("presentation/wall.frag");
    wall->set("u_shadow", shadowOnWall());
    wall->set("u_softness", 0.09f);
    presented(gallery, "wall", makeGrid({-8, -5, 16, 10}, {1, 1}, {0, 0, 16, 10}), wall)
        .setLocalPosition({0, 0, WallZ});
    SceneObject& canvas = gallery.createChild("canvas");
    MaterialPtr edge = makeMaterial("presentation/edge.frag");
    SceneObject& stretcher = presented(canvas, "stretcher", makeBox(CanvasSize), edge);
    stretcher.setLocalPosition({0, 0, -CanvasSize.z / 2});
    const Rect front{-CanvasSize.x / 2, -CanvasSize.y / 2, CanvasSize.x, CanvasSize.y};
    SceneObject& face = presented(canvas, "canvas_face", makeGrid(front, {1, 1}), nullptr);
    face.setLocalPosition({0, 0, -CanvasSize.z - 0.0005f});

    script.m_target = &gallery;
    script.m_item0 = &view;
    script.m_canvas = &face;
    script.m_light0 =
        &light(root, "key light", Light::Kind::Spot, KeyLightAt, {0.1f, -0.05f, 0}, {1, 0.95f, 0.86f, 1}, 0);
    script.m_light1 =
        &light(root, "rim light", Light::Kind::Directional, {2, 1, -2}, {0, 0, 0}, {0.09f, 0.1f, 0.12f, 1}, 1);
    script.m_lights =
        &light(root, "fill light", Light::Kind::Directional, {0.5f, 0.4f, -3}, {0, 0, 0}, {0.06f, 0.06f, 0.065f, 1}, 0);

    // The controls: three labelled sliders in a panel at the bottom right.
    SceneObject& interface = scene().create("sceneCanvas");
    interface.add<UiCanvas>().sortingOrder = 5;
    interface.add<GraphicRaycaster>();
    if (!scene().find<EventSystem>("EventSystem")) scene().create("EventSystem").add<EventSystem>();
    SceneObject& panel = interface.createChild("Image");
    RectTransform& panelRect = rectOn(panel, {250, 160});
    setAnchors(panelRect, {1, 0}, {1, 0});
    panelRect.pivot = {1, 0};
    panelRect.setAnchoredPosition({-16, 16});
    sliderRow(panel, "scene_image_light", "slider_light", 50, 0, 2, script);
    sliderRow(panel, "scene_image_houdu", "slider_scale", 0, 0, 3, script);
    sliderRow(panel, "scene_image", "slider_smoothess", -50, 0, 1, script);
    script.m_slider = &panel;

    // The buttons: back at the bottom, less and more light at the top; the script lays them out. A drag of the view
    // hides them with the sliders.
    SceneObject& buttons = scene().create("scene_buttons");
    script.m_buttons = &buttons;
    MaterialPtr glass = makeMaterial("presentation/backdrop.frag");
    for (auto [id, icon] : {std::pair{"back", 0}, {"light_left", 1}, {"light_right", 2}}) {
        SceneObject& button = buttons.createChild(std::string("scene_") + id);
        button.add<ui_touch>().material_dlg = glass;
        SceneObject& image = buttons.createChild(std::string("scene_") + id + "_image");
        MaterialPtr shape = makeMaterial("presentation/icon.frag");
        shape->set("u_icon", icon);
        image.add<ui_touch>().material_dlg = shape;
    }
}

}  // namespace vt
