/*
 * Checks how key bindings are loaded, repaired, changed and looked up. The fixture gives each test
 * a folder of its own; tests either write JSON there, load it and inspect the merged list, or post
 * key events frame by frame and ask which id they trigger. Codes are lower-case ASCII, so 97 is A
 * and 115 is S, and 0 means unbound. `control` names the modifiers: 0 none, 1 Ctrl, 2 Alt. Order
 * in the list matters, as the earlier binding keeps a key that two entries claim on load.
 */
#include "input/code_manager.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>

#include "platform/core/files.h"

namespace vt {
namespace {

class CodeManagerTest : public testing::Test {
protected:
    CodeManagerTest() {
        // The test's name in the path keeps tests that run side by side out of each other's file.
        // The folder must be set before anything loads or saves.
        codes.m_folder = testing::TempDir() + "/codes-" + testing::UnitTest::GetInstance()->current_test_info()->name();
        files::createFolder(codes.m_folder);
    }
    ~CodeManagerTest() override { std::filesystem::remove_all(codes.m_folder); }

    void writeFile(std::string_view text) { files::writeText(codes.GetConfigPath(), text); }
    const codeManager::codeClass& binding(const std::string& id) {
        const auto& list = codes.GetCodes();
        const auto found = std::ranges::find(list, id, &codeManager::codeClass::id);
        EXPECT_NE(found, list.end()) << id;
        return *found;
    }
    /// Presses `pressed` in one frame, keeping what is held.
    void frame(std::initializer_list<Key> pressed = {}, std::initializer_list<Key> released = {}) {
        for (Key key : pressed) keys.post(KeyEvent{key, true});
        for (Key key : released) keys.post(KeyEvent{key, false});
        // Events are posted first, so that they belong to the frame that begins here.
        keys.beginFrame();
    }

    // Some tests set or query bindings without calling `Load` and still expect the defaults.
    codeManager codes;
    Input keys;
};

TEST_F(CodeManagerTest, DefaultsWithoutAFile) {
    codes.Load();
    ASSERT_EQ(codes.m_list.size(), 15u);
    EXPECT_EQ(codes.m_list.front().id, "save");
    EXPECT_EQ(codes.m_list.back().id, "brush_wetness_down");
    EXPECT_EQ(binding("size").title, "笔刷尺寸");
    EXPECT_EQ(codes.shift_id, "shift");
}

TEST_F(CodeManagerTest, MergesTheFileOverTheDefaultsAndRepairsIt) {
    // Besides the bad values, a null entry and one with an empty id stand in the list, which
    // `Load` has to get past.
    writeFile(R"({"list":[
        {"control":0,"t":0,"code":97,"id":"s","title":"ignored"},
        {"control":0,"t":3,"code":120,"id":"scale"},
        {"control":7,"code":98,"id":"odd"},
        {"control":0,"code":999,"id":"far"},
        {"control":0,"code":115,"id":"move"},
        null, {"control":1,"code":99,"id":""}]})");
    codes.Load();
    EXPECT_EQ(binding("size").code, 97);
    EXPECT_EQ(binding("size").title, "笔刷尺寸");
    EXPECT_EQ(binding("scale").code, 120);
    EXPECT_EQ(binding("scale").t, 3);
    // An id without a title in the file shows its id instead.
    EXPECT_EQ(binding("scale").title, "scale");
    EXPECT_FALSE(codeManager::IsOneShotCode("scale"));
    // An unknown modifier falls back to none and an out-of-range key to unbound; the entry itself
    // stays in the list.
    EXPECT_EQ(binding("odd").control, 0);
    EXPECT_EQ(binding("far").code, 0);
    // "size" moved to A, which leaves S to "move".
    EXPECT_EQ(binding("move").code, 115);
    EXPECT_EQ(codes.m_list.size(), 18u);
}

TEST_F(CodeManagerTest, AnEarlierBindingKeepsAContestedKey) {
    // Here "size" keeps its default S, so "move", which comes later, ends up without a key.
    writeFile(R"({"list":[{"control":0,"code":115,"id":"move"}]})");
    codes.Load();
    EXPECT_EQ(binding("size").code, 115);
    EXPECT_EQ(binding("move").code, 0);
}

TEST_F(CodeManagerTest, ABrokenFileKeepsTheDefaults) {
    // Cut off after a complete entry, cut off with the wrong outer type, and well formed with text
    // for a number. The first rebinds "save" to 97, so a loader that kept what it had read before
    // the error would fail the check for 115.
    for (const char* text :
         {R"({"list":[{"control":1,"code":97,"id":"save"},)", "[1,2", R"({"list":[{"code":"x"}]})"}) {
        writeFile(text);
        codes.Load();
        EXPECT_EQ(binding("save").code, 115) << text;
        EXPECT_EQ(codes.m_list.size(), 15u) << text;
    }
}

