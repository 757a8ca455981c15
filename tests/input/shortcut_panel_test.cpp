// The shortcut panel in the real window: opened by its command, driven by clicks and key presses, and saving each
// change at once; a write that fails says so.
#include "input/shortcut_panel.h"

#include <filesystem>

#include "engine/buffer_temp.h"
#include "input/canvas_input.h"
#include "platform/core/files.h"
#include "platform/runtime.h"
#include "support/app_test.h"

namespace vt {
namespace {

class ShortcutPanelTest : public AppTest {
protected:
    ShortcutPanel& panel() { return *scene().find<CanvasInput>("buffer")->shortcutPanel(); }
    /// Clicks the key button of the n-th row (0: the first), found as the user sees it.
    void clickKeyButton(int row) {
        std::istringstream shown(run("objects"));
        int seen = 0;
        for (std::string name; shown >> name;) {
            int x, y, w, h;
            if (!(shown >> x >> y >> w >> h)) break;
            if (name == "KeyButton" && seen++ == row) {
                run("mouse {} {}\ndown\nup\nframes 2", x + w / 2, y + h / 2);
                return;
            }
        }
        FAIL() << "no key button " << row << " on screen";
    }
};

TEST_F(ShortcutPanelTest, RebindsByClickAndKeyAndSavesAtOnce) {
    launch();
    run("command shortcut_config\nframes 2");
    ASSERT_TRUE(panel().isOpen());
    EXPECT_EQ(panel().keyLabel("size"), "S");

    clickKeyButton(3);  // the rows follow the table: save, back, next, size
    EXPECT_EQ(panel().captureId(), "size");
    EXPECT_EQ(panel().keyLabel("size"), "按键...");
    run("hold LeftShift\nframes 1\nrelease LeftShift\nframes 1");  // a modifier alone changes nothing
    EXPECT_EQ(panel().captureId(), "size");
    run("key LeftControl+S\nframes 1");
    EXPECT_EQ(panel().captureId(), "");
    EXPECT_EQ(panel().keyLabel("size"), "Ctrl+S");
    EXPECT_EQ(panel().keyLabel("save"), "未设置");
    EXPECT_EQ(panel().statusText(), "笔刷尺寸 已保存为 Ctrl+S");
    EXPECT_THAT(files::readText(path("codeManager.json")), testing::HasSubstr("\"size\""));

    clickKeyButton(3);
    run("key Delete\nframes 1");
    EXPECT_EQ(panel().keyLabel("size"), "未设置");
    EXPECT_EQ(panel().statusText(), "笔刷尺寸 已清空。");

    // While the panel is open the canvas takes nothing.
    const Bitmap before = scene().find<bufferTemp>("buffer")->canvas().texture->read();
    run("mouse 100 600\ndown\nmouse 200 650\nframes 3\nup\nsettle");
    EXPECT_TRUE(scene().find<bufferTemp>("buffer")->canvas().texture->read() == before);
    bufferTemp& buffer = *scene().find<bufferTemp>("buffer");
    buffer.draw_update = 20;  // nor does the spreading of watercolor count down
    run("frames 6");
    EXPECT_EQ(buffer.draw_update, 20);
    buffer.draw_update = 0;

    run("tap ResetDefaults\nframes 1");
    EXPECT_EQ(panel().keyLabel("size"), "S");
    EXPECT_EQ(panel().statusText(), "已恢复默认快捷键并保存。");
    // A command given meanwhile leaves a debounce that nothing counts down while the panel is open: Done still closes.
    buffer.m_button_t = 30;
    run("tap Done\nframes 2");
    EXPECT_FALSE(panel().isOpen());
    EXPECT_FALSE(scene().find("ShortcutConfigCanvas"));
}

TEST_F(ShortcutPanelTest, TheOpenPanelFollowsAChangeOfTheSafeAreaAlone) {
    launch();
    run("command shortcut_config\nframes 2");
    const auto firstKeyButtonX = [&] {
        std::istringstream shown(run("objects"));
        for (std::string name; shown >> name;) {
            int x, y, w, h;
            if (!(shown >> x >> y >> w >> h)) break;
            if (name == "KeyButton") return x;
        }
        return -1;
    };
    const int before = firstKeyButtonX();
    ASSERT_GE(before, 0);
    // The same screen with a system bar of 200 pixels at its left: the panel keeps to the middle of what is left,
    // 100 pixels further right, and narrows to its share of it (a canvas unit is 0.8 pixel here); its key buttons keep
    // to its right-hand side.
    Runtime::current().screen.reportedSafeArea = Rect{200, 0, 1080, 720};
    run("frames 2");
    const float narrower = shortcutPanelSize({0.8f, {0, 0, 1600, 900}, true, false}).x -
                           shortcutPanelSize({0.8f, {250, 0, 1350, 900}, true, false}).x;
    EXPECT_NEAR(firstKeyButtonX() - before, 100 - narrower * 0.8f / 2, 1);
}

TEST_F(ShortcutPanelTest, AFailedWriteShowsInTheStatusLine) {
    launch();
    run("command hotkey_config\nframes 2");
    std::filesystem::create_directories(path("codeManager.json"));  // a folder where the file should go
    clickKeyButton(0);
    run("key F4\nframes 1");
    EXPECT_THAT(panel().statusText(), testing::StartsWith("快捷键保存失败"));
    run("tap SaveShortcuts\nframes 1");
    EXPECT_THAT(panel().statusText(), testing::StartsWith("快捷键保存失败"));
    takeErrors();
}

TEST(ShortcutPanelRules, KeyNamesAndPanelSizes) {
    EXPECT_EQ(ShortcutPanel::ShortcutKeyName(int(Key::Alpha7)), "7");
    EXPECT_EQ(ShortcutPanel::ShortcutKeyName(int(Key::Keypad0) + 5), "Num5");
    EXPECT_EQ(ShortcutPanel::ShortcutKeyName(int(Key::KeypadEnter)), "NumEnter");
    EXPECT_EQ(ShortcutPanel::ShortcutKeyName(int(Key::Space)), "Space");
    EXPECT_EQ(ShortcutPanel::FormatShortcut("", int(Key::Alpha1), 3), "Shift+1");
    EXPECT_EQ(ShortcutPanel::FormatShortcut("", int(Key::A), 9), "A");

    const Vec2 phone = shortcutPanelSize({1, {0, 0, 1000, 2000}, false, true});
    EXPECT_FLOAT_EQ(phone.x, 900);
    EXPECT_FLOAT_EQ(phone.y, 920);
    const Vec2 desktop = shortcutPanelSize({1, {0, 0, 500, 600}, true, false});
    EXPECT_FLOAT_EQ(desktop.x, 360);
    EXPECT_FLOAT_EQ(desktop.y, 516);
}

}  // namespace
}  // namespace vt
