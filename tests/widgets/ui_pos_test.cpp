/*
 * Drives panels with raw pointer events and simulated time, and checks how they are pinned,
 * undocked, sized and placed. Most tests create a panel, let one frame pass for its start and then
 * overwrite the fields under test. edit_t runs through nearly all of them: a press, a double click
 * or a long hold raises it, and the layout tests set it by hand before the frame that is to move
 * or size a panel. Holding is noticed on a drag, so each timed press is followed by one at the
 * same place.
 */
#include "widgets/ui_pos.h"

#include "widgets/ui_slider.h"
#include "widgets/widget_fixture.h"

namespace vt {
namespace {

class Panels : public WidgetTest {
protected:
    ui_pos& make(const std::string& name, std::string_view category, Rect rect = {0, 0, 2, 2}) {
        ui_pos& panel = scene().create(name).add<ui_pos>();
        // Set before the frame, so that the panel's start already sees it. The rectangle and
        // edit_t come after the frame, so that the start cannot overwrite them.
        panel.categroy = category;
        run("frames 1");  // its start
        panel.m_rect = rect;
        panel.edit_t = 0;
        return panel;
    }
    void click(ui_pos& panel, Vec2 at, double hold = 0.1) {
        panel.onMouse(int(at.x), int(at.y), int(UiEvent::Press), 0);
        run(fmt::format("seconds {}", hold));
        // Does not move the pointer; it lets the panel take note of how long the press has lasted
        // before the release ends it.
        panel.onMouse(int(at.x), int(at.y), int(UiEvent::Drag), 0);
        panel.onMouse(int(at.x), int(at.y), int(UiEvent::Release), 0);
    }
};

TEST_F(Panels, ADoubleClickPinsAndTheNextUnpinsAndMovingCancelsIt) {
    launchBare();
    ui_pos& panel = make("p", Category::Dialog);
    const Vec2 at{gameXtoScreen(0), gameYtoScreen(0)};
    click(panel, at);
    run("seconds 0.15");
    // Ten pixels away from the first click and still its partner: the two need not hit the same
    // point.
    click(panel, at + Vec2(10, 0));
    EXPECT_TRUE(panel.pinned());
    EXPECT_GE(panel.edit_t, 10);

    // The first two clicks are used up as a pair, so this one opens a new pair and only the fourth
    // click toggles the pin.
    click(panel, at);  // a third click alone changes nothing
    EXPECT_TRUE(panel.pinned());
    run("seconds 0.15");
    click(panel, at);
    EXPECT_FALSE(panel.pinned());

    // A press that wanders 15 pixels is no click: the test comes before the one for a held press.
    click(panel, at);
    panel.onMouse(int(at.x), int(at.y), int(UiEvent::Press), 0);
    panel.mouse_t = 0;
    panel.onMouse(int(at.x) + 15, int(at.y), int(UiEvent::Drag), 0);
    // -1 means that no click is waiting for a partner. The wandering press has wiped out the click
    // before it, so the click that follows stands alone and the panel stays unpinned.
    EXPECT_EQ(panel.m_lastClickTime, -1);
    panel.onMouse(int(at.x), int(at.y), int(UiEvent::Release), 0);
    click(panel, at);
    EXPECT_FALSE(panel.pinned());
}

TEST_F(Panels, HoldingFiveSecondsUndocksAndMakesThePanelLive) {
    launchBare();
    // The two states differ in sign, and that decides the outcome: from 0 upwards the hold undocks
    // the panel and sets edit_t to 30, while at -1 it stays docked with edit_t at 0.
    for (const int state : {int(PanelState::Collapsed), -1}) {
        ui_pos& panel = make(fmt::format("p{}", state), Category::Button);
        panel.itemType = state;
        panel.edit_t = 0;
        panel.m_pos_info->x_type = panel.m_pos_info->y_type = int(DockMode::High);
        const Vec2 at{gameXtoScreen(0), gameYtoScreen(0)};
        panel.onMouse(int(at.x), int(at.y), int(UiEvent::Press), 0);
        run("seconds 5.1");
        // The hold takes effect on this drag and not on the passing of 5.1 seconds, so the checks
        // have to come after it.
        panel.onMouse(int(at.x), int(at.y), int(UiEvent::Drag), 0);
        const bool entered = state >= 0;
        EXPECT_EQ(panel.m_pos_info->docked(), !entered) << state;
        EXPECT_EQ(panel.edit_t, entered ? 30 : 0) << state;
        panel.onMouse(int(at.x), int(at.y), int(UiEvent::Release), 0);
    }
}

TEST_F(Panels, OnlyPanelsThatAreNotButtonsHaveATopGrabZone) {
    launchBare();
    const float c = host().m_ui_width;
    for (const auto& [category, expected] : {std::pair{Category::Button, 0}, {Category::Slider, 15}}) {
        ui_pos& panel = make(std::string(category), category, {0, 0, 4 * c, 4 * c});
        panel.ui_width = c;
        panel.edit_t = 0;
        // 1.4 cells below the top edge.
        const Vec2 at{gameXtoScreen(0), gameYtoScreen(2 * c - 1.4f * c)};
        panel.onMouse(int(at.x), int(at.y), int(UiEvent::Press), 0);
        EXPECT_EQ(panel.edit_t, expected) << category;
    }
}

TEST_F(Panels, SizesAsBarMembers) {
    WidgetTestHost& owner = launchBare();
    owner.m_ui_width = 1;
    ui_pos& button = make("b", Category::Button);
    ui_pos& houdu = make("slider_houdu", Category::Slider);
    ui_pos& other = make("slider_x", Category::Slider);
    button.ui_width = houdu.ui_width = other.ui_width = 1;
    for (const int type : {0, 1, 2}) {
        // Only the plain slider depends on the screen type. slider_houdu is 5 cells long on all
        // three and the button one cell square; with a cell of 1 the sizes can be read as cells.
        owner.m_screenType = type;
        EXPECT_EQ(houdu.getSize(), Vec2(5, -1));
        EXPECT_EQ(button.getSize(), Vec2(1, 1));
        EXPECT_EQ(other.getSize(), type == 0 ? Vec2(3, -1) : type == 1 ? Vec2(1, -1) : Vec2(1, 1));
    }
}

class Layout : public Panels {};

TEST_F(Layout, BarsAreSizedFromTheirMembersAndTurnByTheirHint) {
    WidgetTestHost& owner = launchBare();
    // Length and thickness do not grow in proportion to the scale: four times 3.4 would be 13.6
    // and four times 1.2 would be 4.8, but 12.6 and 4.4 are expected.
    for (const auto& [scale, length, thickness] : {std::tuple{1.f, 3.4f, 1.2f}, {4.f, 12.6f, 4.4f}}) {
        owner.settings().tools_scale = scale;
        owner.m_ui_width = 1;
        ui_pos& bar = make("ui_tools", Category::Tools, {0, 0, 1, 1});
        bar.m_pos_info->old_x = 3;
        for (const char* name : {"b1", "b2", "b3"}) {
            make(name, Category::Button);
            bar.m_itemList.push_back(name);
        }
        bar.ui_speed = 3;
        // A bar is laid out while edit_t is running, so it is raised before the one frame in which
        // the size has to appear.
        bar.edit_t = 5;
        run("frames 1");
        EXPECT_NEAR(bar.m_rect.width, length, 1e-4);
        EXPECT_NEAR(bar.m_rect.height, thickness, 1e-4);
        // The second round uses the same names, and members are listed by name. The frame after
        // this lets the removal take effect before they are created again.
        for (const char* name : {"ui_tools", "b1", "b2", "b3"}) scene().find(name)->destroy();
        run("frames 1");
    }

    ui_pos& bar = make("ui_tools_ex", Category::Tools, {0, 0, 1, 1});
    // Docked at the side a bar stands upright, and with x at the centre it lies flat.
    bar.m_pos_info->x_type = int(DockMode::High);
    EXPECT_FALSE(bar.m_pos_info->horizontal());
    bar.m_pos_info->x_type = int(DockMode::Centre);
    EXPECT_TRUE(bar.m_pos_info->horizontal());
}

TEST_F(Layout, ADockedPanelKeepsTenPixelsFromTheEdgeAndJumpsWhenNear) {
    launchBare();
    ui_pos& panel = make("p", Category::Dialog, {0, 0, 1, 1});
    panel.m_pos_info->x_type = int(DockMode::High);
    panel.m_pos_info->y_type = int(DockMode::Centre);
    panel.edit_t = 3;
    panel.ui_speed = 0;
    run("frames 1");
    // The object's own position is what comes to lie 10 pixels from the edge, with half a pixel
    // allowed for the conversion.
    EXPECT_NEAR(gameXtoScreen(panel.object().position().x), float(screen().width) - 10, 0.5f);

    // 151 units away it eases by a fifth; 150 away it is set there at once.
    const Vec3 target = panel.object().position();
    // At 151 units the step is 151 * 0.2 = 30.2; at 150 the whole distance is covered in one
    // frame. The limit itself belongs to the jump.
    for (const auto& [distance, moved] : {std::pair{151.f, 0.2f}, {150.f, 1.f}}) {
        panel.object().setPosition(target + Vec3(0, distance, 0));
        // Renewed in each round, as the frames before have used some of it up.
        panel.edit_t = 3;
        run("frames 1");
        EXPECT_NEAR(target.y + distance - panel.object().position().y, distance * moved, 1e-2) << distance;
    }
}

TEST_F(Layout, AButtonShrinksWhilePressedAndSwellsWhenHeldLong) {
    launchBare();
    ui_pos& button = make("b", Category::Button, {0, 0, 1, 1});
    button.edit_t = 0;
    const Vec2 at{gameXtoScreen(0), gameYtoScreen(0)};
    button.onMouse(int(at.x), int(at.y), int(UiEvent::Press), 0);
    run("seconds 0.2");
    button.onMouse(int(at.x), int(at.y), int(UiEvent::Drag), 0);
    run("frames 1");
    // Relative to a tool button's own scale.
    const float base = toolButtonScale(findWidgetHost()->settings().tools_scale);
    // The change is a fixed amount divided by the width: with a width of 1 a short press gives 0.9
    // of the base scale, and a hold of more than five seconds 1.15.
    EXPECT_NEAR(button.object().localScale().x, base * (1 - 0.1f / button.m_rect.width), 1e-4);
    EXPECT_LT(button.object().localScale().x, base);
    run("seconds 5");
    button.onMouse(int(at.x), int(at.y), int(UiEvent::Drag), 0);
    run("frames 1");
    EXPECT_NEAR(button.object().localScale().x, base * (1 + 0.15f / button.m_rect.width), 1e-4);
}

TEST_F(Layout, AnInformationPanelHoldsAllItsRows) {
    launchWidgets();
    const ui_pos& column = *findPanel("sliders_");
    const Vec3 at = column.object().position();
    for (const std::string& name : column.m_itemList) {
        const ui_slider& row = *scene().find<ui_slider>(name + "_info");
        // The pivot tells how much of the row hangs below its position: a height of 1 with a pivot
        // of 0.5 reaches 0.5 down. The column's position is taken as its middle.
        const float bottom = row.object().position().y - row.m_rect.height * row.m_pivot.y;
        EXPECT_GE(bottom, at.y - column.m_rect.height / 2) << name;
    }
}

}  // namespace
}  // namespace vt
