/*
 * Runs driver scripts against a small hand-built scene and checks what they print, which input
 * they produce and how they fail. The fixture sets up a camera, a world-space plate and an
 * interface button, whose counters show whether a tap arrived. Script positions count from the top
 * left, while the input devices report y from the bottom, so the expected numbers differ between
 * the two. A failing script ends with a message that gives the line number, the line and the
 * reason.
 */
#include "drive/words.h"
#include "platform/core/files.h"
#include "platform/scene/camera.h"
#include "platform/scene/collider.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "support/app_test.h"

namespace vt {
namespace {

using testing::HasSubstr;

/// Counts presses of the object that a line from the camera through the pointer meets first.
struct PressCounter : Component {
    int presses = 0;
    void onFrame() override {
        // True just in the frame the button goes down, so holding it does not count again.
        if (!input().wentDown(Key::Mouse0)) return;
        const auto [from, to] = Camera::main()->lineThrough(input().mousePosition());
        // Comparing addresses makes sure that this very object is the first hit, not one behind
        // another.
        if (lineTest(from, to, AllLayers) == &object()) ++presses;
    }
};

/// A world-space control and an interface button, on a 1280 x 720 screen. The camera sees 10 x 10 units by 720
/// pixels high, so one unit is 72 pixels.
class Driving : public AppTest {
protected:
    Driving() {
        launchEmpty();
        SceneObject& camera = scene().create("Camera");
        camera.tag = Camera::MainTag;
        camera.setLocalPosition({0, 0, -10});
        camera.add<Camera>();

        SceneObject& plate = scene().create("plate");
        plate.layer = Layer::Ui;
        plate.setLocalPosition({-5, 0, 0});  // 360 pixels left of the centre
        // The grid spans 2 x 2 units around the plate's origin, which is 144 x 144 pixels.
        plate.add<MeshRenderer>(makeGrid({-1, -1, 2, 2}), makeMaterial("common/unlit.frag"));
        plate.add<Collider>();
        counter = &plate.add<PressCounter>();

        SceneObject& canvas = scene().create("Canvas");
        canvas.add<UiCanvas>();
        canvas.add<GraphicRaycaster>();
        scene().create("EventSystem").add<EventSystem>();
        SceneObject& ok = canvas.createChild("ok");
        RectTransform& rect = ok.add<RectTransform>();
        rect.anchorMin = rect.anchorMax = {1, 0};  // the bottom right corner
        rect.pivot = {1, 0};
        rect.sizeDelta = {100, 40};
        ok.add<Image>();
        button = &ok.add<Button>();
        button->onClick.add([this] { ++clicks; });
        run("frames 1");
    }
    ~Driving() override { quit(); }  // listeners below hold this fixture

    /// The message of the failure that the script ends with.
    std::string failureOf(std::string_view script) {
        // Other exception types pass through and fail the test, so a script error is not confused
        // with them.
        try {
            run(script);
        } catch (const std::runtime_error& failure) {
            return failure.what();
        }
        return "no failure";
    }

