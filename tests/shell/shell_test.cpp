// The painting scene's interface driven as a user drives it: every control is reached by a tap, a press or a drag
// where it is shown, never by sending its command.
#include <numeric>

#include "cloud/brush_cloud.h"
#include "documents/draw_process.h"
#include "drive/pressables.h"
#include "engine/buffer_temp.h"
#include "engine/mapping.h"
#include "engine/texts.h"
#include "platform/runtime.h"
#include "platform/scene/collider.h"
#include "platform/scene/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "scenes/scenes.h"
#include "shell/config_text.h"
#include "shell/painting_shell.h"
#include "support/app_test.h"
#include "widgets/draw_ui.h"
#include "widgets/ui_group.h"
#include "widgets/ui_menu.h"
#include "widgets/ui_plane.h"
#include "widgets/ui_slider.h"
#include "widgets/ui_tools.h"
#include "widgets/ui_touch.h"

namespace vt {
namespace {

class Shell : public AppTest {
protected:
    void launchPainting(Screen screenSize = {}, PlatformKind platform = PlatformKind::Other) {
        launch({.screen = screenSize, .platform = platform});
        run("frames 60");
    }
    bufferTemp& controller() { return *scene().find<bufferTemp>("buffer"); }
    PaintingShell& shell() { return *findShell(); }
    Color brushColor() { return controller().brush().m_color; }
    /// A screen point, bottom-left origin, as the driver's lines take it.
    static std::string point(Vec2 bottomLeft) {
        return fmt::format("{} {}", int(bottomLeft.x), int(float(screen().height) - 1 - bottomLeft.y));
    }
    /// Presses at `from` and drags to `to` over some physics steps; both in fractions of the widget's length.
    /// The driver's point a fraction of the way along a slider.
    static std::string alongSlider(const std::string& name, float f) {
        const ui_slider& slider = *scene().find<ui_slider>(name);
        const Vec3 at = slider.object().position();
        if (slider.m_direction == 0) {
            const float length = slider.m_rect.width;
            return point({gameXtoScreen(at.x - length / 2 + length * f), gameYtoScreen(at.y)});
        }
        const float length = slider.m_rect.height;
        return point({gameXtoScreen(at.x), gameYtoScreen(at.y - length / 2 + length * f)});
    }
    std::string dragSlider(const std::string& name, float from, float to) {
        return fmt::format("mouse {}\ndown\nmouse {}\nframes 8\nup\nframes 3", alongSlider(name, from),
                           alongSlider(name, to));
    }
    /// Drags the open system menu up from near its window's bottom to its top, so that its later rows show.
    static constexpr const char* ScrollSystemMenu =
        "mouse 640 400\ndown\nframes 2\nmouse 640 250\nframes 2\nmouse 640 60\nframes 4\nup\nframes 5\n";
    /// Pages the open page panel on to the page that shows `name`.
    void pageTo(const std::string& name) {
        const auto shown = [&] {
            const SceneObject* row = scene().find(name + "_row");
            return row && row->activeInHierarchy();
        };
        for (int page = 0; page < 6 && !shown(); ++page) run("tap page_next:m_ui\nframes 20");
        ASSERT_TRUE(shown()) << name << " is on no page";
    }
    /// How many popups of this name are open.
    static int count(std::string_view name) {
        return int(std::ranges::count_if(scene().all<RectTransform>(),
                                         [&](const RectTransform* p) { return p->object().name() == name; }));
    }
};

TEST_F(Shell, AListLaidOutAgainWhereItStandsDrawsNoFrame) {
    // A list lays its rows out every frame for a while after a change. Where nothing moves, nothing is drawn: a
    // row that two writers set back and forth would redraw the whole screen every frame, strokes included.
    for (const char* opened : {"", "tap data:draw0", "tap paint:0", "tap layer0", "tap sys", "tap color"}) {
        launchPainting();
        run(std::string(opened) + "\nsettle");
        driver().runtime().drawOnDemand = false;
        run("frames 5");
        for (ui_menu* menu : scene().all<ui_menu>()) menu->edit_t = 30;
        int drawn = 0;
        for (int i = 0; i < 30; ++i) drawn += driver().runtime().runFrame(Clock::FrameSeconds) ? 1 : 0;
        EXPECT_EQ(drawn, 0) << opened;
        driver().runtime().drawOnDemand = true;
    }
}

TEST_F(Shell, TheColourIsChosenOnThePlaneBySwatchAndByTypedChannels) {
    launchPainting();
    run("tap color\nframes 5");
    ASSERT_EQ(shell().showColors, 1);
    const ui_plane& plane = *scene().find<ui_plane>("plane");
    // A press in the field's light, saturated corner: the colour becomes lighter and more saturated.
    const Rect field = plane.screenRect();
    const Color before = brushColor();
    run("mouse {}\ndown\nup\nframes 3", point({field.x + field.width * 0.92f, field.y + field.height * 0.05f + 4}));
    EXPECT_NE(brushColor().vec(), before.vec());

    controller().brush().m_color.a = 0.5f;
    run("tap swatch:11\nframes 3");  // the blue of the second row
    EXPECT_NEAR(brushColor().r, 0.05f, 1e-3);
    EXPECT_NEAR(brushColor().b, 0.7f, 1e-3);
    EXPECT_EQ(brushColor().a, 1);                                        // a swatch's colour is the whole colour
    EXPECT_NEAR(scene().find<Image>("colorShow")->color.b, 0.7f, 1e-3);  // and its chip shows it

    run("tap colors_button\nframes 3\ntap r_value");
    for (int i = 0; i < 3; ++i) run("key Backspace");
    run("type 128\nkey Return\nframes 3");
    EXPECT_FLOAT_EQ(brushColor().r, 0.5f);  // typed values are 256ths
    run("tap color\nframes 3");
    EXPECT_EQ(shell().showColors, 0);
    EXPECT_EQ(scene().find("plane"), nullptr);

    // Painting makes the open panel, which is not pinned, give way.
    run("tap color\nframes 40");
    ASSERT_EQ(shell().showColors, 1);
    run("stroke 700 400 900 450 10");
    EXPECT_EQ(shell().showColors, 0);
    EXPECT_EQ(scene().find("plane"), nullptr);
}

TEST_F(Shell, ADoubleClickPinsAListAndTheColourPanelOpenUntilTheNextOne) {
    launchPainting();
    const auto centre = [](std::string_view name) {
        for (const Pressable& control : pressables())
            if (control.name == name)
                return fmt::format("{} {}", int(control.area.center().x), int(control.area.center().y));
        ADD_FAILURE() << name << " is not shown";
        return std::string("0 0");
    };
    const auto doubleClick = [](const std::string& at) {
        return fmt::format("mouse {}\ndown\nup\ndown\nup\nframes 30", at);
    };
    ui_menu& paints = *scene().find<ui_menu>("paintButton");
    run(doubleClick(centre("paint:0")));
    EXPECT_TRUE(paints.pinned());
    run("tap paint:3\nframes 20");
    EXPECT_EQ(controller().brush().paint_id, 3);
    EXPECT_NE(scene().find("paint:1"), nullptr);  // a pinned list stays open after a choice
    run(doubleClick(centre("paint:0")));
    EXPECT_FALSE(paints.pinned());
    EXPECT_EQ(scene().find("paint:1"), nullptr);  // unpinned, the second click's choice closes it
    // Two clicks too far apart in time are two taps, not a double click.
    run("mouse {}\ndown\nup\nframes 30\ndown\nup\nframes 30", centre("paint:0"));
    EXPECT_FALSE(paints.pinned());

    // The colour panel: pinned by a double click of its field, it stays open when a stroke begins.
    run("tap color\nframes 10");
    ASSERT_EQ(shell().showColors, 1);
    const Rect field = scene().find<ui_plane>("plane")->screenRect();
    const std::string onField = point({field.x + field.width / 2, field.y + field.height / 3});
    run(doubleClick(onField));
    run("stroke 700 400 900 450 10");
    EXPECT_EQ(shell().showColors, 1);
    EXPECT_NE(scene().find("plane"), nullptr);
    run(doubleClick(onField));
    run("stroke 700 400 900 450 10");
    EXPECT_EQ(shell().showColors, 0);
}

TEST_F(Shell, AListHeldByItsShownRowComesLooseAndIsMovedThenItsRowsFollow) {
    launchPainting();
    run("settle");
    ui_menu& paints = *scene().find<ui_menu>("paintButton");
    // Taps choose, and leave the list where it is docked.
    const int docked = paints.m_pos_info->x_type;
    run("tap paint:0\nframes 20\ntap paint:2\nframes 20\ntap paint:2\nframes 20\ntap paint:0\nsettle");
    EXPECT_EQ(paints.m_pos_info->x_type, docked);
    EXPECT_NE(docked, 0);
    Rect shown{};
    for (const Pressable& control : pressables())
        if (control.name == "paint:0") shown = control.area;
    ASSERT_GT(shown.width, 0);
    const Vec2 from = shown.center();
    const auto at = [](Vec2 p) { return fmt::format("{} {}", int(p.x), int(p.y)); };
    // Held still for five seconds it leaves its dock; a drag then carries it, and the list stays closed.
    run(fmt::format("mouse {}\ndown\nframes 320", at(from)));
    ASSERT_EQ(paints.m_pos_info->x_type, 0);
    EXPECT_EQ(paints.m_pos_info->y_type, 0);
    EXPECT_GE(paints.edit_t, 1);
    const Vec3 before = paints.object().position();
    run(fmt::format("mouse {}\nframes 10\nmouse {}\nframes 10\nup\nframes 60", at(from + Vec2(-100, 60)),
                    at(from + Vec2(-200, 120))));
    const Vec3 after = paints.object().position();
    EXPECT_NEAR(gameXtoScreen(after.x) - gameXtoScreen(before.x), -200, 3);
    EXPECT_NEAR(gameYtoScreen(after.y) - gameYtoScreen(before.y), -120, 3);  // the driver's y runs down
    EXPECT_EQ(paints.itemType, int(PanelState::Collapsed));
    bool moved = false;
    for (const Pressable& control : pressables())
        if (control.name == "paint:0") moved = glm::distance(control.area.center(), from + Vec2(-200, 120)) < 4;
    EXPECT_TRUE(moved);  // the shown row went with its list and stays there
    // A short press on it still opens the list.
    run("tap paint:0\nframes 20");
    EXPECT_EQ(paints.itemType, int(PanelState::Open));
}

TEST_F(Shell, AListsOwnPanelTakesPressesWhereTheListIsShownAndNowhereBeside) {
    launchPainting();
    run("settle");
    // A driver point (top-left origin) as a line into the world widgets.
    const auto hitAt = [](Vec2 p) {
        const Vec2 world(screenXtoGame(p.x), screenYtoGame(float(screen().height) - 1 - p.y));
        return lineTest(Vec3(world, -10), Vec3(world, 10), maskOf(Layer::Ui));
    };
    const auto shown = [](const SceneObject& part) {
        const Rect r = shownOnScreen(part);  // bottom-left origin
        return Rect{r.x, float(screen().height) - r.y - r.height, r.width, r.height};
    };
    const auto coversOnly = [&](const SceneObject& panel, Rect area, const std::string& what) {
        ASSERT_GT(area.width, 1) << what;
        const Vec2 c = area.center();
        EXPECT_EQ(hitAt(c), &panel) << what;
        EXPECT_EQ(hitAt({area.x + 3, area.y + 3}), &panel) << what;
        for (const Vec2 beside : {Vec2(area.x - 6, c.y), Vec2(area.x + area.width + 6, c.y), Vec2(c.x, area.y - 6),
                                  Vec2(c.x, area.y + area.height + 6)})
            EXPECT_NE(hitAt(beside), &panel) << what << " at " << beside.x << " " << beside.y;
    };
    ui_menu& paints = *scene().find<ui_menu>("paintButton");
    ui_menu& layers = *scene().find<ui_menu>("layer_button");
    ASSERT_TRUE(paints.m_note_button && layers.m_note_button);
    coversOnly(paints.object(), shown(*paints.m_note_button), "collapsed paints");
    coversOnly(layers.object(), shown(*layers.m_note_button), "collapsed layers");
    run("tap paint:0\nframes 30");
    ASSERT_EQ(paints.itemType, int(PanelState::Open));
    ASSERT_TRUE(paints.m_dlg_ui);
    coversOnly(paints.object(), shown(*paints.m_dlg_ui), "open paints");
    run("tap paint:0\nframes 30");
    ASSERT_EQ(paints.itemType, int(PanelState::Collapsed));

    // With its shown row letting presses through, the panel itself hears them: two clicks pin it, a press held
    // for five seconds undocks it; two clicks beside it do nothing to it.
    run("settle");
    const Rect row = shown(*paints.m_note_button);
    std::function<void(SceneObject&)> letThrough = [&](SceneObject& part) {
        if (Graphic* graphic = part.get<Graphic>()) graphic->raycastTarget = false;
        for (SceneObject* child : part.children()) letThrough(*child);
    };
    letThrough(*paints.m_note_button);
    const auto at = [](Vec2 p) { return fmt::format("{} {}", int(p.x), int(p.y)); };
    run(fmt::format("mouse {}\ndown\nup\ndown\nup\nframes 30", at({row.x - 8, row.center().y})));
    EXPECT_FALSE(paints.pinned());
    run(fmt::format("mouse {}\ndown\nup\ndown\nup\nframes 30", at(row.center())));
    EXPECT_TRUE(paints.pinned());
    ASSERT_NE(paints.m_pos_info->x_type, 0);
    run(fmt::format("mouse {}\ndown\nframes 320", at(row.center())));
    EXPECT_EQ(paints.m_pos_info->x_type, 0);
    EXPECT_EQ(paints.m_pos_info->y_type, 0);
    // Still held, it follows the pointer.
    const float before = gameXtoScreen(paints.object().position().x);
    run(fmt::format("mouse {}\nframes 10\nup\nframes 10", at(row.center() + Vec2(-120, 40))));
    EXPECT_NEAR(gameXtoScreen(paints.object().position().x) - before, -120, 3);
}

TEST_F(Shell, TheInterfaceScaleMakesTheColourPlaneSixCellsAcrossAndItsPanelFollows) {
    launchPainting();
    run("tap color\nframes 10");
    const SceneObject& plane = *scene().find("plane");
    const SceneObject& swatch = *scene().find("swatch:0");
    EXPECT_NEAR(shownOnScreen(plane).width, 6 * shell().m_ui_width_screen, 1);
    const float planeBefore = shownOnScreen(plane).width, swatchBefore = shownOnScreen(swatch).width;
    controller().m_sysInfo.ui_scale = 1.3f;
    shell().on_ui_scale();
    run("frames 3");
    EXPECT_NEAR(shownOnScreen(plane).width, 6 * shell().m_ui_width_screen, 1);
    const float grown = shownOnScreen(plane).width / planeBefore;
    EXPECT_GT(grown, 1.2f);
    EXPECT_NEAR(shownOnScreen(swatch).width / swatchBefore, grown, 0.02f);  // the panel's parts go with it
}

TEST_F(Shell, AnOpenListStaysAboveTheMainBarAndShowsItsCurrentRowOnAPhone) {
    // Flat, the brush list hangs from the top over a short screen; upright it stands at the bottom and opens up.
    const Screen phones[] = {{2340, 1080, 440, Rect{110, 0, 2150, 1080}}, {1080, 2340, 440, Rect{0, 110, 1080, 2150}}};
    for (const Screen& phone : phones) {
        launchPainting(phone, PlatformKind::Android);
        run("settle\ntap data:draw0\nframes 40");
        const ui_menu& brushes = *scene().find<ui_menu>("ui_lib_pos");
        ASSERT_EQ(brushes.itemType, int(PanelState::Open)) << phone.width;
        const Rect view = shownOnScreen(*brushes.m_dlg_ui);  // bottom-left origin
        const Rect safe = shell().GetValidScreenSafeArea();
        EXPECT_GE(view.y, safe.y + 2 * shell().m_ui_width_screen) << phone.width;  // clear of the main bar
        EXPECT_LE(view.y + view.height, safe.y + safe.height + 1) << phone.width;
        const int current = brushes.m_index;
        const SceneObject* row = shell().list_get_ui(const_cast<ui_menu&>(brushes), brushes.m_menu_tag, current);
        ASSERT_TRUE(row) << phone.width;
        const Rect shown = shownOnScreen(*row);
        EXPECT_GE(shown.y, view.y - 1) << phone.width;
        EXPECT_LE(shown.y + shown.height, view.y + view.height + 1) << phone.width;
    }
}

TEST_F(Shell, TheSystemMenuScrollsItsTwelveRowsAndAClickOfARowRunsItOnce) {
    launchPainting();
    run("tap sys\nframes 20\nsettle");
    const auto shownRect = [](std::string_view name) {
        for (const Pressable& control : pressables())
            if (control.name == name && !obstacleTo(control)) return control.area;
        return Rect{};
    };
    // A window on the first rows; the last ones wait below it.
    ASSERT_GT(shownRect("sys_config").width, 0);
    EXPECT_EQ(shownRect("exit_button").width, 0);
    const ui_menu& menu = *scene().find<ui_menu>("sys_info_menu");
    ASSERT_NE(menu.content(), nullptr);
    EXPECT_FLOAT_EQ(menu.content()->size().y, 45 * 12 + 30);
    // Dragged up, it shows them; the drag chose nothing.
    const Rect first = shownRect("newCanvas");
    const Vec2 from = first.center();
    run(fmt::format("mouse {} {}\ndown\nframes 3\nmouse {} {}\nframes 3\nmouse {} {}\nframes 6\nup\nframes 10",
                    int(from.x), int(from.y), int(from.x), int(from.y) - 100, int(from.x), int(from.y) - 400));
    EXPECT_GT(shownRect("exit_button").width, 0);
    EXPECT_EQ(scene().find("ui_newCanvas"), nullptr);
    EXPECT_NE(scene().find("sys_info_menu"), nullptr);
    // A row's click runs its command once: a second run would close the popup it toggles open.
    run("tap light_ui\nframes 30");
    EXPECT_EQ(count("ui_light_view"), 1);
}

TEST_F(Shell, APaintOrSystemRowLightsUnderThePointerAndDimsWhenItLeaves) {
    launchPainting();
    const auto rowAt = [](std::string_view name) {
        for (const Pressable& control : pressables())
            if (control.name == name) return control;
        ADD_FAILURE() << name << " is not shown";
        return Pressable{};
    };
    const auto faded = [](const Pressable& row) { return row.object->get<Image>()->material->number("_a"); };
    for (const auto& [opener, row] : {std::pair{"tap paint:0", "paint:3"}, std::pair{"tap sys", "save_as"}}) {
        run(std::string(opener) + "\nframes 30\nsettle");
        const Pressable shown = rowAt(row);
        if (!shown.object) continue;
        const Vec2 at = shown.area.center();
        run("mouse {} {}\nframes 5", int(at.x), int(at.y));
        EXPECT_FLOAT_EQ(faded(shown), 1) << row;
        run("mouse 640 600\nframes 5");
        EXPECT_FLOAT_EQ(faded(shown), 0) << row;
        run("key Escape\nframes 5\nmouse 700 500\ndown\nup\nframes 30");
    }
}

TEST_F(Shell, APopupHeldByItsBodyIsCarriedByADrag) {
    launchPainting();
    run("tap sys\nframes 10\ntap light_ui\nframes 30\nsettle");
    const Rect before = scene().find("ui_light_view")->get<RectTransform>()->canvasRect();
    // The title's band, left of the title itself: the popup's own body.
    const Vec2 grip{before.x + 12, float(screen().height) - before.yMax() + 12};
    run("mouse {} {}\ndown\nframes 2\nmouse {} {}\nframes 4\nmouse {} {}\nframes 4\nup\nframes 10", int(grip.x),
        int(grip.y), int(grip.x) + 60, int(grip.y) + 30, int(grip.x) + 150, int(grip.y) + 80);
    const Rect after = scene().find("ui_light_view")->get<RectTransform>()->canvasRect();
    EXPECT_NEAR(after.x - before.x, 150, 2);
    EXPECT_NEAR(after.y - before.y, -80, 2);  // the driver's y runs down
    EXPECT_EQ(count("ui_light_view"), 1);     // neither closed nor opened again
    // A refresh of the interface leaves it where it was left.
    shell().relist_ui();
    run("frames 5");
    EXPECT_EQ(scene().find("ui_light_view")->get<RectTransform>()->canvasRect().min(), after.min());
}

TEST_F(Shell, AListOpenedOverTheColourPanelShowsOverIt) {
    launchPainting();
    run("tap color\nframes 10\ntap data:draw0\nframes 30");
    ASSERT_EQ(shell().showColors, 1);
    int rows = 0;
    for (const Pressable& control : pressables()) {
        if (!control.name.starts_with("data:")) continue;
        ++rows;
        EXPECT_FALSE(obstacleTo(control)) << control.name << ": " << obstacleTo(control).value_or("");
    }
    EXPECT_GT(rows, 1);
}

TEST_F(Shell, AHeldColourShortcutOpensThePlaneAtOnceAndLeavesTheDebounceAlone) {
    launchPainting();
    run("tap draw\nframes 2");  // a command just given: the next one waits
    const int debounce = controller().m_button_t;
    ASSERT_GT(debounce, 1);
    run("mouse 640 360\nhold V\nmouse 660 350\nframes 1");
    EXPECT_EQ(shell().showColors, 1);
    EXPECT_NE(scene().find("plane"), nullptr);
    EXPECT_LT(controller().m_button_t, debounce);  // still counting down, not set again
    run("release V\nframes 2");
}

TEST_F(Shell, AChosenColourIsWhatTheBrushLaysWashedOrNotAndItReplacesAPickedPatch) {
    launchPainting();
    bufferTemp& buffer = controller();
    const auto paintAt = [&](float x, float y) {
        const Vec2 canvas = buffer.mapping().toCanvas({x, float(screen().height) - 1 - y});
        return buffer.layerStack().layers()[0]->layer->read({int(canvas.x), int(canvas.y), 1, 1}).at(0, 0);
    };
    const auto choose = [&](int swatch) {
        run("tap color\nframes 5\ntap swatch:{}\nframes 3\ntap color\nframes 5", swatch);
    };
    run("command paintButton\nsettle");  // "Oil", which covers
    // A brush that is not washed between strokes keeps what it holds, but a colour chosen meanwhile is loaded.
    buffer.brush().m_info.reset_color = 0;
    choose(11);  // blue
    run("stroke 200 250 600 250 20 0.9");
    EXPECT_GT(paintAt(400, 250).b, paintAt(400, 250).r + 60);
    // A picked image patch is painted with until a colour is chosen again.
    buffer.brush().m_info.reset_color = 1;
    run("command picker_image\nsettle\nmouse 400 250\ndown\nup\nsettle");
    ASSERT_EQ(buffer.brush().m_useImage, 1);
    const Material& chip = *scene().find<MeshRenderer>("color")->material();
    EXPECT_EQ(chip.vector("_Color").a, 0);  // the colour swatch shows the patch
    choose(6);                              // red
    EXPECT_EQ(buffer.brush().m_useImage, 0);
    EXPECT_EQ(chip.vector("_Color").a, 1);
    run("stroke 200 450 600 450 20 0.9");
    EXPECT_GT(paintAt(400, 450).r, paintAt(400, 450).b + 60);
}

TEST_F(Shell, TheHueStripBesideThePlanePicksTheHueAlongItsLength) {
    launchPainting();
    run("tap color\nframes 5");
    const ui_plane& plane = *scene().find<ui_plane>("plane");
    const Rect field = plane.screenRect(), strip = shownOnScreen(*scene().find("index"));
    // It stands right of the plane, as tall as the plane, inside the colour panel.
    EXPECT_GT(strip.x, field.xMax());
    EXPECT_NEAR(strip.height, field.height, 1);
    EXPECT_NEAR(strip.y, field.y, 1);
    EXPECT_LE(strip.xMax(), shownOnScreen(*scene().find("color_button")).xMax());
    // Hue grows upward: a third of the way up is green, and a drag on to two thirds makes it blue.
    const auto along = [&](float f) { return point({strip.center().x, strip.y + strip.height * f}); };
    run(fmt::format("mouse {}\ndown\nframes 4", along(1 / 3.f)));
    EXPECT_NEAR(plane._h, 1 / 3.f, 0.02f);
    EXPECT_GT(brushColor().g, brushColor().r);
    EXPECT_GT(brushColor().g, brushColor().b);
    run(fmt::format("mouse {}\nframes 6\nup\nframes 3", along(2 / 3.f)));
    EXPECT_NEAR(plane._h, 2 / 3.f, 0.02f);
    EXPECT_GT(brushColor().b, brushColor().g);
    // The strip's notch stays where the pick left it after the release.
    const Rect notch = shownOnScreen(*scene().find("index")->children().front());
    EXPECT_NEAR(notch.center().y, strip.y + strip.height * 2 / 3.f, 2);
}

TEST_F(Shell, ThePanelsBackdropFollowsThePaintingAfterStrokesPansAndZooms) {
    launchPainting();
    // The backdrop is screen-framed: the colour at a screen fraction is what the canvas shows there.
    const auto backdropAt = [](Vec2 screenPoint) {
        const Bitmap picture = findShell()->uiTexture()->read();
        const Vec2 f = screenPoint / Vec2(screen().size());
        return picture.at(int(f.x * picture.width), int(f.y * picture.height));
    };
    const auto reddish = [](Pixel p) { return p.r > p.g + 60 && p.r > p.b + 60; };
    const Vec2 spot{640, 360};
    EXPECT_FALSE(reddish(backdropAt(spot)));
    run("color 220 30 30\nstroke 500 330 780 390 20 1\nsettle");
    EXPECT_TRUE(reddish(backdropAt(spot))) << "a stroke shows behind the panels at once";
    run("mouse 640 360\ndown right\nmouse 700 360\nframes 2\nmouse 1100 360\nframes 2\nup right\nsettle");
    EXPECT_FALSE(reddish(backdropAt(spot))) << "panned away";
    EXPECT_TRUE(reddish(backdropAt(spot + Vec2(460, 0)))) << "and found where the pan took it";
    // Zoomed out about the stroke's middle, its end comes in toward it.
    const Vec2 end = spot + Vec2(460 + 110, 0);
    EXPECT_TRUE(reddish(backdropAt(end)));
    run("mouse 1100 360\nwheel -3\nframes 3\nwheel -3\nframes 3\nwheel -3\nframes 3\nsettle");
    EXPECT_TRUE(reddish(backdropAt(spot + Vec2(460, 0))));
    EXPECT_FALSE(reddish(backdropAt(end))) << "a zoom is followed too";
}

TEST_F(Shell, ToolsPaintsAndTheSizeAndThicknessSlidersAnswerTheirControls) {
    launchPainting();
    const std::pair<const char*, Tool> tools[] = {{"daub", Tool::Daub}, {"e", Tool::Eraser}, {"draw", Tool::Brush}};
    for (const auto& [name, tool] : tools) {
        run("tap {}\nframes 2", name);
        EXPECT_EQ(controller().brush().m_info.m_toolsType, int(tool)) << name;
    }
    run("tap picker\nframes 2");
    EXPECT_EQ(controller().m_act, 1);

    run("tap paint:0\nframes 10\ntap paint:3\nframes 5");
    EXPECT_EQ(controller().brush().paint_id, 3);
    EXPECT_EQ(controller().statusText(), "Paint: Metal");
    EXPECT_EQ(scene().find("paint:1"), nullptr);  // the list closed again

    // The size slider lies in the main bar, the thickness slider stands in the second one.
    run(dragSlider("slider_size", 0.5f, 0.95f));
    const int large = controller().brush().m_info.size;
    run(dragSlider("slider_size", 0.5f, 0.1f));
    EXPECT_LT(controller().brush().m_info.size, large);
    run(dragSlider("slider_houdu", 0.5f, 0.95f));
    EXPECT_GT(controller().brush().m_heightMapRate, 0.8f);

    run("tap showScene_\nframes 5");
    EXPECT_TRUE(scene().isLoaded("scene0"));
}

TEST_F(Shell, ASliderHeldByOneOfTwoFingersDoesNotMove) {
    launchPainting();
    run("touch 1 {}\nframes 3", alongSlider("slider_size", 0.5f));
    const int pressed = controller().brush().m_info.size;
    run("touch 2 700 400\nframes 3\ntouch 1 {}\nframes 8", alongSlider("slider_size", 0.95f));
    EXPECT_EQ(controller().brush().m_info.size, pressed);
    run("lift 2\nframes 3\ntouch 1 {}\nframes 8\nlift 1\nframes 3", alongSlider("slider_size", 0.9f));
    EXPECT_GT(controller().brush().m_info.size, pressed);  // one finger alone drags it again
}

TEST_F(Shell, UndoAndRedoByTheirButtons) {
    launchPainting();
    run("stroke 400 300 700 350 10\nsettle");
    LayerStack& layers = controller().layerStack();
    const int painted = layers.layer_index;
    run("tap back\nframes 3");
    EXPECT_EQ(layers.layer_index, painted - 1);
    run("tap next\nframes 3");
    EXPECT_EQ(layers.layer_index, painted);
}

TEST_F(Shell, LayersAreAddedChosenMovedAndDroppedFromTheListAndItsPopup) {
    launchPainting();
    LayerStack& layers = controller().layerStack();
    run("tap layer0\nframes 30");  // a list of one layer opens the layer popup at once
    ASSERT_NE(scene().find("Image_ui_layer_show"), nullptr);
    run("tap add_layer\nframes 5\ntap close_Image_ui_layer_show\nframes 5");
    ASSERT_EQ(layers.count(), 2);
    EXPECT_EQ(scene().find("Image_ui_layer_show"), nullptr);

    run("tap layer0\nframes 40\ntap layer1\nframes 5");
    EXPECT_EQ(layers.layer_id, 1);
    EXPECT_EQ(controller().statusText(), "Layer: 1");
    const int moved = layers.current()->index;
    run("tap layer1\nframes 40\ntap layer1\nframes 30\ntap layer_move_down\nframes 5");
    EXPECT_EQ(layers.layers()[0]->index, moved);
    // The row of a layer survives undo and redo: the same object shows it before and after.
    const SceneObject* row = layers.layers()[0]->ui.get();
    run("tap close_Image_ui_layer_show\nframes 3\ntap back\nframes 3\ntap next\nframes 3");
    EXPECT_EQ(layers.layers()[0]->ui.get(), row);
    ASSERT_TRUE(row);

    run("tap layer1\nframes 40\ntap layer1\nframes 30\ntap drop_layer\nframes 5");
    EXPECT_EQ(layers.count(), 1);
}

TEST_F(Shell, TheOpenLayerListMarksTheCurrentLayer) {
    launchPainting();
    run("tap layer0\nframes 30\ntap add_layer\nframes 5\ntap close_Image_ui_layer_show\nframes 5");
    for (int current : {0, 1}) {
        controller().layerStack().selectLayer(current);
        shell().relist_ui();
        run("tap layer{}\nframes 40", current);
        const Bitmap shown = driver().shot();
        // The current row wears a rim of the accent blue; the other's edge is the paler picture.
        for (const Pressable& control : pressables()) {
            if (!control.name.starts_with("layer")) continue;
            const Pixel edge = shown.at(int(control.area.x) + 2, shown.height - 1 - int(control.area.center().y));
            const bool marked = edge.b > edge.r + 60;
            EXPECT_EQ(marked, control.name == fmt::format("layer{}", current)) << control.name;
        }
        run("tap layer{}\nframes 30", current);  // chosen again: the list closes
        if (scene().find("Image_ui_layer_show")) run("tap close_Image_ui_layer_show\nframes 5");
    }
}

TEST_F(Shell, EveryPopupOpensOnceAndClosesByItsToggleOrItsCloseButton) {
    launchPainting();
    struct Case {
        const char* open;   ///< taps that open it
        const char* popup;  ///< its object
        bool toggle;        ///< its opener closes it again
    };
    const Case cases[] = {
        {"tap sys\nframes 10\ntap listDraw", "Image_ui_listDraw_button", true},
        {"tap sys\nframes 10\ntap light_ui", "ui_light_view", true},
        {"tap showPage", "m_ui", true},
        {"tap sys\nframes 10\ntap listDraw\nframes 30\ntap shape_button_info", "Image_ui_shape_button_info_button",
         true},
        {"tap sys\nframes 10\ntap listDraw\nframes 30\ntap grain_button_info", "Image_ui_grain_button_info_button",
         true},
        {"tap sys\nframes 10\ntap listDraw\nframes 30\ntap paint_button_info", "Image_ui_paint_button_info_button",
         true},
        {"tap showPage\nframes 30\ntap listDraw_pro", "Image_ui_list_button", false},
        {"tap showPage\nframes 30\ntap page_next:m_ui\nframes 20\ntap drop_config", "Image_ui_system_show1", false},
        {"tap sys\nframes 10\ntap sys_config", "Image_ui_system_show", false},
        {"tap sys\nframes 10\ntap newCanvas", "ui_newCanvas", false},
        {"tap sys\nframes 10\n{}tap workPath", "Image_ui_system_show", false},
        {"tap sys\nframes 10\n{}tap web", "webNote", false},
    };
    for (const Case& c : cases) {
        run(fmt::format(fmt::runtime(c.open), ScrollSystemMenu) + "\nframes 30");
        ASSERT_NE(scene().find(c.popup), nullptr) << c.popup;
        EXPECT_EQ(count(c.popup), 1) << c.popup;
        // Its command again: a toggle closes it, any other leaves the one popup there is.
        const std::string opener = std::string(c.open).substr(std::string(c.open).rfind(' ') + 1);
        run("command {}\nframes 5", opener);
        EXPECT_EQ(count(c.popup), c.toggle ? 0 : 1) << c.popup;
        if (c.toggle) run("command {}\nframes 30", opener);
        run("tap close_{}\nframes 5", c.popup);
        EXPECT_EQ(scene().find(c.popup), nullptr) << c.popup;
        // What opened it beneath is closed by its own button.
        for (const char* under : {"Image_ui_listDraw_button", "m_ui"}) {
            if (scene().find(under)) run("tap close_{}\nframes 5", under);
        }
    }
    // The system menu closes when a row is chosen, and a press beside it closes it too.
    run("tap sys\nframes 10");
    ASSERT_NE(scene().find("sys_info_menu"), nullptr);
    run("frames 30\nmouse 640 400\ndown\nup\nframes 3");
    EXPECT_EQ(scene().find("sys_info_menu"), nullptr);
}

TEST_F(Shell, CancelInAPopupOverABackdropClosesBoth) {
    launchPainting();
    run("command drop_config\nframes 30\ntap cancel\nsettle");
    EXPECT_FALSE(scene().find("Image_ui_system_show1"));
    EXPECT_FALSE(scene().find("Image_ui_system_show1_background"));
}

void expectReadableCaptions(const std::string& popup, const std::string& where);

TEST_F(Shell, EachPopupOpensAtItsPlaceAndItsScaleInCells) {
    enum class Side { Own, Left, Right, Centre };
    struct Case {
        const char* command;
        const char* popup;
        float landscape, portrait;  ///< cells across
        Side side;
    };
    const Case cases[] = {
        {"listDraw", "Image_ui_listDraw_button", 7, 10, Side::Own},
        {"listDraw_pro", "Image_ui_list_button", 7, 10, Side::Left},
        {"shape_button_info", "Image_ui_shape_button_info_button", 7, 10, Side::Right},
        {"blendType_info", "Image_ui_blend_button_info_button", 7, 10, Side::Right},
        {"sys_config", "Image_ui_system_show", 7, 11, Side::Right},
        {"layer_config", "Image_ui_layer_show", 10, 10, Side::Centre},
        {"light_ui", "ui_light_view", 7, 11, Side::Left},
        {"newCanvas", "ui_newCanvas", 7, 10, Side::Own},
        {"drop_config", "Image_ui_system_show1", 7, 10, Side::Own},
        {"workPath", "Image_ui_system_show", 7, 10, Side::Own},
    };
    const std::pair<Screen, PlatformKind> screens[] = {{{1280, 720}, PlatformKind::Other},
                                                       {{720, 1280, 320}, PlatformKind::Android}};
    for (const auto& [size, platform] : screens) {
        launchPainting(size, platform);
        const bool mobile = platform == PlatformKind::Android, portrait = size.height > size.width;
        const Rect S = shell().GetValidScreenSafeArea();
        const float cell = shell().m_ui_width_screen;
        for (const Case& c : cases) {
            SCOPED_TRACE(fmt::format("{} on {}x{}", c.popup, size.width, size.height));
            run("command {}\nframes 40", c.command);
            const SceneObject* popup = scene().find(c.popup);
            ASSERT_NE(popup, nullptr);
            const draw_ui& panel = *popup->get<draw_ui>();
            const Vec2 own = popup->get<RectTransform>()->size();
            const Rect shown = popup->get<RectTransform>()->canvasRect();
            // Two columns of rows of 170 x 70, scaled to its cells, or to the safe width on a phone.
            EXPECT_EQ(own.x, 370);
            float k = mobile ? S.width * (portrait ? 0.92f : 0.88f) / own.x
                             : cell * (portrait ? c.portrait : c.landscape) / own.x;
            const float bars = PaintingShell::BottomBarCells * cell;
            k = std::min(k, (S.height - bars) * 0.98f / own.y);
            EXPECT_NEAR(popup->localScale().x, k, 1e-4f);
            EXPECT_NEAR(panel.m_scale, k, 1e-4f);
            // Across: at its side of the safe area, or in the middle; never past the safe area's edges.
            const float s = k;
            switch (c.side) {
                case Side::Left:
                    EXPECT_NEAR(shown.x,
                                std::min(portrait ? S.x + cell : S.x + 5 * s + 2 * cell, S.xMax() - shown.width), 1);
                    break;
                case Side::Right:
                    if (portrait) {
                        EXPECT_NEAR(shown.xMax(), S.xMax() - s, 1);
                    } else {
                        EXPECT_LE(shown.xMax(), S.xMax() - 50 * s + 1);
                    }
                    break;
                case Side::Centre:
                case Side::Own: EXPECT_NEAR(shown.center().x, S.center().x, 1); break;
            }
            EXPECT_GE(shown.x, S.x - 1);
            EXPECT_LE(shown.xMax(), S.xMax() + 1);
            // Down: a page of six rows of 80 in the middle of the safe height, as far as the safe area allows.
            if (c.side != Side::Own) {
                const float y = S.y + (S.height - s * 6 * 80) / 2;
                EXPECT_NEAR(shown.y, std::clamp(y, S.y + bars, S.yMax() - shown.height), 1);
            }
            EXPECT_GE(shown.y, S.y - 1);
            EXPECT_LE(shown.yMax(), S.yMax() + 1);
            // A caption reads on the screen, and a row is large enough for a finger on a phone.
            expectReadableCaptions(c.popup, c.popup);
            for (const Ref<SceneObject>& row : panel.m_list) {
                const ui_group* group = row ? row->get<ui_group>() : nullptr;
                const Text* caption =
                    group ? (group->m_buttonText ? group->m_buttonText.get() : group->m_text.get()) : nullptr;
                if (!caption || caption->text.empty()) continue;
                EXPECT_GE(caption->fontSize * s, 10.5f) << caption->text;
                if (mobile) {
                    EXPECT_GE(row->get<RectTransform>()->size().y * s, 44) << caption->text;
                }
            }
            // The blending options stay open when asked again; the other options close.
            if (std::string_view(c.command).ends_with("_info")) {
                run("command {}\nframes 5", c.command);
                EXPECT_EQ(scene().find(c.popup) != nullptr, std::string_view(c.command) == "blendType_info");
            }
            if (scene().find(c.popup)) run("tap close_{}\nframes 5", c.popup);
            ASSERT_EQ(scene().find(c.popup), nullptr);
        }
    }
}

TEST_F(Shell, AnOpenPopupTakesItsScaleAndPlaceOnTheTurnedScreen) {
    launchPainting({1280, 720, 320}, PlatformKind::Android);
    run("command sys_config\nframes 40\nresize 720 1280\nframes 60");
    const SceneObject& popup = *scene().find("Image_ui_system_show");
    const Rect S = shell().GetValidScreenSafeArea();
    const Rect shown = popup.get<RectTransform>()->canvasRect();
    // Upright, a phone's popup spans most of the safe width and stands one scale unit inside its right edge.
    const float k = popup.localScale().x;
    EXPECT_NEAR(k,
                std::min(S.width * 0.92f / 370, (S.height - PaintingShell::BottomBarCells * shell().m_ui_width_screen) *
                                                    0.98f / popup.get<RectTransform>()->size().y),
                1e-3f);
    EXPECT_NEAR(shown.xMax(), S.xMax() - k, 1);
    EXPECT_GE(shown.y, S.y - 1);
    EXPECT_LE(shown.yMax(), S.yMax() + 1);
}

TEST_F(Shell, ThePagePanelShowsTwelveRowsAPageAndTurnsBackAndOn) {
    launchPainting();
    run("tap showPage\nframes 30");
    const draw_ui& panel = *scene().find<draw_ui>("m_ui");
    const int n = panel.rowCount();
    ASSERT_GT(n, 24);
    const auto shownRows = [&] {
        std::vector<int> shown;
        for (int i = 0; i < n; ++i)
            if (panel.m_list[i]->activeSelf()) shown.push_back(i);
        return shown;
    };
    const auto page = [](int first, int count) {
        std::vector<int> rows(static_cast<size_t>(count), 0);
        std::iota(rows.begin(), rows.end(), first);
        return rows;
    };
    EXPECT_EQ(shownRows(), page(0, 12));
    // Six down the first column, then six down the second.
    const Vec2 first = panel.m_list[0]->get<RectTransform>()->anchoredPosition();
    EXPECT_EQ(panel.m_list[5]->get<RectTransform>()->anchoredPosition().x, first.x);
    EXPECT_EQ(panel.m_list[6]->get<RectTransform>()->anchoredPosition(), first + Vec2(180, 0));
    run("tap page_back:m_ui\nframes 20");  // on the first page: no page before it
    EXPECT_EQ(shownRows(), page(0, 12));
    run("tap page_next:m_ui\nframes 20\ntap page_next:m_ui\nframes 20");
    EXPECT_EQ(panel.page, 24);
    EXPECT_EQ(shownRows(), page(24, std::min(12, n - 24)));
    EXPECT_EQ(panel.m_list[24]->get<RectTransform>()->anchoredPosition(), first);
    run("tap page_back:m_ui\nframes 20");
    EXPECT_EQ(shownRows(), page(12, 12));
    EXPECT_EQ(panel.object().name(), "m_ui");
}

TEST_F(Shell, TheSliderColumnTakesItsSharesOfTheSafeHeight) {
    // Landscape: the column fills the height, 0.27 of it each, 0.0475 apart; a tall screen keeps three tenths and a
    // cell and a half of it free.
    const std::pair<Screen, bool> cases[] = {{{1280, 720}, false}, {{1080, 2340, 440}, true}};
    for (const auto& [size, tall] : cases) {
        launchPainting(size);
        // The painting scene has only the opacity slider in the column; one with all three lays each out.
        for (const char* name : {"slider_size_", "slider_houdu_"}) scene().instantiate("slider_ui")->setName(name);
        run("frames 2");
        shell().relist_ui();
        const float cell = shell().m_ui_width, d = getScreenHeightInGame();
        const float g = tall ? cell * 1.5f / d + 0.3f : 0;
        const float h = ((tall ? 0.95f : 0.9f) - g) * 0.3f;
        const float gap = (1 - g - 3 * h) * (tall ? 0.3f : 0.25f);
        if (!tall) {
            EXPECT_NEAR(h + gap, 0.3175f, 1e-6f);
        }
        const float lift = tall ? 1.5f * cell : 0;
        const char* const names[] = {"slider_size_", "slider_houdu_", "slider_a_"};
        for (int k = 1; k <= 3; ++k) {
            const ui_slider& slider = *scene().find<ui_slider>(names[k - 1]);
            SCOPED_TRACE(fmt::format("{} on {}x{}", names[k - 1], size.width, size.height));
            EXPECT_NEAR(slider.m_rect.height, d * h, 1e-3f);
            const float top = slider.object().position().y + slider.m_rect.height / 2;
            EXPECT_NEAR(top, screenYtoGame(0) + d * float(k) * (h + gap) + lift, 1e-3f);
            EXPECT_NEAR(slider.object().position().x - slider.m_rect.width / 2, screenXtoGame(0), 1e-3f);
        }
    }
}

TEST_F(Shell, ACanvasOfATypedAndOfAListedSize) {
    launchPainting();
    run("tap sys\nframes 10\ntap newCanvas\nframes 30\ntap paper_width_ui");
    for (int i = 0; i < 4; ++i) run("key Backspace");
    run("type 640\ntap paper_height_ui");
    for (int i = 0; i < 4; ++i) run("key Backspace");
    run("type 480\ntap paper_a\nframes 5\nsettle");
    EXPECT_EQ(controller().canvas().size(), IVec2(640, 480));
    EXPECT_EQ(scene().find("ui_newCanvas"), nullptr);

    run("tap showPage\nframes 30");
    pageTo("paper_b");
    run("tap paper_b\nframes 5\nsettle");
    EXPECT_EQ(controller().canvas().size(), IVec2(600, 1000));
    EXPECT_EQ(scene().find("m_ui"), nullptr);  // a listed size closes the page panel it was chosen on
}

TEST_F(Shell, TheLightSlidersReadAndWriteWithOneFactor) {
    launchPainting();
    controller().m_sysInfo.light_x = 6;
    run("tap sys\nframes 10\ntap light_ui\nseconds 1.2");  // a new row takes no change in its first second
    Slider* row = scene().find("row_light_button")->getInChildren<Slider>();
    ASSERT_NE(row, nullptr);
    EXPECT_NEAR(row->normalizedValue(), 6.f / 30 + 0.5f, 1e-4);  // starts where the angle is
    // Dragging the slider to its far end turns the light by 15 degrees from the middle.
    const Rect shown = row->object().get<RectTransform>()->canvasRect();
    const float y = shown.y + shown.height / 2;
    run("mouse {}\ndown\nmouse {}\nframes 5\nup\nseconds 1", point({shown.x + shown.width / 2, y}),
        point({shown.x + shown.width + 40, y}));
    EXPECT_NEAR(controller().m_sysInfo.light_x, 15, 0.5f);
    const float lightX = controller().m_sysInfo.light_x;
    run("tap sys\nframes 10\ntap light_ui\nframes 3\ntap sys\nframes 10\ntap light_ui\nseconds 1.2");
    row = scene().find("row_light_button")->getInChildren<Slider>();
    EXPECT_NEAR(row->normalizedValue(), lightX / 30 + 0.5f, 1e-3);
    // The brightness row sets the light's intensity and keeps its colour; the row reopens where it was left.
    const Light& lamp = *scene().find<Light>("light");
    const Color colour = lamp.color;
    Slider* brightness = scene().find("row_light")->getInChildren<Slider>();
    const Rect bar = brightness->object().get<RectTransform>()->canvasRect();
    run("mouse {}\ndown\nmouse {}\nframes 5\nup\nseconds 1", point({bar.x + bar.width / 2, bar.y + bar.height / 2}),
        point({bar.x + bar.width * 0.75f, bar.y + bar.height / 2}));
    EXPECT_GT(lamp.intensity(), 1.2f);
    EXPECT_EQ(lamp.color.vec(), colour.vec());
    const float intensity = lamp.intensity();
    run("tap sys\nframes 10\ntap light_ui\nframes 3\ntap sys\nframes 10\ntap light_ui\nseconds 1.2");
    EXPECT_NEAR(scene().find("row_light")->getInChildren<Slider>()->normalizedValue(), intensity / 2, 1e-3);  // of 0..2
}

TEST_F(Shell, GlossAndTextureChangedInTheLightPopupSurviveARestart) {
    launchPainting();
    run("tap sys\nframes 20\ntap light_ui\nseconds 1.2");
    for (const char* row : {"row_m_smoothess", "row__metallic"}) {
        Slider* slider = scene().find(row)->getInChildren<Slider>();
        ASSERT_NE(slider, nullptr) << row;
        const Rect shown = slider->object().get<RectTransform>()->canvasRect();
        const float y = shown.y + shown.height / 2;
        run("mouse {}\ndown\nmouse {}\nframes 5\nup\nseconds 1", point({shown.x + shown.width / 2, y}),
            point({shown.x + shown.width * 0.2f, y}));
    }
    const float gloss = controller().m_sysInfo.m_smoothess, texture = controller().m_sysInfo._metallic;
    ASSERT_LT(gloss, 0.6f);
    ASSERT_LT(texture, 0.6f);
    quit();  // closing the window saves nothing of its own
    launchPainting();
    EXPECT_NEAR(controller().m_sysInfo.m_smoothess, gloss, 1e-4);
    EXPECT_NEAR(controller().m_sysInfo._metallic, texture, 1e-4);
    EXPECT_NEAR(controller().paperMaterial()->number("_smoothess"), gloss, 1e-4);
    EXPECT_NEAR(controller().paperMaterial()->number("_metallic"), texture, 1e-4);
}

TEST_F(Shell, ThePagePanelHoldsTheSwitchesWithoutOtherSenders) {
    launchPainting();
    run("tap showPage\nframes 30\ntap startDrawRecord\nframes 3");
    const DrawProcess& process = *scene().find<DrawProcess>("buffer");
    EXPECT_TRUE(process.m_recordDrawProcess);
    run("tap stopDrawRecord\nframes 3");
    EXPECT_FALSE(process.m_recordDrawProcess);
    run("tap pasteClipboardImage\nframes 3");
    EXPECT_EQ(controller().statusText(), "clipboard image only supports Windows");
    for (const char* name : {"advancedWatercolorProcess", "canvasHeightMeshBatchRendering", "canvasHeightMeshStretch",
                             "clearDrawRecord", "saveDrawRecord", "loadBrushCloudList", "submitBrushCloud",
                             "loadFromPNG", "listDraw_pro", "paper_b", "paper_c", "paper_d", "paper_screen"})
        EXPECT_TRUE(std::ranges::any_of(scene().find<draw_ui>("m_ui")->m_list, [&](const Ref<SceneObject>& row) {
            return row->name() == std::string(name) + "_row";
        })) << name;
    pageTo("hide");
    run("tap hide\nframes 5");
    EXPECT_EQ(scene().find("m_ui"), nullptr);
}

/// Every button caption under the popup: shown, not its own command's name, and whole at a size that reads.
void expectReadableCaptions(const std::string& popup, const std::string& where) {
    SceneObject* panel = scene().find(popup);
    ASSERT_TRUE(panel) << where;
    int buttons = 0;
    for (ui_group* row : scene().all<ui_group>()) {
        const Text* caption = row->m_buttonText.get();
        if (!caption || !row->object().activeInHierarchy() || !caption->object().getInParents<draw_ui>() ||
            &caption->object().getInParents<draw_ui>()->object() != panel)
            continue;
        ++buttons;
        const std::string& id = row->m_button ? row->m_button->object().name() : row->m_id;
        EXPECT_FALSE(caption->text.empty()) << where << ": " << id;
        EXPECT_NE(caption->text, id) << where << ": a raw name";
        EXPECT_GE(caption->fontSize, PaintingShell::SmallestCaptionSize) << where << ": " << caption->text;
        const Vec2 room = caption->rectTransform().size(), needs = caption->preferredSize(room.x);
        EXPECT_TRUE(needs.x <= room.x + 1 && needs.y <= room.y + 1)
            << where << ": " << caption->text << " needs " << needs.x << "x" << needs.y << " of " << room.x << "x"
            << room.y;
    }
    EXPECT_GT(buttons, 0) << where;
}

TEST_F(Shell, TheInputTypeRowNamesTheAutomaticChoiceAndItsDeviceInBothLanguages) {
    const std::pair<Language, const char*> cases[] = {{Language::English, "Auto"},
                                                      {Language::SimplifiedChinese, "自动"}};
    for (const auto& [language, automatic] : cases) {
        launch({.language = language});
        run("frames 60\ntap sys\nframes 20\ntap sys_config\nframes 30");
        const auto caption = [] {
            const ui_group* row = scene().find<ui_group>("drawToolsType");
            return row && row->m_buttonText ? row->m_buttonText->text : std::string("no row");
        };
        EXPECT_THAT(caption(), testing::EndsWith(std::string(automatic) + "0"));  // the mouse
        EXPECT_THAT(caption(), testing::StartsWith(getString("Input Type", language)));
        // A pen touching the canvas is detected, and the label names it.
        run("tap close_Image_ui_system_show\nframes 5\npen 640 300 0.5\nframes 3\npen 660 310 0.5\nframes 3\npen "
            "away\nframes 40\ntap sys\nframes 20\ntap sys_config\nframes 30");
        EXPECT_THAT(caption(), testing::EndsWith(std::string(automatic) + "1"));
    }
}

TEST_F(Shell, ThePagePanelsCaptionsReadInBothLanguagesAndOnEveryPageOfAPhone) {
    Screen phone{1080, 2340, 440, Rect{0, 80, 1080, 2150}};
    for (Language language : {Language::English, Language::SimplifiedChinese}) {
        launch({.language = language});
        run("frames 60\ntap showPage\nframes 30");
        expectReadableCaptions("m_ui", "desktop");
        if (language == Language::SimplifiedChinese) {
            // Every caption and row title of the page reads in Chinese: no English word is left (a size's "x"
            // and the light's axis letter are no words).
            const SceneObject* page = scene().find("m_ui");
            int read = 0;
            for (int shownPage = 0; shownPage < 3; ++shownPage) {
                for (const Text* text : scene().all<Text>()) {
                    const draw_ui* holder = text->object().getInParents<draw_ui>();
                    if (!holder || &holder->object() != page || !text->object().activeInHierarchy()) continue;
                    ++read;
                    const std::string& shown = text->text;
                    if (shown == "Copy") continue;  // a fixed label that the Chinese table leaves as it is
                    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
                    for (size_t i = 0; i + 1 < shown.size(); ++i)
                        EXPECT_FALSE(letter(shown[i]) && letter(shown[i + 1])) << shown;
                }
                if (shownPage < 2) run("tap page_next:m_ui\nframes 10");
            }
            EXPECT_GT(read, 30);
        }
        run("tap close_m_ui\nframes 5\ntap sys\nframes 10\ntap listDraw\nframes 30");
        expectReadableCaptions("Image_ui_listDraw_button", "brushes");
        launch({.screen = phone, .platform = PlatformKind::Android, .language = language});
        run("frames 60\ntap showPage\nframes 30");
        for (int page = 0; page < 3; ++page) {
            expectReadableCaptions("m_ui", fmt::format("phone page {}", page + 1));
            if (page < 2) run("tap page_next:m_ui\nframes 10");
        }
    }
}

TEST_F(Shell, TheColumnOfToolsIsMadeAgainMarkedAndPressableWithTheWetnessPairOnlyUpright) {
    // The column below the opacity slider: made again by every refresh with the tools, and the wetness pair on an
    // upright screen when the canvas takes water; its buttons send their commands by mouse and by host samples.
    struct Case {
        Screen screen;
        PlatformKind platform;
        int canvasType;
        size_t count;
    };
    const Case cases[] = {{{1280, 720}, PlatformKind::Other, 2, 7},
                          {{1080, 2340, 440, Rect{0, 80, 1080, 2150}}, PlatformKind::Android, 2, 9},
                          {{1080, 2340, 440, Rect{0, 80, 1080, 2150}}, PlatformKind::Android, 1, 7}};
    for (const Case& c : cases) {
        launchPainting(c.screen, c.platform);
        SCOPED_TRACE(fmt::format("{}x{} canvas type {}", c.screen.width, c.screen.height, c.canvasType));
        controller().m_canvasType = c.canvasType;
        shell().relist_ui();
        run("frames 2");  // the buttons it made before are gone at the end of the frame
        ui_tools& strip = *scene().find<ui_tools>("ui_tools_ex_");
        std::vector<std::string> names;
        for (const Ref<SceneObject>& member : strip.m_list) names.push_back(member ? member->name() : "");
        ASSERT_EQ(names.size(), c.count);
        EXPECT_EQ(names[0], "back");
        EXPECT_EQ(names[6], "daub");
        if (c.count == 9) {
            EXPECT_EQ(names[8], "humidity_right");
        }
        EXPECT_EQ(strip.m_index, 4);  // "draw", the brush
        // Each button as it is shown: square, pressable, below the opacity slider, and large enough for a finger.
        const auto shown = [&](const std::string& name) {
            for (const Pressable& control : pressables())
                if (control.name == name && control.object && control.object->parent() == &strip.object())
                    return control.area;
            return Rect{};
        };
        const Rect eraser = shown("e");
        ASSERT_GT(eraser.width, 0);
        EXPECT_GE(eraser.width, c.platform == PlatformKind::Android ? 44 : 40);
        const ui_slider& opacity = *scene().find<ui_slider>("slider_a_");
        const float sliderBottom =
            float(screen().height) - gameYtoScreen(opacity.object().position().y - opacity.m_rect.height / 2);
        EXPECT_GT(shown("back").y, sliderBottom);
        // A mouse click on the eraser takes it up and marks it; a host press on the daub, the pick mode beats both.
        run(fmt::format("mouse {} {}\ndown\nup\nframes 20", int(eraser.center().x), int(eraser.center().y)));
        EXPECT_EQ(controller().brush().m_info.m_toolsType, int(Tool::Eraser));
        EXPECT_EQ(strip.m_index, 5);
        const Rect daub = shown("daub");
        run("frames 60");  // a host press is a command at once: the last one's debounce runs down first
        for (int what : {1, 5})
            run(R"(host addPoint {{"what":{},"x":{},"y":{},"p":0.5}}
frames 3)",
                what, int(daub.center().x), int(daub.center().y));
        run("frames 20");
        EXPECT_EQ(controller().brush().m_info.m_toolsType, int(Tool::Daub));
        EXPECT_EQ(strip.m_index, 6);
        controller().m_act = 1;
        shell().relist_ui();
        EXPECT_EQ(strip.m_index, 3);  // a pick mode wins over the tool
        controller().m_act = 0;
    }
}

TEST_F(Shell, AToolOrALayerChosenAgainOpensItsListOrItsSettings) {
    launchPainting();
    run("command add_layer\nframes 5");
    controller().layerStack().selectLayer(1);
    run("command _layer:0\nframes 5");
    ASSERT_EQ(controller().layerStack().layer_id, 0);
    EXPECT_FALSE(scene().find("Image_ui_layer_show"));
    run("command _layer:0\nframes 5");  // the marked layer again: its settings
    EXPECT_TRUE(scene().find("Image_ui_layer_show"));
    EXPECT_EQ(controller().layerStack().layer_id, 0);

    const int listed = timesLogged("onShowDraw");
    run("command draw_temp\nframes 5\ncommand draw_temp\nframes 5");
    EXPECT_EQ(timesLogged("onShowDraw"), listed);  // the paint tool without its preset opens no list
    run("command draw\nframes 5\ncommand draw\nframes 5");
    EXPECT_EQ(timesLogged("onShowDraw"), listed + 1);
}

TEST_F(Shell, TheDispatcherKnowsTheVocabulary) {
    launchPainting();
    // Every command of the vocabulary, whichever subsystem registers it.
    const char* const vocabulary[] = {"advancedWatercolorProcess",
                                      "advancedWatercolorProcess_on",
                                      "advancedWatercolorProcess_off",
                                      "canvasHeightMeshBatchRendering",
                                      "canvasHeightMeshBatchRendering_on",
                                      "canvasHeightMeshBatchRendering_off",
                                      "canvasHeightMeshStretch",
                                      "canvasHeightMeshStretch_on",
                                      "canvasHeightMeshStretch_off",
                                      "canvasHeightMeshStretchScale:2",
                                      "CANVASHEIGHTMESHSTRETCHMAX:3",
                                      "shortcut_config",
                                      "hotkey_config",
                                      "drawToolsType",
                                      "drop",
                                      "cancel",
                                      "lib",
                                      "drop5",
                                      "loadBrushCloudList",
                                      "submitBrushCloud",
                                      "startDrawRecord",
                                      "stopDrawRecord",
                                      "clearDrawRecord",
                                      "saveDrawRecord",
                                      "pasteClipboardImage",
                                      "layer_move_down",
                                      "move_layer_down",
                                      "layer_down",
                                      "down_layer",
                                      "layer_move_up",
                                      "move_layer_up",
                                      "layer_up",
                                      "up_layer",
                                      "color",
                                      "tools",
                                      "blendType",
                                      "render",
                                      "m_shapePressureType",
                                      "m_grainPressureType",
                                      "m_paintPressureType",
                                      "shape",
                                      "grain",
                                      "type",
                                      "blend",
                                      "colorShow",
                                      "colors_button",
                                      "light_button",
                                      "light_button_y",
                                      "size_button",
                                      "save",
                                      "save_as",
                                      "grainType",
                                      "saveDraw",
                                      "saveDraw1",
                                      "listDraw_pro",
                                      "listDraw",
                                      "sys",
                                      "sys_config",
                                      "layer_config",
                                      "draw",
                                      "draw_temp",
                                      "daub",
                                      "e",
                                      "light_ui",
                                      "load",
                                      "paperMat_button",
                                      "autoLight_button",
                                      "shape_button",
                                      "show_image",
                                      "grain_button",
                                      "paint_button",
                                      "shape_button_info",
                                      "grain_button_info",
                                      "paint_button_info",
                                      "blendType_info",
                                      "resetColor_button",
                                      "showDraw",
                                      "clear_button",
                                      "exit_button",
                                      "next",
                                      "back",
                                      "updateLayer",
                                      "engine",
                                      "picker",
                                      "picker_image",
                                      "paper_a",
                                      "paper_b",
                                      "paper_c",
                                      "paper_d",
                                      "paper_screen",
                                      "hide",
                                      "add_layer",
                                      "humidity_left",
                                      "humidity_right",
                                      "saveSystemInfo",
                                      "paintButton",
                                      "layer_button",
                                      "_layer:2",
                                      "clear_layer",
                                      "drop_layer",
                                      "reset",
                                      "newCanvas",
                                      "_paintType",
                                      "showScene",
                                      "drawType",
                                      "loadFromPNG",
                                      "web",
                                      "workPath",
                                      "drop_config",
                                      "saveWorkPath",
                                      "saveToPNG"};
    CommandTable& table = controller().commands();
    for (const char* name : vocabulary) {
        const bool known =
            table.find(CommandTable::Group::Always, name) || table.find(CommandTable::Group::Debounced, name);
        EXPECT_TRUE(known) << name;
    }
    for (const char* name :
         {"startDrawRecord", "stopDrawRecord", "clearDrawRecord", "saveDrawRecord", "loadBrushCloudList"})
        EXPECT_TRUE(table.find(CommandTable::Group::Always, name)) << name;
    // A list request asked for again while one runs says so in the log, as the key does.
    BrushCloud& cloud = *scene().find<BrushCloud>("buffer");
    cloud.m_brushCloudListLoading = true;
    run("command loadBrushCloudList");
    cloud.m_brushCloudListLoading = false;
    EXPECT_EQ(timesLogged("Cloud brush list request is already running."), 1);
}

TEST_F(Shell, TheStatusLineClearsTwoHundredStepsAfterItsLastText) {
    launchPainting();
    const auto shown = [] {
        const Text* line = scene().find("status")->getInChildren<Text>();
        return line->text;
    };
    controller().showText("first");
    run("seconds 2");  // 100 physics steps
    controller().showText("second");
    run("seconds 2.2");
    EXPECT_EQ(shown(), "second");  // the first one's countdown ended when it was replaced
    run("seconds 2");
    EXPECT_EQ(shown(), "");
}

TEST_F(Shell, ANoteSlidesInStaysAndGoes) {
    launchPainting();
    shell().showNote("Saved");
    run("frames 30");
    const SceneObject* note = scene().find("textNote_show");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->parent()->name(), "Canvas_item");
    EXPECT_GE(note->get<RectTransform>()->anchoredPosition().y, 50);  // up towards 55
    EXPECT_LE(note->get<RectTransform>()->anchoredPosition().y, 55);
    EXPECT_EQ(controller().statusText(), "Saved");
    run("seconds 6");
    EXPECT_EQ(scene().find("textNote_show"), nullptr);
    // Only a plain status line clears itself.
    EXPECT_EQ(scene().find("status")->getInChildren<Text>()->text, "Saved");
}

