/*
 * Shows the painting as a lit canvas in a view the user can move, then gives the scene back as it
 * was. onStart() looks up the objects, keeps the light settings and starts show(), a routine that
 * steps through its phases frame by frame. Meanwhile onFrame() handles pointer, touches and wheel,
 * which move m_item0, the object with the view. The two meet in hideScene: setting it to 1 ends
 * the Showing phase. Places on screen are converted to world units through the control camera,
 * whose size firstStep() sets before it lays out the buttons.
 */
#include "presentation/show_scene_script.h"

#include "engine/buffer_temp.h"
#include "platform/runtime.h"
#include "platform/scene/camera.h"
#include "platform/scene/collider.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "platform/ui/rect_transform.h"
#include "widgets/ui_touch.h"

namespace vt {
namespace {

// Fades step by m_speed from one end to the other; this much is rounding, not a step still to take.
constexpr float Rounding = 1e-4f;

// The bounds that clampViewDepth() puts on the view's z, the lower one first as std::clamp needs
// it.
constexpr float NearestView = -5, FarthestView = -0.5f;

Color grey(float level) { return {level, level, level, 1}; }

void setIntensity(const Ref<Light>& light, float intensity) {
    if (light) light->setIntensity(intensity);
}

// Throws instead of returning null, so the conversions below can use the result unchecked. It
// searches the scene at each call.
Camera& controlCamera() {
    Camera* camera = scene().find<Camera>("item_ui");
    if (!camera) throw std::runtime_error("the presentation has no control camera");
    return *camera;
}

/// A panel's size times its world scale.
Vec2 panelSize(const Image& panel) {
    const RectTransform* rect = panel.object().get<RectTransform>();
    return (rect ? rect->size() : Vec2(1)) * Vec2(panel.object().lossyScale());
}

void setActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->setActive(active);
}

}  // namespace

// The largest centred part with sides 1.6 to 1. A size of 1920 x 1080 is too wide and gives 1728 x
// 1080 from x 96; 1000 x 1000 is too high and gives 1000 x 625 from y 187.
IRect showSceneScript::centreCrop(IVec2 size) {
    const int w = size.x, h = size.y;
    if (float(w) / float(h) > 1.6f) {
        const int width = int(float(h) * 1.6f);
        return {(w - width) / 2, 0, width, h};
    }
    const int height = int(float(w) / 1.6f);
    return {0, (h - height) / 2, w, height};
}

// An orthographic size is half the height of the view.
float showSceneScript::getScreenHeightInGame() { return 2 * controlCamera().orthographicSize; }
float showSceneScript::getScreenWidthInGame() {
    return getScreenHeightInGame() * float(screen().width) / float(screen().height);
}
float showSceneScript::screenXtoGame(float x) {
    // With the camera at x 0 and a view 16 units wide, pixel 600 of 800 lies at (0.75 - 0.5) * 16
    // = 4.
    return (x / float(screen().width) - 0.5f) * getScreenWidthInGame() + controlCamera().object().position().x;
}
float showSceneScript::screenYtoGame(float y) {
    const Camera& camera = controlCamera();
    const float s = camera.orthographicSize;
    return y / float(screen().height) * 2 * s - s + camera.object().position().y;
}
float showSceneScript::gameXtoScreen(float x) {
    const Camera& camera = controlCamera();
    // Undoes screenXtoGame(). Pixels per unit are the same both ways, so the height serves here
    // too.
    return (getScreenWidthInGame() / 2 + x - camera.object().position().x) * float(screen().height) /
           (2 * camera.orthographicSize);
}
float showSceneScript::gameYtoScreen(float y) {
    const Camera& camera = controlCamera();
    const float s = camera.orthographicSize;
    return (s + y - camera.object().position().y) * float(screen().height) / (2 * s);
}

// Notes the root objects of the painting's controls, which show() hides and later turns on again.
// Roots that are off are passed over, so the end of the show does not turn on what was off before
// it.
void showSceneScript::collectPaintingInterface() {
    const auto rootOf = [](SceneObject* object) {
        while (object->parent()) object = object->parent();
        return object;
    };
    m_paintingInterface.clear();
    const auto keep = [&](SceneObject* root) {
        // The presentation's own scene keeps its controls.
        if (!root->activeSelf() || root->sceneName() == object().sceneName()) return;
        // Several canvases or controls can share a root, which is kept once.
        if (std::ranges::find(m_paintingInterface, root, &Ref<SceneObject>::get) == m_paintingInterface.end())
            m_paintingInterface.emplace_back(root);
    };
    for (UiCanvas* canvas : scene().all<UiCanvas>()) keep(rootOf(&canvas->object()));
    for (ui_touch* control : scene().all<ui_touch>()) keep(rootOf(&control->object()));
}