TEST_F(CodeManagerTest, AHugeFileLoadsInLinearTime) {
    // 200,000 entries of unknown ids over the 26 letters, then one that names an id seen before.
    codeManager::codeList stored;
    // Letters repeat every 26 entries: x0 and x26 both ask for A, and x18 asks for S, which "size"
    // already holds.
    for (int i = 0; i < 200000; ++i) stored.list.push_back({0, 0, 97 + i % 26, fmt::format("x{}", i), ""});
    stored.list.push_back({1, 0, 98, "x5", ""});
    writeFile(json::stringify(stored));
    // Started after the file is written, so only the load is timed.
    const auto started = std::chrono::steady_clock::now();
    codes.Load();
    // A fraction of a second when linear; a square law takes minutes. The bound leaves room for the sanitizers, which
    // slow every allocation, and for a machine busy with other tests.
#if defined(__SANITIZE_ADDRESS__)
    constexpr auto Bound = std::chrono::seconds(20);
#else
    constexpr auto Bound = std::chrono::seconds(8);
#endif
    EXPECT_LT(std::chrono::steady_clock::now() - started, Bound);
    // The last entry names x5 again, so it changes that binding and adds no row.
    ASSERT_EQ(codes.m_list.size(), 15u + 200000);
    EXPECT_EQ(binding("x0").code, 97) << "the first to take A keeps it";
    EXPECT_EQ(binding("x26").code, 0);
    EXPECT_EQ(binding("x18").code, 0) << "S is the default of size";
    EXPECT_EQ(binding("size").code, 115);
    EXPECT_EQ(binding("x5").control, 1) << "a later entry of the same id rebinds it";
    EXPECT_EQ(binding("x5").code, 98);
    EXPECT_EQ(binding("x1").code, 98) << "Ctrl+B is not B";
}

TEST_F(CodeManagerTest, SettingAKeyUnbindsItsOldOwnerAndWritesTheFile) {
    // Ctrl+S belongs to "save" by default; giving it to "back" must leave "save" unbound, not both
    // on one key.
    codes.SetCode("back", 1, 115);
    EXPECT_EQ(binding("save").code, 0);
    EXPECT_EQ(binding("back").code, 115);

    codeManager reloaded;
    reloaded.m_folder = codes.m_folder;
    reloaded.Load();
    // The unbound state must be written too, or the reload would give "save" its default key back.
    EXPECT_EQ(reloaded.m_list[0].code, 0);
    EXPECT_EQ(reloaded.m_list[1].code, 115);
    const std::string text = files::readText(codes.GetConfigPath());
    EXPECT_THAT(text, testing::HasSubstr(R"("control": 1,)"));
    // Pins the order of fields in the file: `control` before `t`, and `code` before `id`.
    EXPECT_LT(text.find("\"control\""), text.find("\"t\""));
    EXPECT_LT(text.find("\"code\""), text.find("\"id\""));

    codes.SetCode("new_action", 2, 122);  // Alt+Z already redoes, and the earlier binding wins
    EXPECT_EQ(binding("new_action").code, 0);
    codes.ResetDefaultCodes();
    EXPECT_EQ(binding("save").code, 115);
}

TEST_F(CodeManagerTest, ReportsOneIdPerFrame) {
    frame({Key::S});
    EXPECT_EQ(codes.get(keys), "size");
    frame();
    EXPECT_EQ(codes.get(keys), "size") << "held ids report while held";
    // Neither id fits: "size" allows no modifier, and "save" needs S to go down while Ctrl is
    // held. The release and second press below supply that.
    frame({Key::LeftControl});
    EXPECT_EQ(codes.get(keys), "") << "Ctrl+S went down earlier, S was held before Ctrl";
    frame({}, {Key::S});
    frame({Key::S});
    EXPECT_EQ(codes.get(keys), "save");
    frame();
    EXPECT_EQ(codes.get(keys), "") << "one-shot ids report once";
    // Ctrl is still held from before, so the binding on Alt+Z does not match either.
    frame({Key::RightAlt}, {Key::S});
    frame({Key::Z});
    EXPECT_EQ(codes.get(keys), "") << "Ctrl+Alt matches nothing but combination 5";
    frame({}, {Key::LeftControl, Key::RightAlt, Key::Z});
    frame({Key::LeftShift});
    EXPECT_EQ(codes.get(keys), "shift");
    frame();
    EXPECT_EQ(codes.get(keys), "shift");
    keys.textEntry = true;
    // Shift is released so that S arrives without a modifier and only `textEntry` can hold "size"
    // back.
    frame({}, {Key::LeftShift});
    frame({Key::S});
    EXPECT_EQ(codes.get(keys), "") << "keys typed into a text field are no shortcuts";
}

// An extra modifier spoils a match as much as a missing one, and a value without a meaning, such
// as 6, does not match even with nothing held.
TEST(CodeManagerModifiers, MatchExactly) {
    struct Case {
        int control;
        ModifierState held;
        bool matches;
    } cases[] = {
        {0, {}, true},
        {0, {.shift = true}, false},
        {1, {.ctrl = true}, true},
        {1, {.ctrl = true, .shift = true}, false},
        {4, {.command = true}, true},
        {5, {.ctrl = true, .alt = true, .shift = true}, true},
        {5, {.ctrl = true, .alt = true, .shift = true, .command = true}, false},
        {6, {}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(codeManager::ModifierMatches(c.control, c.held), c.matches) << c.control;
}

}  // namespace
}  // namespace vt