TEST_F(Shell, TheDebounceDropsACommandSoonAfterAnotherUnlessItIsExempt) {
    launchPainting();
    bufferTemp& buffer = controller();
    buffer.m_button_t = 0;
    buffer.onButton("light_ui");
    EXPECT_EQ(buffer.m_button_t, 30);
    buffer.onButton("listDraw");  // exempt: it opens at once
    EXPECT_NE(scene().find("Image_ui_listDraw_button"), nullptr);
    buffer.onButton("light_ui");  // dropped: the light popup stays open
    EXPECT_NE(scene().find("ui_light_view"), nullptr);
    buffer.m_button_t = 1;
    buffer.onButton("light_ui");
    EXPECT_EQ(scene().find("ui_light_view"), nullptr);
    // "color" passes the same way but writes no log line; a word outside the vocabulary is logged and does nothing.
    buffer.m_button_t = 0;
    buffer.onButton("color");
    EXPECT_EQ(timesLogged("onButton: color"), 0);
    buffer.m_button_t = 0;
    buffer.onButton("no such command");
    EXPECT_EQ(buffer.m_button_t, 30);
    EXPECT_EQ(timesLogged("onButton: no such command"), 1);
}

TEST_F(Shell, RecordingCommandsPassWhileTheDebounceHolds) {
    launchPainting();
    run("tap showPage\nframes 3");  // the tap leaves the debounce counter high
    controller().m_button_t = 30;
    controller().onButton("startDrawRecord");
    EXPECT_TRUE(scene().find<DrawProcess>("buffer")->m_recordDrawProcess);
    EXPECT_EQ(controller().m_button_t, 30);
}

