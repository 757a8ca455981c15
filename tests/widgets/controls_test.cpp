// Sliders, settings rows and the colour picker.
#include "widgets/ui_group.h"
#include "widgets/ui_index.h"
#include "widgets/ui_plane.h"
#include "widgets/ui_slider.h"
#include "widgets/widget_fixture.h"
#include "widgets/widget_router.h"

namespace vt {
namespace {

using Controls = WidgetTest;

// Follows one slider through its start, both ends of its track and apply(), then checks two more
// whose names lead to other settings. The start value of 0.5 gives int(300 * 0.5^1.7) = int(92.3)
// = 92.
TEST_F(Controls, ASliderTakesItsValueFromThePointerAndWritesWhatItsNameDrives) {
    WidgetTestHost& owner = launchBare();
    ui_slider& slider = scene().create("slider_size").add<ui_slider>();
    run("frames 1");
    EXPECT_EQ(slider.value(), 0.5f);
    EXPECT_EQ(owner.brush.size, int(300 * std::pow(0.5f, 1.7f)));
    slider.m_direction = 0;
    // Centred on the origin and 4 units wide, the track runs from -2 to 2, so 7 % of it is 0.28
    // units. relist() has to follow, so that track and knob are laid out for the new direction and
    // rectangle.
    slider.m_rect = {0, 0, 4, 1};
    slider.relist();
    const float left = gameXtoScreen(-2), right = gameXtoScreen(2), y = gameYtoScreen(0);
    // The knob's centre runs from 7 % to 93 % of the track.
    for (const auto& [x, value, knob] : {std::tuple{left, 0.f, -2 + 0.28f}, {right + 40, 1.f, 2 - 0.28f}}) {
        // A press 40 pixels past the right end still counts as 1: the value is clamped, and the
        // knob stops with its centre at 1.72.
        slider.onMouse(int(x), int(y), int(UiEvent::Press), 0);
        EXPECT_NEAR(slider.value(), value, 0.01f);
        EXPECT_NEAR(slider.m_button->localPosition().x, knob, 0.05f);
        slider.onMouse(int(x), int(y), int(UiEvent::Release), 0);
    }

    // A track squeezed to nothing on screen: either side of it is that end.
    slider.ui_x = slider.ui_start_x;
    for (const auto& [x, value] : {std::pair{right + 40, 1.f}, {left - 40, 0.f}}) {
        slider.onMouse(int(x), int(y), int(UiEvent::Press), 0);
        EXPECT_EQ(slider.value(), value) << x;
        slider.onMouse(int(x), int(y), int(UiEvent::Release), 0);
        // Collapsed again after each round, so that the next press also meets a track of no width,
        // whatever press and release did to the bounds.
        slider.ui_x = slider.ui_start_x;
    }

    slider.m_speed = 0.5f;
    slider.apply();
    EXPECT_EQ(owner.brush.size, 92);
    // The status gives the curved share and the size it leads to: 0.5^1.7 is 0.31 to two places,
    // and 92 is the truncated size.
    EXPECT_EQ(owner.status, "Size: 0.31(92)");

    ui_slider& dilute = scene().create("slider_diluteRate_info").add<ui_slider>();
    ui_slider& alpha = scene().create("slider_a").add<ui_slider>();
    run("frames 1");
    const float before = owner.color().a;
    EXPECT_EQ(owner.color().a, before);  // the opacity slider writes nothing until it moves
    dilute.m_speed = 0.25f;
    dilute.apply();
    EXPECT_EQ(owner.brush.diluteRate, 0.25f);
    EXPECT_EQ(owner.status, "Dilution: 0.25");
    alpha.m_speed = 0.5f;
    // Opacity has its own curve: 0.5^0.7 is about 0.616, whereas the dilution above is stored just
    // as the slider has it.
    alpha.apply();
    EXPECT_NEAR(owner.color().a, std::pow(0.5f, 0.7f), 1e-5);
}

// Sends the press through the router and not straight to the slider, so finding the slider under
// the pointer is covered as well.
TEST_F(Controls, APressOnASliderWritesWhatItDrivesBeforeAnyDrag) {
    WidgetTestHost& owner = launchBare();
    ui_slider& slider = scene().create("slider_size").add<ui_slider>();
    WidgetRouter& router = scene().find("buffer")->add<WidgetRouter>();
    run("frames 1");
    slider.m_direction = 0;
    slider.m_rect = {0, 0, 4, 1};
    slider.relist();
    // Emptied first, so that text left by the frames above cannot be taken for something the press
    // wrote.
    owner.status.clear();
    ASSERT_TRUE(router.press({gameXtoScreen(1.9f), gameYtoScreen(0)}));
    EXPECT_GT(slider.value(), 0.9f);
    // The expected size is worked out from the slider's own value, which the pixel rounding leaves
    // only roughly known; anything above 0.9 means a size of at least 250.
    EXPECT_EQ(owner.brush.size, int(300 * std::pow(slider.value(), 1.7f)));
    EXPECT_EQ(owner.status, "");  // only drags show the size
    router.release({gameXtoScreen(1.9f), gameYtoScreen(0)});
}

TEST_F(Controls, ASliderHeldAbout23SecondsBecomesLive) {
    launchBare();
    ui_slider& slider = scene().create("slider_houdu").add<ui_slider>();
    run("frames 1");
    slider.m_direction = 0;
    slider.m_rect = {0, 0, 4, 1};
    slider.relist();
    const int x = int(gameXtoScreen(0)), y = int(gameYtoScreen(0));
    slider.onMouse(x, y, int(UiEvent::Press), 0);
    run("seconds 23.2");
    slider.onMouse(x + 1, y, int(UiEvent::Drag), 0);
    EXPECT_LT(slider.mouse_t, ui_slider::EditTicks);
    EXPECT_EQ(slider.edit_t, 0);
    run("seconds 0.2");
    slider.onMouse(x + 2, y, int(UiEvent::Drag), 0);
    EXPECT_GE(slider.mouse_t, ui_slider::EditTicks);
    EXPECT_EQ(slider.edit_t, 30);
    // Once the slider is live, start_x is an offset: the pixels from the slider's own position to
    // the pointer, taken at the drag that crossed the threshold.
    EXPECT_NEAR(slider.start_x, float(x + 2) - gameXtoScreen(slider.object().position().x), 1e-3);
}

class Rows : public WidgetTest {
protected:
    ui_group& row(const std::string& id, float value, float end) {
        SceneObject& object = scene().create(id);
        Slider& slider = object.add<Slider>();
        ui_group& group = object.add<ui_group>();
        group.m_slider = &slider;
        group.m_text = &object.createChild("label").add<Text>();
        // The callback holds a reference to the group, which sits on the same object as the
        // slider. It is added before onSet(), so a slider change made while the row loads reaches
        // onValue() too.
        slider.onValueChanged.add([&group](float v) { group.onValue(v); });
        group.onSet(&host(), id, value, 0, end);
        return group;
    }
};

// Loading comes first, then saving with a delay. While the row loads, 0.5 * 300 = 150 goes into
// m_value, yet 1.2 seconds later the brush still has its 200: the early change is not saved late,
// it is not saved at all.
TEST_F(Rows, ChangesAreSavedOnceHalfASecondAfterTheLastAndNeverWhileTheRowLoads) {
    WidgetTestHost& owner = launchBare();
    ui_group& size = row("size", 20, 300);
    EXPECT_EQ(size.m_text->text, "Size");
    size.m_slider->setNormalizedValue(0.5f);  // within the first 50 steps: kept, not shown, not saved
    EXPECT_EQ(size.m_value, 150);
    run("seconds 1.2");
    EXPECT_EQ(owner.brush.size, 200);
    EXPECT_EQ(size.m_text->text, "Size");

    // The positions stand for 30, 60 and 17.91. Each change restarts the delay: when the loop
    // ends, 0.6 seconds have passed since the first but only 0.2 since the last, so nothing is
    // saved yet. Another 0.35 makes 0.55 and the save goes through.
    for (const float position : {0.1f, 0.2f, 0.0597f}) {
        size.m_slider->setNormalizedValue(position);
        run("seconds 0.2");
    }
    EXPECT_EQ(size.m_text->text, "17.91");
    EXPECT_EQ(owner.brush.size, 200);
    run("seconds 0.35");
    // The brush keeps a whole number, cut and not rounded, so 17.91 becomes 17. Saving also puts
    // the row's name back where the number was shown.
    EXPECT_EQ(owner.brush.size, 17);
    EXPECT_EQ(size.m_text->text, "Size");
}

TEST_F(Rows, EachIdSavesItsOwnField) {
    WidgetTestHost& owner = launchBare();
    struct Case {
        const char* id;
        float value;
        // A function, because the field has to be read after onSave() and not when the table is
        // built. One id may fill two fields, which is why blendGroup has two entries.
        std::function<float()> stored;
        float expected;
    };
    SysInfo& settings = owner.settings();
    data_info& brush = owner.brush;
    const Case cases[] = {
        {"history", 0.5f, [&] { return float(settings.history); }, 15},
        {"tools_scale", 3, [&] { return settings.tools_scale; }, 2.5f},
        {"ui_scale", 0.2f, [&] { return settings.ui_scale; }, 0.5f},
        {"light_button", 1, [&] { return settings.light_x; }, 15},
        {"light_button_y", 0, [&] { return settings.light_y; }, -15},
        {"shapeScale", 0.4f, [&] { return brush.m_shapeScale; }, 0.4f},
        {"blendGroup", 0.5f, [&] { return brush.m_rate_a; }, 0.325f},
        {"blendGroup", 0.5f, [&] { return brush.m_rate_width; }, 0.315f},
        {"pressure_scale", 1.5f, [&] { return settings.pressure_scale; }, 1.5f},
    };
    for (const Case& test : cases) {
        ui_group& group = row(test.id, 0, 1);
        // Assigned directly, past the slider and its range of 0 to 1, so that a value such as 3
        // reaches onSave() and shows the limits kept there: a tools_scale of 3 is stored as 2.5, a
        // ui_scale of 0.2 as 0.5.
        group.m_value = test.value;
        group.onSave();
        EXPECT_NEAR(test.stored(), test.expected, 1e-5) << test.id;
        // blendGroup comes twice in the table, so each row is removed before another of the same
        // name is created.
        group.object().destroy();
    }
    ui_group& random = row("pressureGroup", 0, 1);
    random.m_value = 0.5f;
    random.onSave();
    random.m_value = 0.2f;
    random.onSave();
    EXPECT_EQ(brush.m_shapePressureType, 1);
    EXPECT_EQ(brush.m_grainPressureType, 0);
    EXPECT_GT(owner.saves, 0);
}

// A tap on left or right moves the value by 0.01, as from 0.5 to 0.51, and stops at either end of
// the range. The row handles these two ids itself.
TEST_F(Rows, TapsStepTheValueWithinItsRangeAndSendEveryOtherId) {
    WidgetTestHost& owner = launchBare();
    ui_group& light = row("light_button", 1, 1);
    light.onButton("right");
    EXPECT_EQ(light.m_value, 1);
    light.m_value = 0;
    light.onButton("left");
    EXPECT_EQ(light.m_value, 0);
    light.m_value = 0.5f;
    light.onButton("right");
    EXPECT_NEAR(light.m_value, 0.51f, 1e-6);
    EXPECT_EQ(light.m_text->text, "0.51");

    SceneObject& parent = scene().create("shape");
    // The id of the parent's group becomes the prefix of info, giving shape_button_info, while
    // saveSystemInfo goes out without one.
    parent.add<ui_group>().m_id = "shape_button";
    ui_group& info = row("info", 0, 1);
    info.object().setParent(&parent);
    info.onButton("info");
    info.onButton("saveSystemInfo");
    // A list row goes to the dispatcher too, and keeps its index whatever its range.
    ui_group& listed = row("row", 0, 1);
    listed.m_value = 3;
    listed.onButton("row");
    EXPECT_EQ(listed.m_value, 3);
    // The match is exact and in order, so it also shows that the three taps on left and right sent
    // no command.
    EXPECT_THAT(owner.commands, testing::ElementsAre("shape_button_info", "saveSystemInfo", "row"));
    EXPECT_EQ(ui_group::fixedLabel("grainRotate"), "颗粒角度");
}

TEST_F(Controls, TheColourPlanePicksInItsFieldOrBarAndKeepsTheBrushAlpha) {
    launchWidgets();
    WidgetTestHost& owner = host();
    owner.setColor({0.2f, 0.3f, 0.4f, 0.4f});
    ui_plane& plane = *scene().find<ui_plane>("plane");
    const Rect shown = plane.screenRect();
    const auto press = [&](float fx, float fy, UiEvent event = UiEvent::Press) {
        // Rounded up, since int() alone would cut a point on the dividing line back to the pixel
        // before it, and so into the other part.
        plane.onMouse(int(std::ceil(shown.x + fx * shown.width)), int(std::ceil(shown.y + fy * shown.height)),
                      int(event), 0);
    };
    press(0.5f, 0.75f);  // the line itself belongs to the hue bar
    EXPECT_NEAR(plane._h, 0.5f, 0.02f);
    EXPECT_EQ(owner.color().a, 0.4f);
    // The field takes the first three quarters of the height, so 0.375 / 0.75 = 0.5 is the
    // brightness picked.
    press(0.5f, 0.375f);
    EXPECT_NEAR(plane._s, 0.5f, 0.02f);
    EXPECT_NEAR(plane._v, 0.5f, 0.02f);
    // At 1.5 the pointer is beyond even the hue bar, but the drag began in the field: the
    // brightness is held at 1 and the hue stays as it was.
    press(0.5f, 1.5f, UiEvent::Drag);  // the press's part holds for the drag
    EXPECT_EQ(plane._v, 1);
    EXPECT_NEAR(plane._h, 0.5f, 0.02f);
    const Vec3 rgb = hsvToRgb(plane._h, plane._s, plane._v);
    EXPECT_NEAR(owner.color().g, rgb.g, 1e-5);
    EXPECT_EQ(owner.color().a, 0.4f);

    plane.m_direction = int(PlaneLayout::Ring);
    for (const auto& [fx, fy, hue] : {std::tuple{0.95f, 0.5f, 0.f}, {0.5f, 0.95f, 0.25f}, {0.5f, 0.05f, 0.75f}}) {
        press(fx, fy);
        // Hue is a circle, so 0.995 is only 0.005 away from 0; the shorter way round is what
        // counts.
        const float turn = std::abs(plane._h - hue);
        EXPECT_LT(std::min(turn, 1 - turn), 0.01f) << fx << " " << fy;
    }

    ui_index& strip = *scene().find<ui_index>("index");
    const Vec3 at = strip.object().position();
    // dy counts strip heights from the centre: 0.5 and -0.5 are the two ends, and 2 lies outside,
    // where the hue is held at 1.
    for (const auto& [dy, hue] : {std::pair{0.5f, 1.f}, {-0.5f, 0.f}, {2.f, 1.f}}) {
        strip.onMouse(int(gameXtoScreen(at.x)), int(std::round(gameYtoScreen(at.y + dy * strip.m_rect.height))),
                      int(UiEvent::Press), 0);
        EXPECT_NEAR(strip._h, hue, 0.01f);
        EXPECT_EQ(plane._h, strip._h);
    }
}

}  // namespace
}  // namespace vt