MaterialPtr showSceneScript::canvasMaterial() const {
    const MeshRenderer* renderer = m_canvas ? m_canvas->get<MeshRenderer>() : nullptr;
    return renderer ? renderer->material() : nullptr;
}

void showSceneScript::onStart() {
    m_item1 = scene().find("buffer");
    m_item2 = scene().find("uiTarget");
    m_oldCanvas = scene().find("map");
    // Has to run while the painting's controls are still on.
    collectPaintingInterface();
    // The view stays off until show() has dimmed the scene's light.
    m_item0->setActive(false);
    hideScene = 0;
    posBak = {};
    // A quarter of the screen each way, but never less than a pixel: 1920 x 1080 gives 480 x 270.
    m_tex_ui = makeTexture(glm::max(screen().size() / 4, IVec2(1)), Color{0, 0, 0, 0});

    m_light = scene().find<Light>("light");
    // Light and ambient colour are kept for the Restore phase, since the show overwrites both.
    light_intensity = m_light->intensity();
    light_color = scene().ambientLight;
    logInfo("presentation: the scene's ambient intensity is {}", (light_color.r + light_color.g + light_color.b) / 3);

    m_itemTex = scene().find("item_tex");
    // This camera draws into m_tex_ui, the picture that setBackdrop() gives to the panels and
    // buttons.
    if (Camera* camera = m_itemTex ? m_itemTex->get<Camera>() : nullptr) camera->target = m_tex_ui;
    setIntensity(m_lights, 0);
    mouse_t = 0;
    if (SceneObject* image = scene().find("Image")) {
        // Scales with the shorter side of the screen, 700 pixels being scale 1: 1080 gives about
        // 1.54.
        const float f = float(std::min(screen().width, screen().height)) / 700;
        image->setLocalScale(Vec3(f));
    }
    start(show(0));
}

// Gives a material the backdrop picture and where its control lies on it. The start and size are
// the caller's, for panels in world units, while the screen's size is in pixels.
void showSceneScript::setBackdrop(Material& material, Vec2 start, Vec2 size) const {
    material.set("_ui_texture", m_tex_ui);
    material.set("_img", m_tex_ui);
    material.set("_direction", 0);
    material.set("_start_x", start.x);
    material.set("_start_y", start.y);
    material.set("_width", size.x);
    material.set("_height", size.y);
    material.set("_pos", 0);
    material.set("_screenWidth", screen().width);
    material.set("_screenHeight", screen().height);
}

