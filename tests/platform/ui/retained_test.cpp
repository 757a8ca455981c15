/*
 * Drives the retained interface from outside: a fixture builds one panel, and tests feed it
 * pointer, wheel, touch-typing and frame commands through run(), then compare layout rectangles,
 * component state and pixels of a shot. Listeners attached during setup push into vectors of the
 * fixture, so a test can check which events came and in what order. Each test gets a newly built
 * panel, but the steps inside a test build on the scroll offset, focus and text left by earlier
 * ones. Two plain tests at the end need no panel: one checks the canvas scale factor, the other
 * glyph drawing and measuring.
 */
#include <gmock/gmock.h>

#include "platform/core/files.h"
#include "platform/devices/window.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout.h"
#include "support/app_test.h"

namespace vt {
namespace {

using testing::ElementsAre;

/// Counts what the pointer does to an object.
struct PointerLog : Component, PointerHandler {
    int enters = 0, exits = 0;
    void onPointerEnter(const PointerEvent&) override { ++enters; }
    void onPointerExit(const PointerEvent&) override { ++exits; }
};

// Its channels come to 51, 102 and 153 of 255, unlike the black around the panel, the red rows and
// the white scroll background, so one pixel tells which of them was drawn.
constexpr Color Backdrop{0.2f, 0.4f, 0.6f, 1};
constexpr Color RowColor{1, 0, 0, 1};

/// A panel much like a settings dialog, on a canvas of 640 x 360 units (two pixels each): a header with a title
/// and a button, a list of twenty rows in a masked scroll view, a slider and an input field.
class RetainedInterface : public AppTest {
protected:
    // Builds the whole tree and runs one frame before a test body starts, since tests read
    // laid-out rectangles in their first lines.
    RetainedInterface() {
        launchEmpty();
        scene().create("EventSystem").add<EventSystem>();
        SceneObject& root = scene().create("Canvas");
        root.add<UiCanvas>();
        root.add<CanvasScaler>().scaleFactor = 2;
        root.add<GraphicRaycaster>();

        SceneObject& panel = child(root, "Panel", {0, 0}, {320, 300});
        panel.add<Image>().color = Backdrop;
        auto& column = panel.add<LayoutGroup>(LayoutGroup::Axis::Vertical);
        column.padding = {.left = 10, .right = 10, .top = 10, .bottom = 10};
        column.spacing = 5;
        column.controlWidth = column.controlHeight = true;
        // The children take 30 + 150 + 20 + 25 units and three gaps of 5, so 240 of the 280 inside
        // the padding. Without expansion the other 40 stay empty at the bottom and the heights
        // remain as asked.
        column.expandHeight = false;

        SceneObject& header = child(panel, "Header");
        header.add<LayoutElement>().preferredHeight = 30;
        auto& row = header.add<LayoutGroup>(LayoutGroup::Axis::Horizontal);
        row.controlWidth = row.controlHeight = true;
        // Close keeps its preferred 40 units, and the title, the one child with a flexible width,
        // takes the other 260 of 300.
        row.expandWidth = false;
        SceneObject& title = child(header, "Title");
        title.add<Text>().text = "快捷键 Shortcuts";
        title.get<Text>()->fontSize = 13;
        title.add<LayoutElement>().flexibleWidth = 1;
        close = &child(header, "Close").add<Button>();
        close->object().add<Image>();
        close->object().add<LayoutElement>().preferredWidth = 40;

        SceneObject& scrollObject = child(panel, "Scroll");
        scrollObject.add<Image>().color = White;
        scrollObject.add<LayoutElement>().preferredHeight = 150;
        scroll = &scrollObject.add<ScrollView>();
        scroll->horizontal = false;
        scroll->scrollSensitivity = 20;
        SceneObject& viewport = child(scrollObject, "Viewport");
        viewport.get<RectTransform>()->stretch();
        viewport.add<Image>();
        // The viewport's image gives the mask its shape but is not drawn itself, so the white of
        // the scroll object is what shows between the rows.
        viewport.add<Mask>().showMaskGraphic = false;
        // With anchors spanning the viewport's width, a size of zero means exactly as wide as the
        // viewport; the default 100 of child() would make it 100 units wider. The height comes
        // from the size fitter.
        SceneObject& content = child(viewport, "Content", {0, 0}, {0, 0});
        RectTransform& contentRect = *content.get<RectTransform>();
        contentRect.anchorMin = {0, 1};
        contentRect.anchorMax = {1, 1};
        // The pivot on the top edge makes the fitted height grow downward, which keeps Row0 at the
        // top of the viewport while the list is unscrolled.
        contentRect.pivot = {0.5f, 1};
        auto& list = content.add<LayoutGroup>(LayoutGroup::Axis::Vertical);
        list.spacing = 10;
        list.controlWidth = list.controlHeight = true;
        list.expandHeight = false;
        content.add<ContentSizeFitter>().verticalFit = ContentSizeFitter::Fit::PreferredSize;
        for (int i = 0; i < 20; ++i) {
            SceneObject& entry = child(content, fmt::format("Row{}", i));
            entry.add<Image>().color = RowColor;
            entry.add<LayoutElement>().preferredHeight = 20;
            Button& button = entry.add<Button>();
            // The index is captured by value, so each button reports its own row after the loop
            // has ended.
            button.onClick.add([this, i] { clickedRows.push_back(i); });
        }
        scroll->content = &contentRect;
        scroll->viewport = viewport.get<RectTransform>();

        SceneObject& sliderObject = child(panel, "Slider");
        sliderObject.add<Image>();
        sliderObject.add<LayoutElement>().preferredHeight = 20;
        slider = &sliderObject.add<Slider>();
        slider->minValue = 0;
        slider->maxValue = 10;
        slider->onValueChanged.add([this](float value) { sliderValues.push_back(value); });
        SceneObject& fill = child(sliderObject, "Fill");
        fill.add<Image>().color = {0, 1, 0, 1};
        fill.get<RectTransform>()->stretch();
        // The slider resizes this rectangle to show its value: at a quarter of the range the fill
        // covers 150 of the track's 600 pixels.
        slider->fillRect = fill.get<RectTransform>();

        SceneObject& fieldObject = child(panel, "Field");
        fieldObject.add<Image>();
        fieldObject.add<LayoutElement>().preferredHeight = 25;
        field = &fieldObject.add<InputField>();
        SceneObject& fieldText = child(fieldObject, "Text");
        fieldText.get<RectTransform>()->stretch();
        fieldText.add<Text>().color = Black;
        field->textComponent = fieldText.get<Text>();
        field->onEndEdit.add([this](const std::string& text) { endedWith.push_back(text); });
        run("frames 1");
    }
    // The body of the destructor runs before the members are destroyed, so a listener called
    // during the shutdown still finds its vector alive.
    ~RetainedInterface() override { quit(); }  // listeners below hold this fixture