TEST_F(Shell, TheInterfaceIsFirstRefreshedTwoFramesAfterTheCanvasIsSetUp) {
    // Until then a refresh is only noted: the strip below the opacity slider is still empty.
    struct Watch : Component {
        std::vector<std::pair<bool, bool>> frames;  // the canvas set up, the strip filled, at the end of each frame
        void onGui() override {
            const bufferTemp* painting = scene().find<bufferTemp>("buffer");
            const ui_tools* strip = scene().find<ui_tools>("ui_tools_ex_");
            frames.emplace_back(painting && painting->ready(), strip && !strip->m_list.empty());
        }
    };
    Watch* watch = nullptr;
    launch({.buildScene = [&] {
        buildPaintingScene();
        watch = &scene().create("watch").add<Watch>();
    }});
    const auto first = [&](auto seen) { return std::ranges::find_if(watch->frames, seen) - watch->frames.begin(); };
    const auto setUp = first([](auto f) { return f.first; }), refreshed = first([](auto f) { return f.second; });
    ASSERT_LT(refreshed, std::ssize(watch->frames));
    EXPECT_EQ(refreshed - setUp, 2);
}

TEST_F(Shell, ALayoutFollowsAScreenChangeOnceItHasHeldForTwoFrames) {
    launchPainting();
    EXPECT_FLOAT_EQ(shell().m_ui_width_screen, 39.6f);  // 0.055 of the shorter side
    run("resize 1600 900");
    EXPECT_FLOAT_EQ(shell().m_ui_width_screen, 39.6f);
    run("frames 3");
    EXPECT_FLOAT_EQ(shell().m_ui_width_screen, 49.5f);
    EXPECT_TRUE(shell().isBusy());  // the refresh repeats itself a little later
    run("settle");
    EXPECT_FALSE(shell().isBusy());
}

