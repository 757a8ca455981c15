// The tool strip, the carousels, the settings panel and its backdrop, and the material driver.
#include "platform/core/files.h"
#include "platform/scene/camera.h"
#include "platform/ui/controls.h"
#include "widgets/close_ui.h"
#include "widgets/config_mat.h"
#include "widgets/draw_ui.h"
#include "widgets/ui_dlg.h"
#include "widgets/ui_slider.h"
#include "widgets/ui_tools.h"
#include "widgets/widget_fixture.h"
#include "widgets/widget_look.h"
#include "widgets/widget_router.h"

namespace vt {
namespace {

using Popups = WidgetTest;

// In a column the first button starts 0.2 below the strip's origin and is 0.85 high, so its centre
// lies at -0.625. The next follows after a gap of 0.05, at -0.625 - 0.9 = -1.525.
TEST_F(Popups, TheToolStripPlacesItsMembersAndTheHighlightBehindTheActiveOne) {
    launchBare();
    ui_tools& strip = scene().create("strip").add<ui_tools>();
    strip.m_direction = 1;
    run("frames 1");
    // Set only after the first frame, so that the strip's start cannot replace it, and before
    // relist(), which places the members by it.
    strip.m_rect = {0, 0, 1, 10};
    for (const char* name : {"a", "b"}) strip.addButton(name, nullptr, {0, 0.5f, 1, 1}, 0);
    strip.m_index = 1;
    strip.relist();
    EXPECT_NEAR(scene().find("a")->localPosition().y, -0.2f - 0.425f, 1e-5);
    EXPECT_NEAR(scene().find("b")->localPosition().y, -0.2f - 0.9f - 0.425f, 1e-5);
    // Compared in x and y alone, which leaves the highlight free to lie at another depth than the
    // button it marks.
    EXPECT_EQ(Vec2(strip.highlight()->localPosition()), Vec2(scene().find("b")->localPosition()));
    EXPECT_EQ(scene().find("a")->localScale(), Vec3(1));
    EXPECT_TRUE(strip.highlight()->activeSelf());

    // An index of -1 means that no member is active; the highlight is then switched off and not
    // left behind the last one.
    strip.m_index = -1;
    strip.relist();
    EXPECT_FALSE(strip.highlight()->activeSelf());

    // A slider member wider than the room left is cut to it.
    ui_tools& flat = scene().create("flat").add<ui_tools>();
    flat.m_direction = 0;
    run("frames 1");
    flat.m_rect = {0, 0, 3, 1};
    SceneObject& sliderObject = scene().create("slider_x");
    ui_slider& slider = sliderObject.add<ui_slider>();
    run("frames 1");
    flat.addButton("b", nullptr, {0, 0.5f, 1, 1}, 0);
    flat.addButton("slider_x", &sliderObject, {0, 0.5f, 5, 0.6f}, 1);
    flat.relist();
    // The button and the gap after it end at 0.2 + 0.85 + 0.05 = 1.1, and 0.4 is kept free at the
    // far end. Of the 5 units asked for, 3 - 1.1 - 0.4 = 1.5 remain.
    EXPECT_NEAR(slider.m_rect.width, 3 - (0.2f + 0.85f + 0.05f) - 0.4f, 1e-5);
}

// Opens a carousel the way a user does, by tapping its button, and then feeds pointer events
// straight to it. pull() leaves the pointer down, so a test can look at the held state before it
// calls letGo().
class Carousels : public WidgetTest {
protected:
    ui_dlg& open(const char* command) {
        launchWidgets();
        run(tapObject(command));
        // The tap only asks for the dialog; a few frames have to pass before it can be found by
        // name.
        run("frames 3");
        return *scene().find<ui_dlg>(std::string_view(command) == "gallery" ? "ui_lib" : "ui_showDraw");
    }
    /// Presses at the origin of the centred item, drags by (dx, dy) world units in steps, and keeps holding.
    void pull(ui_dlg& carousel, Vec2 by, int steps = 6) {
        const Vec3 at = carousel.m_list[carousel.m_index]->position();
        const Vec2 from{gameXtoScreen(at.x), gameYtoScreen(at.y)};
        // World units become pixels by the horizontal scale, used for both axes. A positive y
        // therefore pulls upwards in the world as well.
        const Vec2 step = by / float(steps) * (gameXtoScreen(1) - gameXtoScreen(0));
        carousel.onMouse(int(from.x), int(from.y), int(UiEvent::Press), 0);
        for (int i = 1; i <= steps; ++i) {
            // Each point is counted from the start and not from the one before, so cutting to
            // whole pixels does not add up over the steps.
            const Vec2 to = from + step * float(i);
            carousel.onMouse(int(to.x), int(to.y), int(UiEvent::Drag), 0);
        }
    }
    // The release is sent at (0, 0), so whatever letting go brings about has to follow from the
    // drags before it and not from this point.
    void letGo(ui_dlg& carousel) { carousel.onMouse(0, 0, int(UiEvent::Release), 0); }
};

TEST_F(Carousels, PullingThePictureUpOpensItOnceWithoutMakingItTheDocument) {
    ui_dlg& gallery = open("gallery");
    ASSERT_EQ(gallery.count(), 4);
    const std::string first = gallery.m_list[0]->name();
    // A quarter of the height is too little to open anything, while 0.6 of it is enough. The
    // second pull begins with its own press, so the distance is counted afresh.
    pull(gallery, {0, 0.25f * gallery.m_rect.height});
    EXPECT_EQ(host().openedPicture, "");
    pull(gallery, {0, 0.6f * gallery.m_rect.height});
    EXPECT_EQ(host().openedPicture, first);
    EXPECT_TRUE(files::exists(first));
    host().openedPicture.clear();
    // Pulling on without letting go opens nothing more.
    const float up = gallery.mouse_y + 0.2f * gallery.m_rect.height * (gameYtoScreen(1) - gameYtoScreen(0));
    gallery.onMouse(int(gallery.mouse_x), int(up), int(UiEvent::Drag), 0);
    EXPECT_EQ(host().openedPicture, "");
    letGo(gallery);
    run("frames 30");
    // Looked up by name, since the gallery reference must not be used once the dialog is gone.
    EXPECT_EQ(scene().find("ui_lib"), nullptr);  // the dialog closes after its animation
}

TEST_F(Carousels, ADiscardIsArmedByHoldingAndDeletesOnlyThePulledPicture) {
    ui_dlg& gallery = open("gallery");
    std::vector<std::string> paths;
    // The names are copied, because the list shrinks when a picture is deleted and its entries
    // could no longer be compared.
    for (const auto& item : gallery.m_list) paths.push_back(item->name());

    // Released at once, the downward pull has no time to arm. The same pull held for half a second
    // does arm, without a further drag, so the waiting is counted by the frames.
    pull(gallery, {0, -0.4f * gallery.m_rect.height});
    letGo(gallery);
    run("seconds 0.5");
    EXPECT_EQ(gallery.m_type, int(CarouselState::Active));  // let go too soon

    pull(gallery, {0, -0.4f * gallery.m_rect.height});
    run("seconds 0.5");
    EXPECT_EQ(gallery.m_type, int(CarouselState::DiscardArmed));
    gallery.onMouse(10, 10, int(UiEvent::Press), 0);  // a new press cancels
    EXPECT_EQ(gallery.m_type, int(CarouselState::Active));
    letGo(gallery);

    pull(gallery, {0, -0.4f * gallery.m_rect.height});
    run("seconds 0.5");
    // Letting go after the discard is armed does not delete yet; the tap on noteButton confirms
    // it. Only the first path may then be missing.
    letGo(gallery);
    run(tapUi("noteButton"));
    EXPECT_FALSE(files::exists(paths[0]));
    for (size_t i = 1; i < paths.size(); ++i) EXPECT_TRUE(files::exists(paths[i])) << paths[i];
    EXPECT_EQ(gallery.count(), 3);
}

TEST_F(Carousels, TheBrushStripLoadsAtRestPicksToTheRightAndDeletesToTheLeft) {
    ui_dlg& strip = open("brushes");
    // The strip has to come to rest before it loads the centred preset, hence the frames before
    // the check.
    run("frames 30");
    ASSERT_EQ(strip.count(), 5);
    EXPECT_EQ(host().loadedPreset, strip.m_list[0]->name());
    host().loadedPreset.clear();
    run("frames 10");
    EXPECT_EQ(host().loadedPreset, "");  // once only

    const std::string doomed = strip.m_list[0]->name();
    // The leftward pull deletes on release, whereas the pull to the right further down picks while
    // the pointer is still held.
    pull(strip, {-1.2f * strip.m_rect.width, 0});
    letGo(strip);
    EXPECT_FALSE(files::exists(doomed));
    // The preset's picture goes with it. It has the same name, with the last five characters
    // exchanged for .png.
    EXPECT_FALSE(files::exists(doomed.substr(0, doomed.size() - 5) + ".png"));
    EXPECT_EQ(strip.count(), 4);

    run("frames 30");
    // Read again after the deletion, as another item has moved into the middle and the index may
    // have changed.
    const std::string picked = strip.m_list[strip.m_index]->name();
    pull(strip, {1.8f * strip.m_rect.width, 0});
    EXPECT_THAT(host().commands, testing::Contains("listDraw"));
    EXPECT_EQ(host().m_drawPath(), picked);
    EXPECT_TRUE(files::exists(picked));
}

TEST_F(Carousels, AnItemLeftOffSideOfTheBrushStripSlidesBackWhileTheFingerScrollsOn) {
    ui_dlg& strip = open("brushes");
    run("frames 30");
    ASSERT_GE(strip.count(), 3);
    const float W = strip.m_rect.width, H = strip.m_rect.height;
    SceneObject& pulled = *strip.m_list[strip.m_index];
    pull(strip, {0.6f * W, 0});
    // An item rests at half the strip's width, so a pull of 0.6 brings it to about 1.1 widths, off
    // the side.
    ASSERT_GT(pulled.localPosition().x, W);
    // Still held, the finger scrolls the strip by more than a cell: another item comes to the middle.
    const Vec3 at = pulled.position();
    const float k = gameXtoScreen(1) - gameXtoScreen(0);
    for (int i = 1; i <= 6; ++i)
        strip.onMouse(int(gameXtoScreen(at.x)), int(gameYtoScreen(at.y) + k * 1.5f * H * float(i) / 6),
                      int(UiEvent::Drag), 0);
    // Compares objects and not indices: the test means something only if the item in the middle is
    // no longer the one pulled aside.
    ASSERT_NE(strip.m_list[strip.m_index].get(), &pulled);
    run("frames 40");
    // Checked before letGo(), since the item has to return to 0.5 widths while the pointer is
    // still down.
    EXPECT_NEAR(pulled.localPosition().x, W * 0.5f, 0.05f);
    letGo(strip);
}

TEST_F(Carousels, TheControllerHoldsTheCarouselAndASecondPressDoesNotRestartIt) {
    ui_dlg& gallery = open("gallery");
    run("frames 30");
    WidgetRouter& router = *scene().find<WidgetRouter>("buffer");
    const Vec3 at = gallery.m_list[gallery.m_index]->position();
    const Vec2 point{gameXtoScreen(at.x), gameYtoScreen(at.y)};
    ASSERT_TRUE(router.press(point));
    // The host remembers the carousel from press to release, which is how the router knows that a
    // later press belongs to a gesture already running.
    EXPECT_EQ(host().m_ui_dlg.get(), &gallery);
    router.drag(point + Vec2(0, 5));
    ASSERT_GE(gallery.mouse_t, 1);
    router.press(point + Vec2(40, 0));  // a second finger: held still, but no new press
    // Still the x of the first press. Had the second one, 40 pixels to the right, begun a new
    // gesture, start_x would have moved with it.
    EXPECT_EQ(gallery.start_x, float(int(point.x)));
    router.release(point);
    EXPECT_EQ(host().m_ui_dlg.get(), nullptr);
    EXPECT_EQ(gallery.mouse_t, 0);
}

TEST_F(Popups, TheSettingsPanelLaysOutRowsPagesWithADebounceAndItsBackdropWaits) {
    launchWidgets();
    run(tapObject("settings"));
    draw_ui& panel = *scene().find<draw_ui>("settings_panel");
    const int rows = panel.rowCount();
    ASSERT_EQ(rows, 8);
    const float T = host().m_ui_width_screen;
    const Vec2 size = panel.object().get<RectTransform>()->size();
    // Eight rows in two columns make four lines of 80, so the height is 320 + 10 + 40 + T.
    EXPECT_EQ(size, Vec2(370, 4 * 80 + 10 + 40 + T));
    const Vec2 fifth = panel.m_list[4]->get<RectTransform>()->anchoredPosition();
    EXPECT_EQ(fifth.x, 10 - 185 + 85.f);  // left column, third line
    EXPECT_EQ(fifth.y, size.y / 2 - (50 + 80 * 2) - 35);

    run("frames 10");  // past the debounce of its start
    panel.pageSize = 4;
    // page is the index of the first row shown, not the number of a page. Next would give 4 + 4 =
    // 8, which is no row, so it stops at 7; back later gives 7 - 4 = 3.
    panel.page = 4;
    panel.onButton("next");
    EXPECT_EQ(panel.page, 7);  // 8 would pass the last row
    panel.onButton("back");    // within 15 steps: dropped
    EXPECT_EQ(panel.page, 7);
    run("frames 20");
    panel.onButton("back");
    EXPECT_EQ(panel.page, 3);

    close_ui& backdrop = *scene().find<close_ui>("settings_back");
    // The backdrop ignores a close until its time has run down. The first call comes too early,
    // the second after eleven frames, and that one removes the panel together with the backdrop.
    backdrop.time = 10;
    backdrop.onClose();
    run("frames 1");
    EXPECT_NE(scene().find("settings_panel"), nullptr);
    run("frames 10");
    backdrop.onClose();
    run("frames 1");
    EXPECT_EQ(scene().find("settings_panel"), nullptr);
    EXPECT_EQ(scene().find("settings_back"), nullptr);
}

TEST_F(Popups, ADialogIsScaledToFitTheScreenAndCentredAndTheCameraImageShowsTheSecondCamera) {
    // Here the width sets the limit: 855 * 1.2 = 1026 pixels fit into 1080. On the second screen
    // the scale comes from the density, 96 * 4 = 384 pixels for a width of 855, or about 0.449.
    EXPECT_NEAR(config_mat::dialogScale({1080, 1920}, 400), 1.2f, 1e-5);
    EXPECT_NEAR(config_mat::dialogScale({1280, 720}, 96), 96 * 4 / 855.f, 1e-5);

    launch({.screen = {1080, 1920, 400}, .buildScene = [] {
                createMainCamera(Black);
                scene().create("buffer").add<WidgetTestHost>();
                SceneObject& second = scene().create("cam (1)");
                second.add<Camera>().target = makeTexture({64, 64}, Black);
                SceneObject& canvas = scene().create("Canvas");
                canvas.add<UiCanvas>();
                // A dialog of the driver's kind, anchored by its bottom-left corner at the screen's.
                SceneObject& dialog = canvas.createChild("dialog");
                RectTransform& rect = rectOn(dialog, {855, 790});
                setAnchors(rect, {0, 0}, {0, 0});
                // With anchors and pivot all at the bottom left, anchoredPosition is the dialog's
                // lower left corner. Centred at scale 1.2 it is (1080 - 1026) / 2 = 27 and (1920 -
                // 948) / 2 = 486.
                rect.pivot = {0, 0};
                dialog.add<Image>().material = widgetUiMaterial(WidgetLook::Panel);
                dialog.add<config_mat>().m_type = int(MatKind::Dialog);
                // A picture of the second camera.
                SceneObject& picture = canvas.createChild("picture");
                rectOn(picture, {128, 64});
                picture.add<Image>().material = widgetUiMaterial(WidgetLook::Panel);
                picture.add<ui_uv>();
            }});
    run("frames 5");
    const SceneObject& dialog = *scene().find("dialog");
    EXPECT_NEAR(dialog.localScale().x, 1.2f, 1e-5);
    const Vec2 at = dialog.get<RectTransform>()->anchoredPosition();
    EXPECT_NEAR(at.x, (1080 - 855 * 1.2f) / 2, 1e-3);
    EXPECT_NEAR(at.y, (1920 - 790 * 1.2f) / 2, 1e-3);
    const Material& shown = *dialog.get<Image>()->material;
    // The material is given the width after scaling, 1026, and not the 855 of the rectangle.
    EXPECT_FLOAT_EQ(shown.number("_width"), 855 * 1.2f);
    EXPECT_EQ(shown.number("_a"), 1);

    const Image& picture = *scene().find<Image>("picture");
    EXPECT_EQ(picture.material.get(), scene().find<ui_uv>("picture")->material.get());
    EXPECT_EQ(picture.material->texture("_img"), scene().find<Camera>("cam (1)")->target);
    // Half the camera's 64 pixel target is set against the size of the picture: 32 / 128 = 0.25
    // across and 32 / 64 = 0.5 upwards.
    EXPECT_FLOAT_EQ(picture.material->number("m_scale_x"), 32.f / 128);
    EXPECT_FLOAT_EQ(picture.material->number("m_scale_y"), 32.f / 64);
}

}  // namespace
}  // namespace vt
