// The widget test scene driven as the user drives it: by pointing, pressing and releasing.
#include "platform/core/files.h"
#include "platform/ui/controls.h"
#include "widgets/close_ui.h"
#include "widgets/ui_menu.h"
#include "widgets/ui_slider.h"
#include "widgets/widget_fixture.h"

namespace vt {
namespace {

using WidgetScene = WidgetTest;

TEST_F(WidgetScene, ATapOnAToolSendsItsNameAndTheHighlightFollowsTheActiveTool) {
    launchWidgets();
    run(tapObject("daub"));
    EXPECT_THAT(host().commands, testing::ElementsAre("daub"));
    EXPECT_EQ(host().tool, int(Tool::Daub));
    // The highlight gets five frames to reach the tool before it is compared. The x and y must
    // then match exactly, since comparing two Vec2 allows no tolerance.
    run("frames 5");
    const Vec3 mark = scene().find("tag1")->position(), daub = scene().find("daub")->position();
    EXPECT_EQ(Vec2(mark), Vec2(daub));
    EXPECT_GT(mark.z, daub.z);  // just behind it

    // A press held past the tap limit is no tap.
    run(fmt::format("mouse {}\ndown\nseconds 0.6\nup\nframes 2", at(scene().find("e")->position())));
    // The count is still the one command from the tap on "daub"; the list is not cleared between
    // the two presses.
    EXPECT_EQ(host().commands.size(), 1u);
}

TEST_F(WidgetScene, TheDriverReachesEveryKindOfControlByTap) {
    launchWidgets();
    const std::string shown = run("objects");
    // The space added to each name marks where the name ends in the listing, so "paint_10" would
    // not pass for "paint_1".
    for (const char* name : {"draw", "daub", "settings", "gallery", "strip_picker", "paint_1", "slider_size"})
        EXPECT_THAT(shown, testing::HasSubstr(std::string(name) + " ")) << name;
    run("tap strip_picker\nframes 2");
    EXPECT_EQ(host().act, 1);
    // Looked up as a child of the strip, because "tag1" is also the name of the tool highlight and
    // a search of the whole scene could return that one.
    const SceneObject* mark = scene().find("ui_tools_ex_")->findChild("tag1");
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->activeSelf());  // the strip marks the picker
    run("tap paint_1\nframes 3\ntap paint_4");
    EXPECT_EQ(host().status, "Paint: Water Color");
}

TEST_F(WidgetScene, DraggingTheSizeSliderShowsTheSize) {
    launchWidgets();
    const ui_slider& slider = *scene().find<ui_slider>("slider_size");
    const Vec3 middle = slider.object().position();
    // The drag runs from 5 % to 95 % of the width, so both ends stay on the slider: with a width
    // of 2 around x = 0 it goes from -0.9 to 0.9.
    const float left = middle.x - slider.m_rect.width * 0.45f, right = middle.x + slider.m_rect.width * 0.45f;
    run(fmt::format("mouse {}\ndown\nmouse {}\nframes 5\nup\nframes 2", at({left, middle.y, 0}),
                    at({right, middle.y, 0})));
    EXPECT_GT(slider.value(), 0.9f);
    EXPECT_THAT(host().status, testing::StartsWith("Size: "));
    // The size is a curve of the value, cut down to a whole number: a value of 0.95 gives 300 *
    // 0.9165 = 274.9, so 274, and a value of 1 gives 300.
    EXPECT_EQ(host().brush.size, int(300 * std::pow(slider.value(), 1.7f)));
}

TEST_F(WidgetScene, ThePaintListOpensOnATapAndARowChoosesAndClosesIt) {
    launchWidgets();
    ui_menu& menu = *scene().find<ui_menu>("menu");
    ASSERT_TRUE(menu.m_note_button);
    run(tapUi(menu.m_note_button->name()));
    EXPECT_EQ(menu.itemType, int(PanelState::Open));
    // tapUi reads the row's rectangle before the driver runs the tap, so the opened list needs its
    // frames first.
    run("frames 3");
    run(tapUi("paint_3"));
    EXPECT_EQ(menu.itemType, int(PanelState::Collapsed));
    EXPECT_EQ(menu.m_index, 3);
    EXPECT_EQ(host().status, "Paint: Metal");
}

TEST_F(WidgetScene, TheSettingsPopupOpensOnceAndAPressOnItsBackdropClosesItEvenWhileItGuards) {
    launchWidgets();
    run(tapObject("settings"));
    ASSERT_NE(scene().find("settings_panel"), nullptr);
    const close_ui* guard = scene().all<close_ui>().empty() ? nullptr : scene().all<close_ui>().front();
    ASSERT_TRUE(guard);
    EXPECT_GT(guard->time, 0);   // the guard still runs: only a release would be refused
    run(tapObject("settings"));  // the second tap lands on the backdrop
    EXPECT_EQ(scene().find("settings_panel"), nullptr);
    run(tapObject("settings"));
    EXPECT_NE(scene().find("settings_panel"), nullptr);
    // The point is given in pixels from the top left, so this presses the backdrop near the
    // screen's corner, away from the settings button.
    run("frames 30\nmouse 5 5\ndown\nup\nframes 2");
    EXPECT_EQ(scene().find("settings_panel"), nullptr);
}

TEST_F(WidgetScene, AnInformationMenuHangsItsRowsFromItsTopAndItsFooterAlongItsBottom) {
    launchWidgets();
    SceneObject& object = scene().create("info_menu");
    ui_menu& menu = object.add<ui_menu>();
    menu.categroy = Category::Info;
    run("frames 1");  // its start
    // Set after the frame that runs the menu's start, so these values replace whatever the start
    // left there.
    menu.edit_t = 0;
    object.setPosition({-1, 0.5f, 0.35f});
    menu.m_rect = {0, 0, 4, 6};
    for (const char* name : {"row0", "row1"}) {
        SceneObject& row = *scene().instantiate("slider_ui");
        row.setName(name);
        menu.m_list.emplace_back(&row);
    }
    SceneObject& footer = scene().create("footer");
    rectOn(footer, {200, 40});
    menu.m_bottom_ui = &footer;
    run("frames 1");
    menu.relist();

    // The panel is 6 high and centred on y = 0.5, so its top is at 3.5 and its bottom at -2.5.
    const float c = menu.ui_width, top = 0.5f + 3;
    for (int i = 0; i < 2; ++i) {
        const ui_slider& row = *menu.m_list[i]->get<ui_slider>();
        const Vec3 at = row.object().position();
        EXPECT_NEAR(row.m_rect.width, 0.9f * 4, 1e-5);
        // Takes the pivot out of the position to get the row's centre. A row 3.6 wide with its
        // pivot at the left edge would stand at x = -2.8, and -2.8 + 1.8 = -1.
        EXPECT_NEAR(at.x - row.m_rect.width * (row.m_pivot.x - 0.5f), -1, 1e-4) << i;  // centred across
        // Compares upper edges: the first row starts 0.7 of a cell below the top and each next one
        // 1.2 cells lower. With a cell of 1 that is 2.8, then 1.6.
        EXPECT_NEAR(at.y + row.m_rect.height * (1 - row.m_pivot.y), top - 0.7f * c - 1.2f * c * float(i), 1e-4) << i;
        EXPECT_LT(at.z, 0.35f);
    }

    // The footer: 85 % of the panel's width, its bottom edge a tenth of a cell above the panel's.
    const float k = scene().find<UiCanvas>("Canvas")->scaleFactor();
    const Rect shown = footer.get<RectTransform>()->canvasRect();
    // World units to pixels: if the screen showed 10 units across 1000 pixels, the panel would be
    // 400 wide and the footer 340.
    const float panelWidth = 4 / getScreenWidthInGame() * float(screen().width);
    EXPECT_NEAR(shown.width * k, 0.85f * panelWidth, 0.5f);
    EXPECT_NEAR(shown.y * k, gameYtoScreen(0.5f - 3) + 0.1f * menu.ui_width_screen, 0.5f);
}

}  // namespace
}  // namespace vt