TEST_F(Shell, TheCanvasIsBuiltAgainToSpanTheScreenOnceANewShapeHasHeld) {
    launchPainting();
    const auto shownAcross = [this] {
        float left = 1e9f, right = -1e9f;
        for (SceneObject* tile : controller().m_target->children()) {
            const MeshRenderer* shown = tile->get<MeshRenderer>();
            if (tile->name() != "mapShow" || !shown || !shown->mesh()) continue;
            const Bounds& b = shown->mesh()->bounds();
            for (const float x : {b.min.x, b.max.x}) {
                const float at = gameXtoScreen((tile->localToWorld() * Vec4(x, 0, 0, 1)).x);
                left = std::min(left, at);
                right = std::max(right, at);
            }
        }
        return std::pair{left, right};
    };
    run("resize 720 1000\nframes 3");
    const auto [left, right] = shownAcross();
    EXPECT_NEAR(left, 0, 1);
    EXPECT_NEAR(right, 720, 1);
}

TEST_F(Shell, ATapOnALightAngleRowOffItsSliderStepsTheAngle) {
    launchPainting();
    SysInfo& settings = controller().m_sysInfo;
    settings.light_x = 10;
    settings.light_y = 60;
    run("command light_ui\nsettle");
    const auto sliderOf = [](const std::string& row) -> std::optional<Rect> {
        for (const Pressable& control : pressables())
            if (control.object->parent() && control.object->parent()->name() == row) return control.area;
        return std::nullopt;
    };
    for (const char* row : {"row_light_button", "row_light_button_y"}) {
        const std::optional<Rect> slider = sliderOf(row);
        ASSERT_TRUE(slider) << row;
        // Over the row's label, above its slider.
        run("mouse {} {}\ndown\nup\nsettle", int(slider->x + slider->width / 2), int(slider->y - 12));
    }
    EXPECT_EQ(settings.light_x, 11);
    EXPECT_EQ(settings.light_y, -30);  // past 60 it comes round
    const std::optional<Rect> slider = sliderOf("row_light_button");
    run("mouse {} {}\ndown\nup\nseconds 1\nsettle", int(slider->x + 2), int(slider->y + slider->height / 2));
    EXPECT_LT(settings.light_x, -10);  // on the slider itself the row takes the slider's value, and no step
}

