/*
 * Checks the base widget from the bottom up: the meshes it builds, its number checks, its tick
 * count during a press and its default list. The mesh tests read vertices and indices back from
 * the renderer, so their order counts as well as their position. The gesture tests send press,
 * drag and release in that order and let simulated time pass between them.
 */
#include "widgets/ui_touch.h"

#include "widgets/widget_fixture.h"

namespace vt {
namespace {

using Mesh3 = std::vector<Vec3>;

Mesh3 positions(const SceneObject& object) {
    Mesh3 points;
    for (const Vertex& vertex : object.get<MeshRenderer>()->mesh()->vertices()) points.push_back(vertex.position);
    return points;
}

class WidgetBase : public WidgetTest {};

TEST_F(WidgetBase, QuadsAreBuiltFromRepairedSizesAndPivots) {
    launchBare();
    ui_touch& widget = scene().create("w").add<ui_touch>();

    // Nine points form a 3 by 3 grid around the pivot. With a size of 2 by 1 and the pivot in the
    // middle, point 0 is (-1, -0.5) and point 8 is (1, 0.5); the leading 7, 7 does not shift them.
    SceneObject& nine = widget.set_ui(7, 7, 2, 1, nullptr, {0.5f, 0.5f}, nullptr);
    const Mesh3 points = positions(nine);
    ASSERT_EQ(points.size(), 9u);
    EXPECT_EQ(points[0], Vec3(-1, -0.5f, 0));
    EXPECT_EQ(points[4], Vec3(0, 0, 0));
    EXPECT_EQ(points[8], Vec3(1, 0.5f, 0));
    EXPECT_EQ(nine.get<MeshRenderer>()->mesh()->indices(),
              (std::vector<uint32_t>{0, 3, 1, 1, 3, 4, 3, 6, 4, 4, 6, 7, 1, 4, 2, 2, 4, 5, 4, 7, 5, 5, 7, 8}));

    // A negative width, a zero height and a pivot out of bounds are repaired, never refused.
    widget.set_ui(0, 0, -3, 0, nullptr, {NAN, 20}, &nine);
    EXPECT_EQ(widget.m_pivot, Vec2(0.5f, 10));
    const Bounds bounds = nine.get<MeshRenderer>()->mesh()->bounds();
    EXPECT_FLOAT_EQ(bounds.size().x, 3);
    EXPECT_FLOAT_EQ(bounds.size().y, 0.001f);

    // A screen-mapped quad wholly on screen has bounds inside the screen, lowest first.
    widget.set_ui_uv(0, 0, 2, 1, nullptr, {0.5f, 0.5f}, &nine);
    EXPECT_LT(widget.ui_start_x, widget.ui_x);
    EXPECT_LT(widget.ui_start_y, widget.ui_y);
    for (const float bound : {widget.ui_start_x, widget.ui_start_y, widget.ui_x, widget.ui_y}) {
        EXPECT_GE(bound, 0);
        EXPECT_LE(bound, 1);
    }
    // This quad has only four corners, so six indices replace the grid's 24.
    EXPECT_EQ(nine.get<MeshRenderer>()->mesh()->indices(), (std::vector<uint32_t>{0, 2, 1, 1, 2, 3}));
}

TEST_F(WidgetBase, FiniteChecks) {
    EXPECT_TRUE(ui_touch::IsValidRect({0, 0, 1, 2}));
    for (const Rect bad : {Rect{0, 0, 0, 1}, Rect{0, 0, 1, -1}, Rect{0, 0, INFINITY, 1}, Rect{0, 0, 1, NAN}})
        EXPECT_FALSE(ui_touch::IsValidRect(bad));
    EXPECT_EQ(ui_touch::ClampFinite(NAN, 0, 10, 4), 4);
    // An infinite value is not clamped to the nearer end: like NaN it gives the fallback, 4. Only
    // finite input such as 12 is cut to the range.
    EXPECT_EQ(ui_touch::ClampFinite(-INFINITY, 0, 10, 4), 4);
    EXPECT_EQ(ui_touch::ClampFinite(12, 0, 10, 4), 10);
}

TEST_F(WidgetBase, APressIsATapWhileItsTicksAreAtMostFourteen) {
    launchBare();
    ui_touch& widget = scene().create("w").add<ui_touch>();
    widget.m_rect = {0, 0, 1, 1};
    const auto heldFor = [&](double seconds, bool dragged) {
        widget.onMouse(10, 10, int(UiEvent::Press), 0);
        run(fmt::format("seconds {}", seconds));
        if (dragged) widget.onMouse(10, 10, int(UiEvent::Drag), 0);
        return widget.mouse_t;
    };
    // Ticks start at 1 and grow by 3 every 0.1 seconds: 0.4 seconds make 13 and 0.5 make 16, one
    // on either side of the limit.
    EXPECT_EQ(heldFor(0.4, true), 13);
    widget.onMouse(10, 10, int(UiEvent::Release), 0);
    EXPECT_EQ(widget.mouse_t, 0);
    EXPECT_EQ(widget.mouse_x, -1);
    EXPECT_EQ(heldFor(0.5, true), 16);
    widget.onMouse(10, 10, int(UiEvent::Release), 0);
    // Ticks only advance with drags: a press held without one stays a tap.
    EXPECT_EQ(heldFor(3, false), 1);
}

TEST_F(WidgetBase, TheDefaultListThrowsTheSelectedRowAwayOnlyWhenPulledBeyondThreeUnits) {
    launchBare();
    SceneObject& list = scene().create("list");
    ui_touch& widget = list.add<ui_touch>();
    widget.m_rect = {0, 0, 1, 1};
    for (const char* name : {"a", "b", "c"}) widget.addButton(name);
    const float pixelsPerUnit = gameXtoScreen(1) - gameXtoScreen(0);
    const auto pull = [&](float units) {
        widget.onMouse(100, 100, int(UiEvent::Press), 0);
        // Cutting to whole pixels can only shorten the pull, so 3 units never pass the limit by
        // rounding.
        widget.onMouse(int(100 + units * pixelsPerUnit), 100, int(UiEvent::Drag), 0);
        widget.onMouse(0, 0, int(UiEvent::Release), 0);
    };
    pull(3);
    EXPECT_EQ(widget.m_list.size(), 3u);
    pull(3.2f);
    EXPECT_EQ(widget.m_list.size(), 2u);
    // After the removal m_str holds the name of the row thrown away, here the first of the three.
    EXPECT_EQ(widget.m_str, "a");
}

}  // namespace
}  // namespace vt
