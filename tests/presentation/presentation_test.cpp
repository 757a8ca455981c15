// The presentation over the painting: its phases frame by frame, the crop of the composite, and the return to the
// painting exactly as it was.
#include "engine/buffer_temp.h"
#include "platform/scene/camera.h"
#include "platform/ui/controls.h"
#include "presentation/show_scene_script.h"
#include "support/app_test.h"

namespace vt {
namespace {

using Phase = showSceneScript::Phase;

TEST(PresentationCrop, TakesTheCentreAtTheAspectOfTheCanvas) {
    struct Case {
        IVec2 size;
        IRect crop;
    };
    for (const Case& c : {Case{{900, 500}, {50, 0, 800, 500}}, Case{{400, 600}, {0, 175, 400, 250}},
                          Case{{900, 1200}, {0, 319, 900, 562}}, Case{{800, 500}, {0, 0, 800, 500}}})
        EXPECT_EQ(showSceneScript::centreCrop(c.size), c.crop) << c.size.x << "x" << c.size.y;
}

class PresentationRun : public AppTest {
protected:
    void enter() {
        bufferTemp& controller = *scene().find<bufferTemp>("buffer");
        controller.commands().find(CommandTable::Group::Debounced, "showScene")->action("showScene");
        driver().frames(1);
    }
    showSceneScript& shown() { return *scene().find<showSceneScript>("scene0"); }
    /// Runs frames until the presentation has unloaded itself.
    void waitForTheReturn() {
        driver().waitUntil([] { return !scene().isLoaded("scene0"); });
    }
};

TEST_F(PresentationRun, FadesThePaintingOutAndTheGalleryInFrameByFrameAndGivesThePaintingBack) {
    launch();
    run("stroke 300 300 900 400 20\nsettle");
    Light& main = *scene().find<Light>("light");
    const float intensity = main.intensity();
    const Color ambient = scene().ambientLight;
    ASSERT_FLOAT_EQ(intensity, 1);
    const Bitmap painting = scene().find<bufferTemp>("buffer")->canvas().texture->read();
    const size_t objects = scene().objectCount();

    for (int round = 0; round < 2; ++round) {
        enter();  // the start frame lowers the light first
        showSceneScript& show = shown();
        for (int frame = 1; frame <= 20; ++frame) {
            EXPECT_EQ(show.phase(), Phase::LightOut);
            EXPECT_NEAR(main.intensity(), 1 - 0.05f * frame, 1e-4f) << frame;
            EXPECT_NEAR(scene().ambientLight.g, 1 - 0.05f * frame, 1e-4f);
            EXPECT_TRUE(scene().find("map") && scene().find("buffer"));
            // A second "showScene" while the presentation is loading changes nothing.
            scene()
                .find<bufferTemp>("buffer")
                ->commands()
                .find(CommandTable::Group::Debounced, "showScene")
                ->action("showScene");
            driver().frames(1);
        }
        EXPECT_EQ(scene().all<showSceneScript>().size(), 1u);
        // The switch comes in the 21st frame, and the fade in applies 0 to 0.95.
        for (int step = 0; step < 20; ++step) {
            ASSERT_EQ(show.phase(), Phase::FadeIn);
            EXPECT_FALSE(scene().find("map") || scene().find("buffer"));
            // Nor does the painting's interface stay over the wall.
            EXPECT_FALSE(scene().find("Canvas") || scene().find("paintButton") || scene().find("layer_button"));
            EXPECT_EQ(main.intensity(), 0);
            EXPECT_NEAR(show.m_light0->intensity(), 0.7f * 0.05f * step, 1e-4f) << step;
            EXPECT_NEAR(show.m_lights->intensity(), 0.05f * step, 1e-4f);
            EXPECT_NEAR(scene().ambientLight.b, 0.65f * 0.05f * step, 1e-4f);
            EXPECT_EQ(scene().ambientLight.a, 1);
            driver().frames(1);
        }
        EXPECT_EQ(show.phase(), Phase::Showing);
        if (round == 0) {
            // The control frame is as high as the view's top right corner at the depth of the view behind the
            // canvas's plane: the corner's view-space point, by the field of view, turned and moved into the world.
            const SceneObject& view = *show.m_item0;
            const Camera& camera = *view.get<Camera>();
            const float depth = -view.position().z, slope = std::tan(glm::radians(camera.fieldOfView / 2));
            const Vec3 corner =
                view.position() +
                view.rotation() * Vec3(depth * slope * screen().width / screen().height, depth * slope, depth);
            EXPECT_NEAR(scene().find<Camera>("item_ui")->orthographicSize, corner.y, 1e-3f);
            // Nothing in the lit gallery is pure black: an undefined value in the lighting shows so.
            const Bitmap shown = driver().runtime().screenImage().read();
            EXPECT_EQ(
                std::ranges::count_if(shown.pixels, [](const Pixel& p) { return p.r == 0 && p.g == 0 && p.b == 0; }),
                0);
        }
        EXPECT_NEAR(scene().find<Slider>("slider_light")->value(), 0.7f * 0.95f, 1e-4f);
        EXPECT_NEAR(scene().find<Slider>("slider_scale")->value(), 0.6f, 1e-5f);
        EXPECT_NEAR(show.canvasMaterial()->number("_map_scale"), 0.06f, 1e-6f);
        EXPECT_EQ(show.m_tex->size(), IVec2(showSceneScript::centreCrop(painting.size()).size()));

        // The sliders set the key light, the relief and the gloss; the fade out starts from fixed values all the same.
        scene().find<Slider>("slider_light")->setValue(1.7f);
        scene().find<Slider>("slider_scale")->setValue(2);
        scene().find<Slider>("slider_smoothess")->setValue(0.2f);
        EXPECT_FLOAT_EQ(show.m_light0->intensity(), 1.7f);
        EXPECT_FLOAT_EQ(show.canvasMaterial()->number("_map_scale"), 0.2f);
        EXPECT_FLOAT_EQ(show.canvasMaterial()->number("_smoothess"), 0.2f);
        driver().frames(3);
        EXPECT_EQ(show.phase(), Phase::Showing);
        show.onButton("back");
        driver().frames(1);
        EXPECT_EQ(show.phase(), Phase::FadeOut);
        EXPECT_FLOAT_EQ(show.m_lights->intensity(), 10);
        EXPECT_FLOAT_EQ(show.m_light0->intensity(), 1);

        waitForTheReturn();
        driver().frames(1);
        EXPECT_FLOAT_EQ(main.intensity(), intensity);
        EXPECT_EQ(scene().ambientLight, (Color{ambient.r, ambient.g, ambient.b, 1}));
        EXPECT_TRUE(scene().find("map") && scene().find("buffer"));
        EXPECT_TRUE(scene().find("Canvas") && scene().find("paintButton") && scene().find("layer_button"));
        EXPECT_EQ(scene().objectCount(), objects);
        EXPECT_EQ(scene().find<bufferTemp>("buffer")->canvas().texture->read(), painting);
    }
    // And the painting still paints.
    run("settle\nstroke 300 500 900 500 20\nsettle");
    EXPECT_NE(scene().find<bufferTemp>("buffer")->canvas().texture->read(), painting);
}

TEST_F(PresentationRun, TheViewAnswersTheWheelThePinchTheKeysAndTheButtons) {
    launch();
    enter();
    showSceneScript& show = shown();
    driver().waitUntil([&] { return show.phase() == Phase::Showing; });
    SceneObject& view = *show.m_item0;

    // The wheel steps the distance by 5 %, never nearer than 0.5 nor farther than 5.
    const float z = view.position().z;
    run("wheel 1");
    EXPECT_NEAR(view.position().z, z * 1.05f, 1e-4f);
    run("wheel -1");
    EXPECT_NEAR(view.position().z, z * 1.05f * 0.95f, 1e-4f);
    for (int i = 0; i < 40; ++i) run("wheel 1");
    EXPECT_FLOAT_EQ(view.position().z, -5);
    for (int i = 0; i < 60; ++i) run("wheel -1");
    EXPECT_FLOAT_EQ(view.position().z, -0.5f);
    for (int i = 0; i < 29; ++i) run("wheel 1");
    const float far = view.position().z;
    ASSERT_LT(far, -1.5f);

    // A pinch from 200 to 300 pixels apart comes nearer by half the distance's growth; one whose angle crosses
    // 0 degrees changes nothing and starts again from the new pair.
    run("touch 0 500 360\ntouch 1 700 360\ntouch 1 800 360");
    EXPECT_NEAR(view.position().z, far + 0.5f, 1e-3f);
    run("touch 1 700 350\ntouch 1 800 375");
    EXPECT_NEAR(view.position().z, far + 0.5f - 0.33f, 0.01f);
    const float beforeCrossing = view.position().z;
    run("touch 1 600 345");
    EXPECT_NEAR(view.position().z, beforeCrossing, 1e-6f);
    run("lift 1\nlift 0\nframes 2");

    // Q and W turn the view about its own vertical axis by a twentieth of a degree a frame.
    const Quat before = view.localRotation();
    run("hold Q\nframes 9\nrelease Q");
    const Quat turned = glm::inverse(before) * view.localRotation();
    EXPECT_NEAR(glm::dot(turned, glm::angleAxis(glm::radians(-0.5f), Vec3(0, 1, 0))), 1, 1e-6f);
    run("hold W\nframes 9\nrelease W");
    EXPECT_NEAR(glm::dot(view.localRotation(), before), 1, 1e-6f);
    // D slides it along its own x axis, a hundredth a frame.
    const Vec3 slid = view.localPosition() + view.localRotation() * Vec3(0.1f, 0, 0);
    run("hold D\nframes 9\nrelease D");
    EXPECT_NEAR(glm::distance(view.localPosition(), slid), 0, 1e-4f);

    // A press on a slider sets it, and through it the canvas, and does not move the view.
    const Vec3 still = view.localPosition();
    run("mouse 1237 621\ndown\nup");
    const float thickness = scene().find<Slider>("slider_scale")->value();
    EXPECT_GT(thickness, 2.4f);
    EXPECT_FLOAT_EQ(show.canvasMaterial()->number("_map_scale"), 0.1f * thickness);
    EXPECT_EQ(view.localPosition(), still);

    // A press alone leaves the controls; a drag moves the view along its own axes and hides the sliders and the
    // buttons, until the wheel brings them back.
    const Vec3 dragged = view.localPosition() + view.localRotation() * Vec3(0.6f, 0, 0);
    run("mouse 400 400\ndown");
    EXPECT_TRUE(scene().find("slider_light") && scene().find("scene_back"));
    run("mouse 500 400\nmouse 600 400");
    EXPECT_FALSE(scene().find("slider_light"));
    EXPECT_FALSE(scene().find("scene_back") || scene().find("scene_light_left") || scene().find("scene_back_image"));
    run("up\nmouse 640 696\ndown\nup");  // where the back button was
    EXPECT_EQ(show.hideScene, 0);
    EXPECT_NEAR(glm::distance(view.localPosition(), dragged), 0, 1e-4f);
    run("wheel 1");
    EXPECT_TRUE(scene().find("slider_light") && scene().find("scene_back") && scene().find("scene_light_right"));

    // The light buttons step the key light; the back button starts the return.
    const float key = show.m_light0->intensity();
    run("mouse 1256 23\ndown\nup\nmouse 1256 23\ndown\nup\nmouse 23 23\ndown\nup");
    EXPECT_NEAR(show.m_light0->intensity(), key + 0.05f, 1e-5f);
    run("mouse 640 696\ndown\nup");
    EXPECT_EQ(show.hideScene, 1);
    EXPECT_EQ(show.phase(), Phase::FadeOut);
    waitForTheReturn();
}

TEST_F(PresentationRun, AnEvenSlopeOfPaintShowsNoSeamWhereTheLowByteOfItsHeightWraps) {
    launch();
    bufferTemp& controller = *scene().find<bufferTemp>("buffer");
    // A gentle ramp, far above the grain, whose low byte wraps every six or seven texels.
    Bitmap ramp(controller.canvas().tex_t->size());
    for (int y = 0; y < ramp.height; ++y)
        for (int x = 0; x < ramp.width; ++x) {
            const int height = 20000 + 40 * x;
            ramp.at(x, y) = {uint8_t(height >> 8), uint8_t(height & 255), 0, 0};
        }
    controller.canvas().tex_t->upload(ramp);
    // Metal paint, whose mirror reads the relief most steeply.
    controller.canvas().m_paperInfo->upload(Bitmap(ramp.size(), Pixel{80, 255, 255, 255}));
    enter();
    driver().waitUntil([&] { return shown().phase() == Phase::Showing; });
    for (int i = 0; i < 10; ++i) run("wheel -1");  // nearer, so that one texel spans a pixel or more
    const Bitmap wall = driver().shot();
    // Along a row the lit slope changes slowly; a seam is a dip or a spike of a pixel or two.
    int worst = 0;
    for (int x = 150; x < 650; ++x) {
        const auto light = [&](int at) {
            const Pixel p = wall.at(at, 360);
            return int(p.r) + p.g + p.b;
        };
        worst = std::max(worst, std::abs(2 * light(x) - light(x - 2) - light(x + 2)));
    }
    EXPECT_LT(worst, 12);
}

TEST_F(PresentationRun, TheKeySHeldDuringTheFadeInTakesEffectAtTheFirstShowingFrame) {
    launch();
    enter();
    showSceneScript& show = shown();
    driver().waitUntil([&] { return show.phase() == Phase::FadeIn; });
    run("hold S");
    driver().waitUntil([&] { return show.phase() != Phase::FadeIn; });
    EXPECT_EQ(show.phase(), Phase::FadeOut);
    EXPECT_FLOAT_EQ(show.m_lights->intensity(), 10);
    run("release S");
    waitForTheReturn();
    EXPECT_FLOAT_EQ(scene().find<Light>("light")->intensity(), 1);
}

}  // namespace
}  // namespace vt