TEST_F(Shell, EveryToolButtonKeepsItsSizeInEitherBarAfterADragAndATap) {
    // The thirteen tool buttons and the page panel's, in a bar or docked at the right edge: all one size, on a
    // landscape and on a portrait screen, and still after a drag of a bar's slider and a tap on a button.
    const char* const buttons[] = {"showScene",     "draw",   "daub",         "e",        "back", "next",
                                   "sys",           "picker", "picker_image", "drawType", "lib",  "humidity_left",
                                   "humidity_right"};
    const auto sides = [&] {
        std::map<std::string, Vec2> found;
        // The tool buttons themselves, not their namesakes in the column of tools at the left.
        for (const Pressable& control : pressables())
            if (control.object && control.object->get<ui_pos>()) found[control.name] = control.area.size();
        return found;
    };
    const std::pair<Screen, PlatformKind> cases[] = {
        {{1280, 720}, PlatformKind::Other}, {{1080, 2340, 440, Rect{0, 80, 1080, 2150}}, PlatformKind::Android}};
    for (const auto& [size, platform] : cases) {
        launchPainting(size, platform);
        SCOPED_TRACE(fmt::format("{}x{}", size.width, size.height));
        const float expected = shell().metrics().portrait ? 160 : 60;  // a cell and a half, a little more
        const auto expectAll = [&](const std::string& when) {
            const std::map<std::string, Vec2> shown = sides();
            for (const char* name : buttons) {
                const auto found = shown.find(name);
                ASSERT_NE(found, shown.end()) << name << " " << when;
                EXPECT_NEAR(found->second.x, found->second.y, 1) << name << " " << when;
                EXPECT_NEAR(found->second.x, shown.at("draw").x, 1) << name << " " << when;
                EXPECT_GE(found->second.x, expected) << name << " " << when;
            }
        };
        expectAll("at start");
        run(dragSlider("slider_houdu", 0.3f, 0.7f));
        run("frames 40");
        expectAll("after a drag");
        run("tap draw\nframes 40");
        expectAll("after a tap");
    }
}

