// The shortcut actions and function keys reach the painting through the real key path.
#include "engine/buffer_temp.h"
#include "input/code_manager.h"
#include "platform/core/files.h"
#include "platform/runtime.h"
#include "shell/painting_shell.h"
#include "support/app_test.h"
#include "widgets/ui_menu.h"

namespace vt {
namespace {

using Shortcuts = AppTest;

// Looks the controller up in the current scene on each call and dereferences the result unchecked,
// so a test has to call launch() first.
bufferTemp& controller() { return *scene().find<bufferTemp>("buffer"); }

TEST_F(Shortcuts, SaveUndoRedoAndPickByKey) {
    launch();
    run("key LeftControl+S\nsettle");
    EXPECT_TRUE(files::exists(path("lib/image0.img")));

    const Bitmap blank = controller().canvas().texture->read();
    run("stroke 300 300 800 400 10");
    const Bitmap painted = controller().canvas().texture->read();
    // Without this check the undo and redo comparisons below would pass on a stroke that painted
    // nothing, because blank and painted would be the same picture.
    ASSERT_FALSE(painted == blank);
    run("key LeftControl+Z\nsettle");
    EXPECT_TRUE(controller().canvas().texture->read() == blank);
    run("key LeftAlt+Z\nsettle");
    EXPECT_TRUE(controller().canvas().texture->read() == painted);

    run("key I");
    EXPECT_EQ(controller().m_act, 1);
    run("key P");
    EXPECT_EQ(controller().m_act, 2);
    const float dilution = controller().brush().m_info.diluteRate;
    run("key LeftControl+M");
    // The expected dilution stops at 1: from 0.5 the key leads to 0.6, but from 0.95 it leads to 1
    // and not to 1.05.
    EXPECT_NEAR(controller().brush().m_info.diluteRate, std::min(dilution + 0.1f, 1.f), 1e-5);
}

TEST_F(Shortcuts, ShiftHeldMakesADaubStrokeWhichLaysNothingOnBlankGround) {
    launch();
    const Bitmap blank = controller().canvas().texture->read();
    run("hold LeftShift\nstroke 300 300 800 400 10\nrelease LeftShift\nsettle");
    EXPECT_TRUE(controller().canvas().texture->read() == blank);
    // The same stroke without Shift has to paint, which shows that the blank canvas above came
    // from the held key and not from a path that missed the canvas.
    run("stroke 300 300 800 400 10");
    EXPECT_FALSE(controller().canvas().texture->read() == blank);
}

TEST_F(Shortcuts, FOpensAndClosesTheColourPlane) {
    launch();
    PaintingShell& shell = *scene().find<PaintingShell>("buffer");
    run("key F\nframes 2");
    EXPECT_EQ(shell.showColors, 1);
    EXPECT_TRUE(scene().find("plane"));
    run("frames 110\nkey F\nframes 2");
    EXPECT_EQ(shell.showColors, 0);
}

TEST_F(Shortcuts, HeldLStepsThroughTheLayersAndTheLayerListFollows) {
    launch();
    run("command add_layer\nsettle\ncommand add_layer\nsettle");
    const LayerStack& layers = controller().layerStack();
    ASSERT_EQ(layers.count(), 3);
    ASSERT_EQ(layers.layer_id, 0);
    // L steps the current layer at once, then once every 49 frames while it is held, wrapping to the first.
    const ui_menu* list = scene().find<ui_menu>("layer_button");
    ASSERT_NE(list, nullptr);
    run("hold L");
    EXPECT_EQ(layers.layer_id, 1);
    EXPECT_EQ(list->m_index, 1);             // the layer list marks the new current layer
    std::vector<std::pair<int, int>> steps;  // frames since the press, layer
    for (int frame = 0, shown = layers.layer_id; frame < 100; ++frame) {
        // The layer is looked at before the frame runs, so the recorded number is the count of
        // frames run since the press. The step made by the press itself is not recorded, because
        // shown already starts at layer 1. With three layers the list becomes 49 to layer 2 and 98
        // to layer 0; a third step would fall at 147, after the loop has ended.
        if (layers.layer_id != shown) steps.emplace_back(frame, shown = layers.layer_id);
        run("frames 1");
    }
    run("release L");
    const std::vector<std::pair<int, int>> expected{{49, 2}, {98, 0}};
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(controller().statusText(), controller().getString("Layer: ") + "0");
    EXPECT_EQ(list->m_index, 0);
}

TEST_F(Shortcuts, TheControllersQueriesReadAndSetTheBindings) {
    launch();
    const SceneObject& owner = controller().object();
    EXPECT_EQ(GetShortcutKey(owner, "save"), 115);
    EXPECT_EQ(GetShortcutModifier(owner, "next"), 2);
    EXPECT_EQ(GetShortcutKey(owner, "no_such_action"), -1);
    EXPECT_FALSE(GetShortcutActionInfo(owner, "no_such_action"));
    // Gives "back" the combination that "save" answers to, Ctrl+S. The action that loses its key
    // then reads 0, which differs from the -1 reported for an unknown action name.
    SetShortcut(owner, "back", 115, 1);
    EXPECT_EQ(GetShortcutKey(owner, "save"), 0);  // its key went to "back"
    EXPECT_THAT(files::readText(path("codeManager.json")), testing::HasSubstr("\"code\": 115"));
    run("hold LeftControl\nhold S\nframes 1");
    EXPECT_TRUE(ShortcutHeld(owner, "back"));
    EXPECT_FALSE(ShortcutHeld(owner, "size"));  // S alone, but Ctrl is held
    EXPECT_TRUE(ShortcutCtrlOrCommandPressed());
    EXPECT_TRUE(ShortcutModifierPressed(1));
    EXPECT_FALSE(ShortcutShiftPressed());
    run("release S\nrelease LeftControl\nframes 1");
    // Setting the key to -1 clears the binding, and it reads back as 0, like a key lost to another
    // action.
    SetShortcut(owner, "back", -1, 0);
    EXPECT_EQ(GetShortcutKey(owner, "back"), 0);
}

TEST_F(Shortcuts, KeysTypedIntoATextFieldAreOnlyText) {
    launch();
    input().textEntry = true;
    run("key LeftControl+S\nkey F5\nsettle");
    EXPECT_FALSE(files::exists(path("lib/image0.img")));
    EXPECT_FALSE(files::exists(path("lib/_save.drawrecord")));
    input().textEntry = false;
    // The same key now writes the record, so its absence above was due to the text entry flag and
    // not to F5 doing nothing.
    run("key F5");
    EXPECT_TRUE(files::exists(path("lib/_save.drawrecord")));
}

}  // namespace
}  // namespace vt