    std::string echoed;
    // Both pointers are borrowed from components that the constructor adds to scene objects; the
    // fixture must not delete them.
    PressCounter* counter = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(Driving, ListsTheControlsAsShownAndTapsThem) {
    // Name, left, top, width and height. The plate's centre is at 640 - 360 = 280, less half its
    // width of 144 gives 208; the button starts at 1280 - 100 = 1180 and 720 - 40 = 680.
    EXPECT_EQ(run("objects"), "ok 1180 680 100 40\nplate 208 288 144 144\n");
    run("tap ok\ntap plate\ntap plate");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(counter->presses, 2);
}

TEST_F(Driving, RefusesToTapWhatIsNotThereOrCovered) {
    SceneObject& plate = *scene().find("plate");
    plate.setActive(false);
    // The tap is the second line of the script, and the message has to say so.
    EXPECT_EQ(failureOf("frames 1\ntap plate"), "line 2: tap plate: plate is not on screen");
    plate.setActive(true);

    // An interface panel over the plate takes the press.
    SceneObject& cover = scene().find("Canvas")->createChild("cover");
    // Larger than the 1280 x 720 screen, so the plate's centre lies beneath it.
    cover.add<RectTransform>().sizeDelta = {2000, 2000};
    cover.add<Image>();
    EXPECT_EQ(failureOf("tap plate"), "line 1: tap plate: it is covered by cover");
    // A refused tap must not press anything on the way.
    EXPECT_EQ(counter->presses, 0);
}

/// Keeps what the input looked like in the frame of each line.
struct InputWatch : Component {
    std::vector<std::string> seen;
    void onFrame() override {
        // A hovering pen is recorded too, with tip false; after "pen away" neither flag holds and
        // nothing is added.
        if (const auto& pen = input().pen(); pen && (pen->inRange || pen->tip))
            seen.push_back(fmt::format("pen {} {} {} {} {} {}", pen->position.x, pen->position.y, pen->pressure,
                                       pen->tilt.x, pen->tilt.y, pen->tip));
        for (const Touch& touch : input().touches())
            seen.push_back(fmt::format("touch {} {} {} {} {}", touch.id, touch.position.x, touch.position.y,
                                       touch.pressure, touch.type == TouchType::Stylus));
        // Control has to be down already in the frame in which S goes down, or a shortcut would
        // miss it.
        if (input().wentDown(Key::S)) seen.push_back(fmt::format("S with control {}", input().held(Key::LeftControl)));
        for (const TextEvent& typed : input().typed())
            if (!typed.text.empty()) seen.push_back("typed " + typed.text);
    }
};

TEST_F(Driving, InputLinesReachTheDevicesFromTheTopLeft) {
    InputWatch& watch = scene().create("watch").add<InputWatch>();
    // y is flipped within 720 rows: 720 - 1 - 50 = 669 and 720 - 1 - 20 = 699.
    run("pen 100 50 0.5 0.25 -0.5\npen 100 50 0\npen away\ntouch 3 10 20 0.75 stylus\nlift 3\n"
        "key LeftControl+S\ntype 笔");
    EXPECT_THAT(watch.seen, testing::ElementsAre("pen 100 669 0.5 0.25 -0.5 true", "pen 100 669 0 0 0 false",
                                                 "touch 3 10 699 0.75 true", "S with control true", "typed 笔"));
    // The pen's state stays available after it has left, so dereferencing it here is valid.
    EXPECT_EQ(input().pen()->inRange, false);

    run("resize 800 600\nshot {}", path("shot.png"));
    EXPECT_EQ(Bitmap::decode(files::read(path("shot.png"))).size(), IVec2(800, 600));
    EXPECT_THAT(run("time start"), testing::MatchesRegex("start [0-9.]+\n"));
    // Without further arguments the braces are not treated as a format placeholder and reach the
    // line as written.
    EXPECT_EQ(failureOf("host addPoint {}"), "line 1: host addPoint {}: nothing takes it");
}

TEST_F(Driving, RunsLinesThatLaterWorkDefines) {
    Driver::defineLine("echo", [this](Driver& driver, Driver::Words& words) {
        // A handler may advance frames itself while its line is running.
        driver.frames(2);
        echoed = words.rest();
    });
    run("echo hello there  # a comment");
    // The rest of the line arrives without the comment and the spaces before it.
    EXPECT_EQ(echoed, "hello there");
    EXPECT_EQ(failureOf("frames 1\nno_such_line 3"), "line 2: no_such_line 3: unknown line");
    // Asking for the rest accepts an empty one, whereas "frames" insists on its argument.
    EXPECT_EQ(failureOf("echo"), "no failure");
    EXPECT_EQ(failureOf("frames"), "line 1: frames: an argument is missing");
}

}  // namespace
}  // namespace vt