TEST_F(Shell, ThePhoneLayoutKeepsEveryControlInsideTheSafeArea) {
    Screen phone;
    phone.width = 1080;
    phone.height = 2340;
    phone.dpi = 440;
    phone.reportedSafeArea = Rect{0, 80, 1080, 2150};
    launchPainting(phone, PlatformKind::Android);
    EXPECT_EQ(shell().m_screenType, 1);
    const std::string shown = run("objects");
    std::istringstream lines(shown);
    std::string name;
    float x, y, w, h;
    while (lines >> name >> x >> y >> w >> h) {
        EXPECT_GE(x, -1) << name;
        EXPECT_LE(x + w, 1081) << name;
        EXPECT_GE(y, 2340 - 80 - 2150 - 1) << name;  // below the notch
        EXPECT_LE(y + h, 2340 - 80 + 1) << name;
    }
    // Turning the phone lays the interface out again, landscape: "sys", "lib" and the size slider move from the end
    // of the second bar to the end of the main one, and back again.
    const std::vector<std::string> portraitTools{"draw", "e", "daub", "drawType", "humidity_left", "humidity_right"};
    EXPECT_EQ(findPanel("ui_tools")->m_itemList, portraitTools);
    EXPECT_EQ(findPanel("ui_tools_ex")->m_itemList,
              (std::vector<std::string>{"slider_size", "sys", "lib", "showScene", "slider_houdu"}));
    run("resize 2340 1080\nframes 30");
    EXPECT_EQ(shell().m_screenType, 0);
    std::vector<std::string> landscapeTools = portraitTools;
    landscapeTools.insert(landscapeTools.end(), {"sys", "lib", "slider_size"});
    EXPECT_EQ(findPanel("ui_tools")->m_itemList, landscapeTools);
    EXPECT_EQ(findPanel("ui_tools_ex")->m_itemList, (std::vector<std::string>{"showScene", "slider_houdu"}));
    run("resize 1080 2340\nframes 30");
    EXPECT_EQ(findPanel("ui_tools")->m_itemList, portraitTools);
    EXPECT_EQ(findPanel("ui_tools_ex")->m_itemList,
              (std::vector<std::string>{"showScene", "slider_houdu", "slider_size", "sys", "lib"}));
}