void showSceneScript::firstStep() {
    bufferTemp& controller = *m_item1->get<bufferTemp>();
    // Works on a copy, so that the settings below and the sliders leave the controller's paper
    // material alone. Without one to copy, a new paper material stands in.
    MaterialPtr material = copyOf(controller.paperMaterial());
    if (!material) material = makeMaterial("canvas/paper.frag");
    material->set("_paper_grain_scale", 0.09f);
    material->set("_paper_ambient", 0.2f);
    material->set("_map_scale", 0.06f);
    material->set("_smoothess", 0.63f);
    material->set("_ambient", 0.75f);
    m_canvas->get<MeshRenderer>()->setMaterial(material);

    const TexturePtr texture = controller.canvas().texture, height = controller.canvas().tex_t;

    for (const char* name : {"scene_image_light", "scene_image_houdu", "scene_image"}) {
        Image* panel = scene().find<Image>(name);
        if (!panel || !panel->material) continue;
        // Each panel needs a material of its own, because setBackdrop() stores the panel's place
        // in it.
        panel->material = copyOf(panel->material);
        setBackdrop(*panel->material, Vec2(panel->object().position()), panelSize(*panel));
        panel->material->set("_a", 1);
        panel->material->set("_scale", 0.1f);
    }
    for (auto [name, id] : {std::pair{"scene_image_light_text", "Light"},
                            {"scene_image_houdu_text", "Thickness"},
                            {"scene_image_text", "Gloss"}}) {
        if (Text* text = scene().find<Text>(name)) text->text = controller.getString(id);
    }

    // The control frame is as high as the world point in the view's top right corner, as deep in front of the view
    // as the view stands behind the canvas's plane.
    Camera& view = *m_item0->get<Camera>();
    const auto [nearPoint, farPoint] = view.lineThrough(Vec2(screen().size()));
    // Depth along the view runs evenly along the line from its near point to its far point.
    const float depth = -view.object().position().z;
    // With planes at 1 and 11 and the view at z -6, the depth 6 lies at 0.5, halfway along the
    // line.
    const float along = (depth - view.nearPlane) / (view.farPlane - view.nearPlane);
    // Only the corner's y goes in, since an orthographic size is a half height.
    controlCamera().orthographicSize = glm::mix(nearPoint, farPoint, along).y;

    if (Slider* gloss = scene().find<Slider>("slider_smoothess"))
        gloss->setValueWithoutNotify(material->number("_smoothess"));
    // The scale slider stands for ten times the material's relief, so that touching it changes nothing at once.
    scene().find<Slider>("slider_scale")->setValueWithoutNotify(material->number("_map_scale") * 10);

    // Must follow the camera's new size, as all the conversions in the layout depend on it.
    layOutButtons();
    // Everything copied below uses this one crop, so that colour, height and the other maps stay
    // aligned.
    const IRect crop = centreCrop(texture->size());
    m_tex = makeTexture(crop.size(), Color{0, 0, 0, 0});
    m_tex_t = makeTexture(crop.size(), Color{0, 0, 0, 0});
    m_tex->copyFrom(*texture, crop, {0, 0});
    m_tex_t->copyFrom(*height, crop, {0, 0});
    material->set("_Texture2D", m_tex);
    material->set("_tex", m_tex_t);
    material->set("u_canvasSize", crop.size());
    // The ground and the paper information go with the colour, so that the relief stays under its paint.
    for (const char* name : {"_paint", "heightMapPaper"}) {
        const TexturePtr whole = material->texture(name);
        // The crop is in the painting's pixels, so a map of another size can't be cut with it and
        // stays whole.
        if (!whole || whole->size() != texture->size()) continue;
        TexturePtr part = makeTexture(crop.size(), Color{0, 0, 0, 0}, {.format = whole->format()});
        part->copyFrom(*whole, crop, {0, 0});
        material->set(name, part);
    }
    // Comes back on in show(), once the light is out.
    m_target->setActive(false);
}

// Works out a button size d, a margin r and the unusable strips at the screen's edges, then places
// the three buttons. It is all in world units, so it holds for the camera size and screen of this
// moment.
void showSceneScript::layOutButtons() {
    const Screen& s = screen();
    const float width = getScreenWidthInGame();
    // The width of 0.35 inch. Subtracting the place of pixel 0 cancels the camera's position and
    // leaves a plain length.
    float d = screenXtoGame(0.35f * s.dpi) - screenXtoGame(0);
    // Keeps buttons usable when dpi is very low or high: in a view 16 wide, d stays between 0.4
    // and 1.216.
    if (d < 0.025f * width) d = 0.025f * width;
    if (d > 0.076f * width) d = 0.076f * width;
    const float r = 0.2f * d;
    const Rect safe = s.safeArea();
    const float L = screenXtoGame(safe.x) - screenXtoGame(0);
    const float B = screenYtoGame(safe.y) - screenYtoGame(0);
    // What is left on the right: in a view 16 wide, a safe area from pixel 200 to 1800 of 2000
    // gives L 1.6 and R 16 - 1.6 - 12.8 = 1.6.
    const float R = width - L - width * safe.width / float(s.width);
    const float left = screenXtoGame(0), right = screenXtoGame(float(s.width));
    const float bottom = screenYtoGame(0), top = screenYtoGame(float(s.height));
    const float centre = screenXtoGame(float(s.width) / 2);
    config_ui("light_left", left + L + r + d, top - r - B, nullptr, "");
    config_ui("light_right", right - r - R, top - r - B, nullptr, "");
    config_ui("back", centre + d / 2, bottom + r + B + d, nullptr, "");
}