    // Makes a child with its RectTransform already added, so callers can fetch it at once. The
    // default size is a placeholder for objects that a layout group or stretch() sizes afterwards.
    static SceneObject& child(SceneObject& parent, const std::string& name, Vec2 position = {0, 0},
                              Vec2 size = {100, 100}) {
        SceneObject& made = parent.createChild(name);
        RectTransform& rect = made.add<RectTransform>();
        rect.sizeDelta = size;
        rect.setAnchoredPosition(position);
        return made;
    }

    /// An object's rectangle on screen as the driver's lines take it: pixels from the top left.
    Rect onScreen(const std::string& name) {
        const Rect rect = scene().find(name)->get<RectTransform>()->canvasRect();
        return {rect.x * 2, 720 - rect.yMax() * 2, rect.width * 2, rect.height * 2};
    }
    // Ends with a line break so that further commands can be appended directly to the result.
    std::string clickAt(Vec2 point) { return fmt::format("mouse {} {}\ndown\nup\n", point.x, point.y); }
    // Takes y from the top like onScreen(), while the rows of the shot count from the bottom: y =
    // 0 reads row 719. Fractions of a pixel are cut off.
    Pixel pixelAt(Vec2 point) { return driver().shot().at(int(point.x), 719 - int(point.y)); }

