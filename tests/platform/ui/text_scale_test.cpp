// Texts on scaled objects are set at the size they are shown, and an empty text draws nothing.
#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "support/app_test.h"

namespace vt {
namespace {

class TextScale : public AppTest {
protected:
    TextScale() {
        launchEmpty();
        SceneObject& root = scene().create("Canvas");
        root.add<UiCanvas>();
        SceneObject& back = root.createChild("Back");
        rectOn(back, {1280, 720});
        back.add<Image>().color = White;
    }
    Text& text(const std::string& name, Vec2 at, float fontSize, float scale, std::string words) {
        SceneObject& object = scene().find("Canvas")->createChild(name);
        rectOn(object, {100, 40}).setAnchoredPosition(at);
        object.setLocalScale({scale, scale, 1});
        Text& shown = object.add<Text>();
        shown.text = std::move(words);
        shown.fontSize = fontSize;
        shown.color = Black;
        return shown;
    }
    /// Pixels in a box of the screen (pixels from the bottom left) darker than `below` and at least `from`.
    int pixels(const Bitmap& shot, IRect box, int from, int below) {
        int found = 0;
        for (int y = box.y; y < box.y + box.height; ++y)
            for (int x = box.x; x < box.x + box.width; ++x)
                found += shot.at(x, 719 - y).r >= from && shot.at(x, 719 - y).r < below;
        return found;
    }
    int darkPixels(const Bitmap& shot, IRect box) { return pixels(shot, box, 0, 128); }
};

TEST_F(TextScale, AScaledTextIsAsLargeAndAsSharpAsTheSameTextSetLarger) {
    // Three times ten pixels by scale, and thirty pixels as set: the same ink, give or take the hinting.
    text("scaled", {-300, 0}, 10, 3, "Wave");
    text("set", {300, 0}, 30, 1, "Wave");
    run("frames 2");
    const Bitmap shot = driver().shot();
    const int scaled = darkPixels(shot, {340 - 160, 360 - 70, 320, 140});
    const int set = darkPixels(shot, {940 - 160, 360 - 70, 320, 140});
    ASSERT_GT(set, 200);
    EXPECT_NEAR(scaled, set, set * 0.25);
    // A text drawn small and stretched would be blurred: many more half-tones along its edges.
    const int softScaled = pixels(shot, {340 - 160, 360 - 70, 320, 140}, 40, 215);
    const int softSet = pixels(shot, {940 - 160, 360 - 70, 320, 140}, 40, 215);
    EXPECT_LT(softScaled, softSet * 1.3);
}

TEST_F(TextScale, AnEmptyTextDrawsNothing) {
    text("empty", {0, 0}, 20, 1, "");
    run("frames 2");
    EXPECT_EQ(darkPixels(driver().shot(), {590, 340, 100, 40}), 0);
}

}  // namespace
}  // namespace vt