// Sizes and places one button and its icon, found by name as "scene_" + id and the same with
// "_image"; either may be absent. The last two parameters are not used.
void showSceneScript::config_ui(const std::string& id, float x, float y, const MaterialPtr&, const std::string&) {
    const float width = getScreenWidthInGame();
    // The same size as in layOutButtons(); the two formulas must change together, or the spacing
    // no longer fits the buttons.
    float d = screenXtoGame(0.35f * screen().dpi) - screenXtoGame(0);
    d = std::min(std::max(d, 0.025f * width), 0.076f * width);
    if (SceneObject* button = scene().find("scene_" + id)) {
        if (ui_touch* touch = button->get<ui_touch>()) {
            touch->m_rect = {0, 0, d, d};
            touch->relist();
            button->setLocalPosition({x, y, 1.5f});
            touch->set_ui_uv(0, 0, d, d, touch->material_dlg, {1, 1}, button);
            // The collider is what lineTest() in input() hits. One is added only if missing, so a
            // second call does not pile them up.
            if (!button->get<Collider>()) button->add<Collider>();
            if (touch->material_dlg) {
                setBackdrop(*touch->material_dlg, {touch->ui_start_x, touch->ui_start_y},
                            {touch->ui_x - touch->ui_start_x, touch->ui_y - touch->ui_start_y});
                touch->material_dlg->set("_a", 1);
                touch->material_dlg->set("_scale", 0.076f);
                touch->material_dlg->set("u_size", d);
            }
        }
        // One of the two layers that input() tests for presses.
        button->layer = Layer::TransparentFx;
    }
    if (SceneObject* icon = scene().find("scene_" + id + "_image")) {
        if (ui_touch* touch = icon->get<ui_touch>()) {
            touch->m_rect = {0, 0, d, d};
            touch->relist();
            // A slightly different z from the button's 1.5 keeps the two out of one plane.
            icon->setLocalPosition({x, y, 1.45f});
            if (touch->material_dlg) touch->material_dlg->set("u_size", d);
            touch->set_ui(0, 0, d, d, touch->material_dlg, {1, 1}, icon);
        }
        icon->layer = Layer::TransparentFx;
    }
}

// Runs the whole show, handing back control at each co_await. The fades change by m_speed per
// frame, so it must be above zero for them to end, and their length follows the frame rate.
Routine showSceneScript::show(int) {
    firstStep();

    m_phase = Phase::LightOut;
    // Stopping at Rounding instead of 0 saves an extra step when repeated subtraction leaves a
    // tiny rest.
    while (m_light->intensity() > Rounding) {
        const float intensity = m_light->intensity() - m_speed;
        m_light->setIntensity(intensity);
        scene().ambientLight = grey(intensity);
        co_await nextFrame();
    }
    // The last step may end a little off zero, so the light is set to it exactly.
    m_light->setIntensity(0);
    setIntensity(m_lights, 0);
    m_target->setActive(true);
    // The painting's objects give way to the view while the light is out, which hides the switch.
    for (const Ref<SceneObject>& painting : {m_oldCanvas, m_item1, m_item2}) setActive(painting, false);
    for (const Ref<SceneObject>& control : m_paintingInterface) setActive(control, false);
    m_item0->setActive(true);

    m_phase = Phase::FadeIn;
    Slider* lightSlider = scene().find<Slider>("slider_light");
    for (float t = 0; t < 1 - Rounding; t += m_speed) {
        setIntensity(m_lights, t);
        setIntensity(m_light0, 0.7f * t);
        scene().ambientLight = grey(0.65f * t);
        // Keeps the slider in step with the light without calling its handler, which would set the
        // light again.
        if (lightSlider && m_light0) lightSlider->setValueWithoutNotify(m_light0->intensity());
        co_await nextFrame();
    }

    m_phase = Phase::Showing;
    // Held here until "back" is chosen, by the button's collider or by onButton(), or until S is
    // down.
    while (hideScene != 1 && !vt::input().held(Key::S)) {
        const Quat turn = m_item0->localRotation();
        // Turns by 0.05 degrees a frame, which makes 3 degrees a second at 60 frames.
        if (vt::input().held(Key::Q))
            m_item0->setLocalRotation(turn * glm::angleAxis(glm::radians(-0.05f), Vec3(0, 1, 0)));
        if (vt::input().held(Key::W))
            m_item0->setLocalRotation(turn * glm::angleAxis(glm::radians(0.05f), Vec3(0, 1, 0)));
        // The step follows the view's own x axis, while the limit of 3 is checked on its position
        // in the parent.
        if (vt::input().held(Key::D) && m_item0->localPosition().x < 3)
            m_item0->setLocalPosition(m_item0->localPosition() + m_item0->localRotation() * Vec3(0.01f, 0, 0));
        co_await nextFrame();
    }

    m_phase = Phase::FadeOut;
    for (float t = 1; t > Rounding; t -= m_speed) {
        setIntensity(m_lights, 10 * t);
        setIntensity(m_light0, t);
        scene().ambientLight = grey(0.6f * t);
        co_await nextFrame();
    }
    m_light->setIntensity(0);
    setIntensity(m_lights, 0);
    // The reverse of the switch before FadeIn, again with the lights at zero.
    for (const Ref<SceneObject>& painting : {m_oldCanvas, m_item1, m_item2}) setActive(painting, true);
    for (const Ref<SceneObject>& control : m_paintingInterface) setActive(control, true);
    m_item0->setActive(false);
    m_target->setActive(false);

    m_phase = Phase::Restore;
    // Raises the light and the ambient colour together, as fractions of the values kept in
    // onStart().
    for (float a = 0; a < 1 - Rounding; a += m_speed) {
        scene().ambientLight = {a * light_color.r, a * light_color.g, a * light_color.b, 1};
        m_light->setIntensity(a * light_intensity);
        co_await nextFrame();
    }
    // The loop ends before a reaches 1, so the kept values are set outright to leave no
    // difference.
    scene().ambientLight = {light_color.r, light_color.g, light_color.b, 1};
    m_light->setIntensity(light_intensity);
    m_phase = Phase::Done;
    // Comes last, as the restoring above runs on this object.
    object().setActive(false);
    object().destroy();
    scene().unload("scene0");
}

