// Seeded random sequences of strokes and layer commands, undone and redone, checked against a plain model of the
// history: each step is the whole list of layers with the strokes each holds.
#include <random>

#include "engine/buffer_temp.h"
#include "support/app_test.h"

namespace vt {
namespace {

// Strokes are held as a set of cell numbers, so the order of painting is not compared. The
// identity is checked against the engine layer's `index` and travels with the layer when it
// changes position, so a swap of two empty layers still shows.
struct ModelLayer {
    int identity;
    std::set<int> strokes;  ///< cells painted
    bool operator==(const ModelLayer&) const = default;
};
using ModelState = std::vector<ModelLayer>;

/// The history as the user sees it: a list of states, one shown.
struct Model {
    // After a push or a restore, `live` equals `steps[shown]`. What lies behind `shown` can be
    // undone, what lies ahead can be redone.
    std::vector<ModelState> steps;
    ModelState live;
    // `current` is a position, not an identity, and is not part of a step, so undo does not bring
    // an old selection back. `nextIdentity` does not go back either: add (1), back, add gives 2.
    int shown = 0, current = 0, nextIdentity = 0;

    // The caller changes `live` first, then pushes it as the newest step.
    void push(bool stroke) {
        // A new step after some undos discards the steps that could be redone.
        if (!steps.empty()) steps.resize(shown + 1);
        // Only a stroke trims the oldest steps; layer commands let the list grow past the depth.
        // Trimming comes before the append, so with a depth of D a stroke leaves at most D + 1
        // states, which is D undos.
        if (stroke) {
            while (steps.size() > size_t(LayerStack::StrokeUndoDepth)) steps.erase(steps.begin());
        }
        steps.push_back(live);
        shown = int(steps.size()) - 1;
    }
    // The restored step may have fewer layers than the selection needs: at position 2 of three
    // layers, going back to two gives 1. The clamp needs at least one layer, which holds because
    // the model does not drop its last.
    void restore() {
        live = steps[shown];
        current = std::clamp(current, 0, int(live.size()) - 1);
    }
};

class History : public AppTest {
protected:
    static constexpr int Columns = 9, Rows = 5;

    // The tests with several seeds call this again for each one, so `buffer` has to be looked up
    // again after every launch.
    void SetUp() override {
        launch();
        buffer = scene().find<bufferTemp>("buffer");
        buffer->brush().m_info.size = 24;
    }

    /// Cells of the canvas clear of the interface around it (the sliders, the lists, the bars).
    /// Clear of the interface: below the brush list and the paint list, above the layer list's row.
    Vec2 cellOnScreen(int cell) const { return {120 + (cell % Columns) * 110, 135 + (cell / Columns) * 120}; }

    // Samples halfway along the 30 wide stroke that starts at the cell's point. The stroke line
    // counts y from the top and the mapping from the bottom, hence the flip: on a screen 720 high,
    // cell 10 starts at (230, 255) and is read at (245, 464).
    bool painted(const DrawLayer& layer, int cell) {
        const Vec2 at = cellOnScreen(cell);
        const Vec2 canvas = buffer->mapping().toCanvas({at.x + 15, screen().height - 1 - at.y});
        return layer.layer->read({int(canvas.x), int(canvas.y), 1, 1}).at(0, 0).a > 60;
    }

    // A failed ASSERT leaves only this function, so the caller has to check for it before going
    // on.
    void expectMatches(const Model& model, const std::string& step) {
        const std::vector<LayerPtr>& layers = buffer->layerStack().layers();
        ASSERT_EQ(layers.size(), model.live.size()) << step;
        ASSERT_EQ(buffer->layerStack().layer_id, model.current) << step;
        for (size_t i = 0; i < layers.size(); ++i) {
            ASSERT_EQ(layers[i]->index, model.live[i].identity) << step << ", layer " << i;
            for (int cell = 0; cell < Columns * Rows; ++cell)
                ASSERT_EQ(painted(*layers[i], cell), model.live[i].strokes.contains(cell))
                    << step << ", layer " << i << ", cell " << cell;
        }
    }