    Button* close = nullptr;
    ScrollView* scroll = nullptr;
    Slider* slider = nullptr;
    InputField* field = nullptr;
    // Holds row indices in the order of the clicks, so an empty vector shows that a drag or a
    // masked row fired nothing.
    std::vector<int> clickedRows;
    std::vector<float> sliderValues;
    std::vector<std::string> endedWith;
};

// Pixels follow from units by a factor of two. The scroll view, for example, starts at 60 + 20
// padding + 60 header + 10 gap = 150 and ends 300 further down, at 450.
TEST_F(RetainedInterface, LaysOutAndDrawsThePanel) {
    // The panel is 320 x 300 units in the middle of 640 x 360, so 640 x 600 pixels from (320, 60).
    EXPECT_EQ(onScreen("Panel"), (Rect{320, 60, 640, 600}));
    EXPECT_EQ(onScreen("Header"), (Rect{340, 80, 600, 60}));
    EXPECT_EQ(onScreen("Close"), (Rect{860, 80, 80, 60}));
    EXPECT_EQ(onScreen("Title"), (Rect{340, 80, 520, 60}));
    EXPECT_EQ(onScreen("Scroll"), (Rect{340, 150, 600, 300}));
    EXPECT_EQ(onScreen("Row0"), (Rect{340, 150, 600, 40}));
    // In units, not pixels: twenty rows and the nineteen gaps between them make 590, of which the
    // viewport shows 150.
    EXPECT_EQ(scene().find("Content")->get<RectTransform>()->size().y, 20 * 20 + 19 * 10);

    // x = 330 lies in the padding, between the panel's edge at 320 and its children at 340, so
    // nothing covers the backdrop.
    EXPECT_EQ(pixelAt({330, 300}), Pixel::from(Backdrop.vec()));
    EXPECT_EQ(pixelAt({100, 300}), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(pixelAt({400, 160}), (Pixel{255, 0, 0, 255}));
    // Rows beyond the viewport are masked off: the viewport ends at 450, and the slider starts below the gap.
    EXPECT_EQ(onScreen("Row5"), (Rect{340, 450, 600, 40}));
    // The gap runs from 450 to 460, and Row5 would cover this point in red if the mask did not cut
    // it.
    EXPECT_EQ(pixelAt({400, 455}), Pixel::from(Backdrop.vec()));

    // Setting the variable to a file path keeps the picture for a look by eye; the checks are the
    // same either way.
    if (getenv("VT_SHOT")) files::write(getenv("VT_SHOT"), driver().shot().encodePng());
    // The title's text shows, in white, somewhere in its box.
    int lit = 0;
    // One shot serves the whole loop, where pixelAt() would request one for each of its 31,200
    // pixels.
    const Bitmap shot = driver().shot();
    for (int y = 80; y < 140; ++y)
        for (int x = 340; x < 860; ++x) lit += shot.at(x, 719 - y).g > 200;
    EXPECT_GT(lit, 200);
}

TEST_F(RetainedInterface, AnImageDrawsWithItsOwnMaterial) {
    const std::string shader = path("backdrop.frag");
    // The colour is multiplied by the alpha of _Color, so the expected cyan appears only if the
    // image's own colour reaches the custom shader as well; a _Color of zero would give black.
    files::writeText(shader, R"(#pragma vertex ui/rect.vert
uniform vec4 _bgColor;
uniform vec4 _Color;
out vec4 fragment;
void main() { fragment = vec4(_bgColor.rgb * _Color.a, 1.0); }
)");
    Image& panel = *scene().find<Image>("Panel");
    panel.material = makeMaterial(shader);
    panel.material->set("_bgColor", Color{0, 1, 1, 1});
    run("frames 1");
    EXPECT_EQ(pixelAt({330, 300}), (Pixel{0, 255, 255, 255}));
    // Changes the material without touching the image, so the next frame has to pick up the new
    // value by itself.
    panel.material->set("_bgColor", Color{1, 1, 0, 1});
    run("frames 1");
    EXPECT_EQ(pixelAt({330, 300}), (Pixel{255, 255, 0, 255}));
}

TEST_F(RetainedInterface, ButtonsClickAndShowTheirState) {
    int clicks = 0;
    close->onClick.add([&] { ++clicks; });
    const Vec2 middle = onScreen("Close").center();
    run("mouse {} {}", middle.x, middle.y);
    EXPECT_EQ(close->state(), Selectable::State::Highlighted);
    run("down");
    EXPECT_EQ(close->state(), Selectable::State::Pressed);
    run("up");
    EXPECT_EQ(clicks, 1);

    // Pressed, then released elsewhere: no click.
    run("mouse {} {}\ndown\nmouse 20 20\nup", middle.x, middle.y);
    EXPECT_EQ(clicks, 1);
    // The press selected the button and the release elsewhere does not undo that; with the pointer
    // away it shows Selected rather than Highlighted.
    EXPECT_EQ(close->state(), Selectable::State::Selected);

    close->interactable = false;
    run(clickAt(middle));
    EXPECT_EQ(clicks, 1);
}

TEST_F(RetainedInterface, TheScrollViewFollowsWheelAndDragAndStaysInBounds) {
    const Vec2 row0 = onScreen("Row0").center();
    run("mouse {} {}\nwheel -2", row0.x, row0.y);  // toward the user: further down the list
    // Two notches of 20 units at two pixels each move the content by 80 pixels, so Row0 goes from
    // 150 to 70.
    EXPECT_EQ(onScreen("Row0").y, 150 - 2 * 20 * 2);

    run("wheel 10");  // far past the top
    EXPECT_EQ(onScreen("Row0").y, 150);
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1);

    // A drag upward by 100 pixels moves the content with it, and the row under the press takes no click.
    run("mouse {} {}\ndown\nmouse {} {}\nmouse {} {}\nup", row0.x, row0.y, row0.x, row0.y - 50, row0.x, row0.y - 100);
    EXPECT_EQ(onScreen("Row0").y, 50);
    EXPECT_THAT(clickedRows, testing::IsEmpty());

    // A masked-off row is not under the pointer: the click goes to the slider below the viewport, not to Row7.
    const Vec2 sliderMiddle = onScreen("Slider").center();
    // Rows are 60 pixels apart, so after the drag Row7 spans 470 to 510 and covers the slider's
    // middle at 480. This check makes sure the click below really tests the mask.
    EXPECT_TRUE(onScreen("Row7").contains(sliderMiddle));
    run(clickAt(sliderMiddle));
    EXPECT_THAT(clickedRows, testing::IsEmpty());
    EXPECT_NEAR(slider->value(), 5, 0.1);

    // Zero is the bottom of the list and one the top. The frame after it lets the content move
    // before the rectangles are read.
    scroll->setNormalizedPosition({0, 0});
    run("frames 1");
    EXPECT_EQ(onScreen("Row19").yMax(), 450);

    const Vec2 row19 = onScreen("Row19").center();
    run(clickAt(row19));
    EXPECT_THAT(clickedRows, ElementsAre(19));
}

TEST_F(RetainedInterface, TheSliderTakesPressAndDragAlongItsLength) {
    const Rect track = onScreen("Slider");
    run(clickAt({track.x + track.width * 0.25f, track.center().y}));
    EXPECT_FLOAT_EQ(slider->value(), 2.5);
    EXPECT_EQ(onScreen("Fill").width, track.width * 0.25f);

    // The drag ends 300 pixels beyond the track, so the value must stop at the maximum of 10.
    run("mouse {} {}\ndown\nmouse {} {}\nmouse {} {}\nup", track.x + 10, track.center().y, track.center().x,
        track.center().y, track.xMax() + 300, track.center().y);
    EXPECT_FLOAT_EQ(slider->value(), 10);
    slider->wholeNumbers = true;
    // 0.44 of the range is 4.4, which whole numbers round to 4.
    slider->setNormalizedValue(0.44f);
    EXPECT_FLOAT_EQ(slider->value(), 4);
    // A value that is not a number must not stick, since it would spoil any later comparison or
    // fill width; the slider falls back to 0, and the listener hears of it.
    slider->setValue(NAN);
    EXPECT_FLOAT_EQ(slider->value(), 0);
    EXPECT_EQ(sliderValues.back(), 0);
}

TEST_F(RetainedInterface, TheInputFieldTakesTypedTextUntilReturn) {
    const Vec2 middle = onScreen("Field").center();
    run(clickAt(middle));
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(input().textEntry);
    run("type 笔刷 A\nkey Backspace\ntype b\nkey Return");
    // Backspace removes the A but leaves the space before it, and it takes a whole character, not
    // a byte.
    EXPECT_THAT(endedWith, ElementsAre("笔刷 b"));
    EXPECT_FALSE(input().textEntry);
    EXPECT_EQ(scene().find<Text>("Text")->text, "笔刷 b");

    // Escape gives back what was there; clicking elsewhere ends the edit as it stands.
    run(clickAt(middle) + "type xyz\nkey Escape");
    EXPECT_EQ(field->text(), "笔刷 b");
    run(clickAt(middle) + "type !\n" + clickAt({20, 20}));
    // Return, Escape and the click elsewhere each report once. Escape reports the restored text,
    // which is why the same string comes twice.
    EXPECT_THAT(endedWith, ElementsAre("笔刷 b", "笔刷 b", "笔刷 b!"));
    field->characterLimit = 3;
    field->setText("abcdef");
    EXPECT_EQ(field->text(), "abc");
}

TEST_F(RetainedInterface, PointerEnterAndExitReachTheObjectAndThoseAboveIt) {
    PointerLog& onRow = scene().find("Row0")->add<PointerLog>();
    PointerLog& onPanel = scene().find("Panel")->add<PointerLog>();
    const Vec2 row = onScreen("Row0").center(), header = onScreen("Header").center();
    // The second move stays inside the row and must not enter it again. The header is outside the
    // row but inside the panel, so the panel's exit comes only with the last move.
    run("mouse {} {}\nmouse {} {}\nmouse {} {}\nmouse 5 5", row.x, row.y, row.x + 5, row.y, header.x, header.y);
    EXPECT_EQ(onRow.enters, 1);
    EXPECT_EQ(onRow.exits, 1);
    EXPECT_EQ(onPanel.enters, 1);
    EXPECT_EQ(onPanel.exits, 1);
}

TEST_F(RetainedInterface, TheRayTesterListsGraphicsFrontFirstAcrossCanvases) {
    SceneObject& overlay = scene().create("Overlay");
    overlay.add<UiCanvas>().sortingOrder = 5;
    overlay.add<GraphicRaycaster>();
    SceneObject& cover = child(overlay, "Cover", {0, 0}, {50, 50});
    cover.add<Image>().color = {0, 0, 0, 0};  // unseen, and still in the way
    const Rect panel = onScreen("Panel");
    // This is 361 pixels from the top, inside Row3, which spans 330 to 370, and inside the cover
    // at the middle of the screen.
    const Vec2 centre{640, 359};  // y from the bottom

    std::vector<std::string> names;
    for (const Graphic* graphic : raycastInterface(centre)) names.push_back(graphic->object().name());
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names[0], "Cover");
    EXPECT_EQ(names.back(), "Panel");
    EXPECT_GT(panel.width, 0);