// Limits the world z only; x and y stay where dragging has put them.
void showSceneScript::clampViewDepth(float z) {
    Vec3 at = m_item0->position();
    at.z = std::clamp(z, NearestView, FarthestView);
    m_item0->setPosition(at);
}

void showSceneScript::onFrame() { input(); }

// Handles one frame of input in a fixed order: panels, mouse drag, two fingers, wheel, then
// presses on the buttons in the scene. mouse_t is 1 during a drag and 0 otherwise. posBak holds
// the last pointer place in pixels for a drag, but both fingers in world units for a pinch.
void showSceneScript::input() {
    // The backdrop's camera copies the view, so its picture shows the canvas from the same side.
    if (m_itemTex) {
        m_itemTex->setPosition(m_item0->position());
        m_itemTex->setRotation(m_item0->rotation());
    }
    // Done each frame, so the backdrop follows when a panel moves or the screen changes size.
    for (const char* name : {"scene_image_light", "scene_image_houdu"}) {
        Image* panel = scene().find<Image>(name);
        if (panel && panel->material)
            setBackdrop(*panel->material, Vec2(panel->object().position()), panelSize(*panel));
    }
    const Input& in = vt::input();
    const Vec2 pointer = in.mousePosition();
    // A press on an interface control must not start a drag. The return also skips the collider
    // test below, so one press can't work a control and a button behind it.
    if (in.wentDown(Key::Mouse0) && mouse_t == 0) {
        if (GraphicRaycaster* tester = scene().find<GraphicRaycaster>("sceneCanvas")) {
            const std::vector<Graphic*> hits = tester->raycast(pointer);
            if (!hits.empty()) {
                logInfo("presentation: pressed {} of {} controls", hits.front()->object().name(), hits.size());
                mouse_t = 0;
                return;
            }
        }
        mouse_t = 1;
        posBak[0] = pointer.x;
        posBak[1] = pointer.y;
    }
    if (mouse_t == 1) {
        const Vec2 moved(pointer.x - posBak[0], pointer.y - posBak[1]);
        // Each pixel moves the view 0.003 units along its own axes: 100 pixels make 0.3.
        const Vec3 step(moved * 0.003f, 0);
        m_item0->setLocalPosition(m_item0->localPosition() + m_item0->localRotation() * step);
        posBak[0] = pointer.x;
        posBak[1] = pointer.y;
        // The controls make way for the view. A press alone is not yet a drag: a press on a button has to find the
        // button where it was, below.
        if (moved != Vec2(0)) {
            setActive(m_buttons, false);
            setActive(m_slider, false);
        }
    }
    if (in.wentUp(Key::Mouse0)) {
        mouse_t = 0;
        posBak[0] = posBak[1] = 0;
    }
    const PlatformKind platform = environment().platform;
    // On phones, no finger on the screen ends the drag even if no release was reported.
    if ((platform == PlatformKind::Android || platform == PlatformKind::IPhone) && in.touchCount() == 0) {
        mouse_t = 0;
        posBak[0] = posBak[1] = 0;
    }
    if (in.touchCount() == 2) {
        setActive(m_buttons, true);
        setActive(m_slider, true);
        mouse_t = 0;
        const Vec2 p1 = in.touches()[0].position, p2 = in.touches()[1].position;
        const std::array<float, 4> now{screenXtoGame(p1.x), screenYtoGame(p1.y), screenXtoGame(p2.x),
                                       screenYtoGame(p2.y)};
        // A zero here means no earlier finger places, so the first frame of a pinch just records
        // them.
        if (posBak[0] == 0) {
            std::copy(now.begin(), now.end(), posBak.begin());
            return;
        }
        // Distance and angle between the fingers in the last frame, to compare with this one's.
        const float b = getLineLen(posBak[0], posBak[1], posBak[2], posBak[3]);
        const float a0 = getRotate(posBak[0], posBak[1], posBak[2], posBak[3]);
        const Vec2 moved(now[0] - posBak[0], now[1] - posBak[1]);
        std::copy(now.begin(), now.end(), posBak.begin());
        const float c = getLineLen(now[0], now[1], now[2], now[3]) - b;
        const float turn = getRotate(now[0], now[1], now[2], now[3]) - a0;
        // Ignores sudden jumps. The new places are already stored, so the next frame compares with
        // them and the gesture goes on.
        if (c < -2 || c > 2 || turn < -50 || turn > 50) return;
        // Moves by the relative change in distance: fingers going from 4 to 5 units apart add
        // 0.25, taking z from -3 to -2.75.
        clampViewDepth(m_item0->position().z + c / b);
        m_item0->setPosition(m_item0->position() + Vec3(moved, 0));
        mouse_t = 0;
    }
    if (in.wheel() != 0) {
        const float z = m_item0->position().z;
        // As z is negative, a factor above 1 moves it further from 0: -2 becomes -2.1 one way and
        // -1.9 the other.
        clampViewDepth(in.wheel() > 0 ? z * 1.05f : z * 0.95f);
        setActive(m_buttons, true);
        setActive(m_slider, true);
        // A drag in progress goes on from here.
        posBak[0] = pointer.x;
        posBak[1] = pointer.y;
    }
    // Tests straight along z under the pointer, from -10 to 10, a span that takes in the depths
    // config_ui() gives the buttons.
    const Vec3 at(screenXtoGame(pointer.x), screenYtoGame(pointer.y), 0);
    SceneObject* hit = lineTest(at - Vec3(0, 0, 10), at + Vec3(0, 0, 10), maskOf(Layer::Ui, Layer::TransparentFx));
    if (hit && in.wentDown(Key::Mouse0)) {
        // The names are those config_ui() looks up, so a renamed button would no longer react.
        if (hit->name() == "scene_back") hideScene = 1;
        if (hit->name() == "scene_light_left" && m_light0) m_light0->setIntensity(m_light0->intensity() - 0.05f);
        if (hit->name() == "scene_light_right" && m_light0) m_light0->setIntensity(m_light0->intensity() + 0.05f);
    }
}

// Finds out which slider moved by comparing addresses. The light slider sets m_light0, the others
// write to the canvas's material if there is one.
void showSceneScript::onSlider(Slider& slider) {
    if (&slider == scene().find<Slider>("slider_light")) {
        setIntensity(m_light0, slider.value());
    } else if (&slider == scene().find<Slider>("slider_scale")) {
        // Undoes the factor of ten from firstStep(): a slider at 0.6 sets 0.06.
        if (MaterialPtr material = canvasMaterial()) material->set("_map_scale", 0.1f * slider.value());
    } else if (Slider* gloss = scene().find<Slider>("slider_smoothess"); gloss == &slider) {
        if (MaterialPtr material = canvasMaterial()) material->set("_smoothess", slider.value());
    }
}

void showSceneScript::onButton(const std::string& id) {
    // Sets the same flag as a press on "scene_back"; show() notices it when it next resumes.
    if (id == "back") hideScene = 1;
}

}  // namespace vt