namespace vt {
namespace {

// Calls the handler directly, without the driver, so y is passed as gameYtoScreen gives it, not
// flipped to count from the top as the driver's lines need.
TEST_F(WidgetScene, TheMenusSecondHandlerCancelsAnArmedDiscardAndTakesAPressFarBelowForNoTap) {
    launchBare();
    ui_menu& menu = scene().create("m").add<ui_menu>();
    run("frames 1");
    menu.m_rect = {0, 0, 2, 1};
    const int x = int(gameXtoScreen(0));
    menu.m_type = 2;
    menu.onMouse1(x, int(gameYtoScreen(0)), int(UiEvent::Press), 0);
    EXPECT_EQ(menu.m_type, 0);
    // The press that cancels is used up by it: no tap count starts.
    EXPECT_EQ(menu.mouse_t, 0);
    menu.onMouse1(x, int(gameYtoScreen(-1.5f)), int(UiEvent::Press), 0);
    // The count starts beyond the tap limit, so the release that follows cannot pass for a tap,
    // however soon it comes.
    EXPECT_GT(menu.mouse_t, TapTicks);
    menu.onMouse1(x, int(gameYtoScreen(-1.5f)), int(UiEvent::Release), 0);
    EXPECT_EQ(menu.mouse_t, 0);
    EXPECT_EQ(menu.pos_type, 1);
    menu.onMouse1(x, int(gameYtoScreen(0)), int(UiEvent::Press), 0);
    // An ordinary press counts from 1, which also shows that the far press left nothing behind.
    EXPECT_EQ(menu.mouse_t, 1);
}

TEST_F(WidgetScene, AListDeletesOnlyTheFilesItLists) {
    launchBare();
    ui_menu& gallery = scene().create("showLib").add<ui_menu>();
    run("frames 1");
    const std::string folder = environment().persistentFolder;
    for (const char* name : {"image0.img", "image1.img", "other.img", "draw3.json", "draw3.png"})
        files::write(folder + "/" + name, Bytes{1});
    // "draw3.png" is left out on purpose: it must go together with its listed "draw3.json". The
    // two lists run in parallel, so each item gets an image entry, here null.
    for (const char* name : {"image0.img", "image1.img", "draw3.json"}) {
        gallery.itemList.push_back(std::make_shared<menuClass>(menuClass{.id = folder + "/" + name}));
        gallery.imageList.push_back(nullptr);
    }

    gallery.m_str = folder + "/other.img";  // not listed: the word deletes nothing
    gallery.onButton("clear");
    EXPECT_TRUE(files::exists(folder + "/other.img"));
    gallery.m_str = folder + "/draw3.json";
    gallery.onButton("clear");
    EXPECT_FALSE(files::exists(folder + "/draw3.json"));
    EXPECT_FALSE(files::exists(folder + "/draw3.png"));

    EXPECT_EQ(gallery.removeItem(1), 1);
    EXPECT_FALSE(files::exists(folder + "/image1.img"));
    EXPECT_TRUE(files::exists(folder + "/image0.img"));
    // Two remain of three: "clear" deleted the files of "draw3.json" but left its entry in the
    // list, and removeItem took out "image1.img".
    ASSERT_EQ(gallery.itemList.size(), 2u);
    EXPECT_EQ(gallery.imageList.size(), 2u);
    EXPECT_EQ(gallery.edit_t, 500);
    // The result is 1 here as well, so it does not tell whether an item was removed; the list's
    // size does.
    EXPECT_EQ(gallery.removeItem(7), 1);  // out of range: nothing happens
    EXPECT_EQ(gallery.itemList.size(), 2u);
}

}  // namespace
}  // namespace vt