    // Of ten equally likely actions four are strokes. Each stroke takes a cell not used before,
    // even after an undo, so paint that wrongly stays or returns can be traced to one stroke.
    void runSequence(unsigned seed, int length) {
        std::mt19937 random(seed);
        Model model;
        // Matches a fresh painting: one empty layer of identity 0, pushed as the step that undo
        // cannot pass.
        model.live = {{model.nextIdentity++, {}}};
        model.push(false);
        int nextCell = 0;
        for (int i = 0; i < length && nextCell < Columns * Rows; ++i) {
            const int action = std::uniform_int_distribution(0, 9)(random);
            std::string what;
            if (action <= 3) {
                const Vec2 at = cellOnScreen(nextCell);
                run("stroke {} {} {} {} 6", at.x, at.y, at.x + 30, at.y);
                model.live[model.current].strokes.insert(nextCell++);
                model.push(true);
                what = "stroke";
            } else if (action == 4) {
                run("command add_layer");
                // The new layer goes on top while the selection stays, so the next stroke still
                // lands on the old layer.
                model.live.push_back({model.nextIdentity++, {}});
                model.push(false);
                what = "add_layer";
            } else if (action == 5) {
                const int position = std::uniform_int_distribution(0, int(model.live.size()) - 1)(random);
                run("command _layer:{}", position);
                // The current layer chosen again opens its settings, which the next strokes must not land on.
                if (position == model.current && scene().find("Image_ui_layer_show"))
                    run("tap close_Image_ui_layer_show\nframes 3");
                // Set only after the comparison above, which needs the previous selection.
                // Choosing a layer pushes no step.
                model.current = position;
                what = "select";
            } else if (action == 6) {
                // Sent with a single layer too: the engine must then refuse, and the model records
                // no step.
                run("command drop_layer");
                if (model.live.size() >= 2) {
                    model.live.erase(model.live.begin() + model.current);
                    // The layer above moves into the freed position and becomes current; dropping
                    // the top one of three moves the selection from 2 to 1.
                    model.current = std::min(model.current, int(model.live.size()) - 1);
                    model.push(false);
                }
                what = "drop_layer";
            } else if (action == 7) {
                const bool up = random() % 2;
                run(up ? "command layer_up" : "command layer_down");
                const int to = model.current + (up ? 1 : -1);
                // A move past either end changes nothing and adds no step, so the next undo must
                // reach the change before it.
                if (model.live.size() >= 2 && to >= 0 && to < int(model.live.size())) {
                    std::swap(model.live[model.current], model.live[to]);
                    model.current = to;
                    model.push(false);
                }
                what = up ? "up" : "down";
            } else if (action == 8) {
                // Runs of undo reach past the oldest step the history keeps.
                for (int times = std::uniform_int_distribution(1, 9)(random); times > 0; --times) {
                    run("command back\nsettle");
                    if (model.shown > 0) --model.shown, model.restore();
                }
                what = "back";
            } else {
                run("command next");
                if (model.shown + 1 < int(model.steps.size())) ++model.shown, model.restore();
                what = "next";
            }
            run("settle");
            expectMatches(model, fmt::format("seed {} step {} ({})", seed, i, what));
            // Once the two differ, every later step would fail as well.
            if (HasFatalFailure()) return;
        }
    }

    bufferTemp* buffer = nullptr;
};

TEST_F(History, RandomSequencesMatchThePlainModelOnTheMaterialPath) {
    for (const unsigned seed : {7u, 8u, 9u}) {
        SetUp();
        runSequence(seed, 60);
    }
}

TEST_F(History, RandomSequencesMatchThePlainModelOnTheComputePath) {
    for (const unsigned seed : {1234u, 1235u}) {
        SetUp();
        run("command engine\nsettle");
        runSequence(seed, 60);
    }
}

// The strokes lie on two layers, so an undo that took the wrong layer would show at x 220 or leave
// the paint at 620.
TEST_F(History, BackUndoesTheLastStrokeOnWhicheverLayerItWas) {
    run("stroke 200 200 260 200 6\ncommand add_layer\nsettle\ncommand _layer:1\nsettle\nstroke 600 200 660 200 6");
    const auto paintedAt = [&](int layer, float x) {
        const Vec2 canvas = buffer->mapping().toCanvas({x, 719 - 200.f});
        return buffer->layerStack().layers()[layer]->layer->read({int(canvas.x), int(canvas.y), 1, 1}).at(0, 0).a > 60;
    };
    EXPECT_TRUE(paintedAt(1, 620));
    run("command back\nsettle");
    EXPECT_FALSE(paintedAt(1, 620));
    EXPECT_TRUE(paintedAt(0, 220));
    run("command next\nsettle");
    EXPECT_TRUE(paintedAt(1, 620));
}

TEST_F(History, AnAddAfterADropTakesAFreshIdentityAndUndoingTheDropBringsThePaintBack) {
    run("command add_layer\nsettle\ncommand _layer:1\nsettle\nstroke 300 300 360 300 6\n"
        "command drop_layer\nsettle\ncommand add_layer\nsettle");
    const std::vector<LayerPtr>& layers = buffer->layerStack().layers();
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_NE(layers[0]->index, layers[1]->index);
    // The first undo takes back the second add, the next one the drop, which returns the painted
    // layer to position 1.
    run("command back\nsettle\ncommand back\nsettle");
    ASSERT_EQ(layers.size(), 2u);
    const Vec2 canvas = buffer->mapping().toCanvas({330, 719 - 300.f});
    EXPECT_GT(layers[1]->layer->read({int(canvas.x), int(canvas.y), 1, 1}).at(0, 0).a, 60);
    EXPECT_LT(buffer->layerStack().layer_id, 2);
}

}  // namespace
}  // namespace vt