/// The controls a press can reach now (none covered), as they are shown: pixels from the top left.
std::vector<Pressable> reachable() {
    std::vector<Pressable> found = pressables();
    std::erase_if(found, [](const Pressable& control) { return obstacleTo(control).has_value(); });
    return found;
}

/// Fails for two reachable controls, neither a part of the other, whose areas share more than a pixel each way, and
/// for any that reaches outside the safe area (given from the top left).
void expectApartInside(const std::vector<Pressable>& controls, Rect safe, const std::string& where) {
    const auto within = [](const SceneObject* inner, const SceneObject* outer) {
        for (; inner; inner = inner->parent())
            if (inner == outer) return true;
        return false;
    };
    for (size_t i = 0; i < controls.size(); ++i) {
        const Rect& a = controls[i].area;
        EXPECT_TRUE(a.x >= safe.x - 1 && a.y >= safe.y - 1 && a.xMax() <= safe.xMax() + 1 &&
                    a.yMax() <= safe.yMax() + 1)
            << where << ": " << controls[i].name << " leaves the safe area";
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const Rect& b = controls[j].area;
            if (within(controls[i].object, controls[j].object) || within(controls[j].object, controls[i].object))
                continue;
            const float across = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
            const float down = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
            EXPECT_FALSE(across > 1 && down > 1)
                << where << ": " << controls[i].name << " overlaps " << controls[j].name;
        }
    }
}