    // The cover stays active and merely stops taking rays, so the row beneath becomes the front
    // hit.
    cover.get<Image>()->raycastTarget = false;
    EXPECT_EQ(raycastInterface(centre).front()->object().name(), "Row3");
    cover.setActive(false);
    EXPECT_THAT(raycastInterface({5, 5}), testing::IsEmpty());
}

// The width and height ratios to the reference are blended by a geometric mean. For 2000 x 250
// they are 2 and 0.5, and a match of 0.5 gives 1, where a plain average would give 1.25.
TEST(CanvasScaler, ScalesWithTheScreenBetweenWidthAndHeight) {
    CanvasScaler scaler;
    scaler.mode = CanvasScaler::Mode::ScaleWithScreenSize;
    scaler.referenceResolution = {1000, 500};
    struct Case {
        IVec2 screen;
        float match, factor;
    };
    for (const Case& c : {Case{{2000, 1000}, 0, 2}, Case{{2000, 250}, 0, 2}, Case{{2000, 250}, 1, 0.5f},
                          Case{{2000, 250}, 0.5f, 1}, Case{{4000, 500}, 0.5f, 2}}) {
        scaler.matchWidthOrHeight = c.match;
        EXPECT_FLOAT_EQ(scaler.factorFor(c.screen), c.factor) << c.screen.x << "x" << c.screen.y << " " << c.match;
    }
}

TEST(Text, DrawsChineseGlyphsOfTheirOwn) {
    startWindowSystem(Display::Headless);
    // A font without Chinese draws every character as the same box.
    const Bitmap quick = rasterizeText("快", {32, 32}, {.pixelSize = 24});
    const Bitmap key = rasterizeText("键", {32, 32}, {.pixelSize = 24});
    EXPECT_NE(quick, key);
    EXPECT_GT(std::ranges::count_if(quick.pixels, [](Pixel p) { return p.a > 128; }), 20);
    // Three full-width characters should measure about three times one; 2.5 leaves room for
    // rounding, and the limit of 1000 keeps the text from wrapping.
    EXPECT_GT(measureText("快捷键", 1000, {.pixelSize = 20}).x, measureText("快", 1000, {.pixelSize = 20}).x * 2.5f);
}

}  // namespace
}  // namespace vt