TEST_F(Shell, AtEachScreenOfTheLookTheControlsAndTheGallerysStandApartInsideTheSafeArea) {
    struct Case {
        const char* name;
        Screen screen;
        PlatformKind platform;
        /// The colour panel has no room but over the brush card: in the middle of a portrait screen, or beside the
        /// swatch on a landscape screen too short for it below.
        bool overBrushCard = false;
    };
    const Case cases[] = {
        {"desktop", {1280, 720, 96, {}}, PlatformKind::Other},
        {"wide", {1920, 1080, 110, {}}, PlatformKind::Other},
        {"phone", {1080, 2340, 440, Rect{0, 80, 1080, 2150}}, PlatformKind::Android, true},  // a notch at the top
        {"phone on its side", {2340, 1080, 440, Rect{110, 0, 2150, 1080}}, PlatformKind::Android, true},
        {"tablet", {2560, 1600, 264, {}}, PlatformKind::Android},
    };
    for (const Case& c : cases) {
        launchPainting(c.screen, c.platform);
        const Rect bottomUp = c.screen.safeArea();
        const Rect safe{bottomUp.x, float(c.screen.height) - bottomUp.yMax(), bottomUp.width, bottomUp.height};
        const std::vector<Pressable> before = reachable();
        expectApartInside(before, safe, c.name);
        // The colour panel opens clear of the slider column, the bars and the controls along the top: it covers
        // none, but for the brush card where that leaves it no room.
        run("tap color\nframes 10");
        const std::vector<Pressable> withColours = reachable();
        expectApartInside(withColours, safe, std::string(c.name) + " colour");
        for (const Pressable& control : before) {
            if (c.overBrushCard && control.name == "data:draw0") continue;
            EXPECT_TRUE(std::ranges::any_of(withColours, [&](const Pressable& p) { return p.name == control.name; }))
                << c.name << ": the colour panel covers " << control.name;
        }
        run("tap color\nframes 10");
        // Open, the gallery is all that can be pressed: its close button in a corner, clear of its rows.
        run("stroke 300 300 700 400 20\ncommand save\nsettle\ntap lib\nsettle\nframes 3");
        const std::vector<Pressable> gallery = reachable();
        const auto named = [&](std::string_view name) {
            return std::ranges::count_if(gallery, [&](const Pressable& p) { return p.name == name; });
        };
        EXPECT_EQ(named("lib_close"), 1) << c.name;
        EXPECT_EQ(named("color") + named("lib") + named("showScene_"), 0) << c.name;
        EXPECT_GE(gallery.size(), 3u) << c.name;  // the close button, the painting's row and its bin
        expectApartInside(gallery, safe, std::string(c.name) + " gallery");
        run("tap lib_close\nsettle");
        EXPECT_FALSE(scene().find("showLib")) << c.name;
    }
}

TEST_F(Shell, TheControlsStandApartOnAPhoneOnItsSideAndAtBothEndsOfTheToolScale) {
    // Large tool buttons and a short landscape screen crowd the bars: neighbouring buttons and the layer card beside
    // the right bar must still stand apart.
    struct Case {
        const char* name;
        Screen screen;
        PlatformKind platform;
        float toolScale;
    };
    const Case cases[] = {
        {"phone on its side", {2340, 1080, 440, Rect{80, 0, 2150, 1080}}, PlatformKind::Android, 1.5f},
        {"phone on its side, tool scale 2.5", {2340, 1080, 440, Rect{80, 0, 2150, 1080}}, PlatformKind::Android, 2.5f},
        {"desktop, tool scale 2.5", {1280, 720, 96, {}}, PlatformKind::Other, 2.5f},
        {"tablet, tool scale 2.5", {2560, 1600, 264, {}}, PlatformKind::Android, 2.5f},
        {"desktop, tool scale 0.5", {1280, 720, 96, {}}, PlatformKind::Other, 0.5f},
    };
    for (const Case& c : cases) {
        launchPainting(c.screen, c.platform);
        controller().m_sysInfo.tools_scale = c.toolScale;
        shell().on_ui_scale();
        run("frames 40\nsettle");
        const Rect bottomUp = c.screen.safeArea();
        const Rect safe{bottomUp.x, float(c.screen.height) - bottomUp.yMax(), bottomUp.width, bottomUp.height};
        expectApartInside(reachable(), safe, c.name);
    }
}

TEST_F(Shell, ALabelOfTheTablesIsShownInTheSystemsLanguage) {
    launch({.language = Language::SimplifiedChinese});
    SceneObject& label = scene().create("label");
    label.add<Text>().text = "Save";
    label.add<config_text>();
    run("frames 2");
    EXPECT_EQ(label.get<Text>()->text, getString("Save", Language::SimplifiedChinese));
    EXPECT_NE(label.get<Text>()->text, "Save");
}

TEST_F(Shell, TheSwatchGridTakesTheInterfaceScaleAndItsSwatchesFitTheColourPanel) {
    struct Case {
        const char* name;
        Screen screen;
        PlatformKind platform;
        float interfaceScale;  // the screen's width over 700 upright, over 1080 otherwise
        bool phone;
    };
    const Case cases[] = {
        {"desktop", {1280, 720, 96, {}}, PlatformKind::Other, 1280 / 1080.f, false},
        {"wide", {1920, 1080, 110, {}}, PlatformKind::Other, 1920 / 1080.f, false},
        {"phone", {1080, 2340, 440, Rect{0, 110, 1080, 2150}}, PlatformKind::Android, 1080 / 700.f, true},
        {"phone on its side", {2340, 1080, 440, Rect{110, 0, 2150, 1080}}, PlatformKind::Android, 2340 / 1080.f, true},
    };
    for (const Case& c : cases) {
        launchPainting(c.screen, c.platform);
        run("color 200 60 40\ntap color\nframes 10");
        const Rect panel = shownOnScreen(*scene().find("color_button"));
        const auto inside = [&](const Rect& r) {
            return r.x >= panel.x - 0.5f && r.xMax() <= panel.xMax() + 0.5f && r.y >= panel.y - 0.5f &&
                   r.yMax() <= panel.yMax() + 0.5f;
        };
        const auto apart = [](const Rect& a, const Rect& b) {
            return std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x) < 0.5f ||
                   std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y) < 0.5f;
        };
        // The other parts of the panel, which the swatches must leave clear.
        std::vector<Rect> neighbours;
        for (const char* name : {"plane", "index", "colors_button", "colorShow"})
            neighbours.push_back(shownOnScreen(*scene().find(name)));
        const auto expectSwatchesFit = [&](const std::string& where) {
            const SceneObject* grid = scene().find("colors");
            ASSERT_TRUE(grid) << where;
            EXPECT_NEAR(grid->localScale().x, c.interfaceScale, 1e-4f) << where;
            EXPECT_NEAR(grid->localScale().y, c.interfaceScale, 1e-4f) << where;
            for (int i = 0; i < 18; ++i) {
                const Rect swatch = shownOnScreen(*scene().find(fmt::format("swatch:{}", i)));
                EXPECT_TRUE(inside(swatch)) << where << " swatch " << i;
                for (const Rect& other : neighbours) EXPECT_TRUE(apart(swatch, other)) << where << " swatch " << i;
                if (c.phone) {
                    EXPECT_GE(std::min(swatch.width, swatch.height), 44) << where << " swatch " << i;
                }
            }
        };
        EXPECT_NEAR(controller().ui_scale, c.interfaceScale, 1e-4f) << c.name;
        expectSwatchesFit(c.name);
        // Opened for the first time, the hue strip's notch already stands at the brush colour's hue.
        const Rect strip = shownOnScreen(*scene().find("index"));
        const float hue = scene().find<ui_plane>("plane")->_h;
        EXPECT_NEAR(shownOnScreen(*scene().find("index")->findChild("tag")).center().y, strip.y + hue * strip.height, 2)
            << c.name;
        // The RGB channels that take the grid's place fit the panel too, and the grid comes back as it was.
        run("tap colors_button\nframes 5");
        for (const char* row : {"rgb_r", "rgb_g", "rgb_b"}) {
            const SceneObject* shown = scene().find(row);
            ASSERT_TRUE(shown) << c.name;
            for (const SceneObject* part : shown->children()) {
                if (part->get<Graphic>()) {
                    EXPECT_TRUE(inside(shownOnScreen(*part))) << c.name << " " << part->name();
                }
            }
        }
        run("tap colors_button\nframes 5");
        expectSwatchesFit(std::string(c.name) + " again");
    }
}

}  // namespace
}  // namespace vt
