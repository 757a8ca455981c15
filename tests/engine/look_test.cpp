// The five paints told apart by properties of their pixels: one stroke of each in the same colour, read from its
// layer and from the lit screen under two light angles.
#include <algorithm>
#include <numeric>

#include "engine/buffer_temp.h"
#include "platform/runtime.h"
#include "support/app_test.h"

namespace vt {
namespace {

struct Measured {
    int alpha = 0;          ///< cover at the stroke's middle, 0 to 255
    float height = 0;       ///< mean thickness over the stroke's middle, 0 to 1
    float highestEdge = 0;  ///< the highest thickness across the stroke
    int metal = 0;          ///< the paper information's metal there
    int centre = 0;         ///< lit brightness there (r + g + b), the median over the middle
    int darkest = 0;        ///< the darkest lit point across the stroke
    double sweep = 0;       ///< how unevenly the stroke's brightness changes when the light turns
    int whiteRun = 0;       ///< the longest run of pure white pixels across the stroke under the resting light
    Bitmap lit;             ///< the screen under the resting light
};

class LookOfThePaints : public AppTest {
protected:
    Measured measure(int paint);
};

Measured LookOfThePaints::measure(int paint) {
    launch();
    run("command reset\nsettle");
    for (int i = 0; i < paint; ++i) run("command paintButton");
    run("settle\ncolor 60 110 180\nstroke 150 360 1130 360 40 0.9\nsettle");
    bufferTemp& buffer = *scene().find<bufferTemp>("buffer");
    const DrawLayer& layer = *buffer.layerStack().layers()[0];
    const Bitmap colour = layer.layer->read(), thickness = layer.data->read(), info = layer.info->read();
    const auto at = [&](int y) { return IVec2(buffer.mapping().toCanvas({640, 719.f - float(y)})); };
    const auto heightAt = [&](IVec2 c) {
        const Pixel p = thickness.at(c.x, c.y);
        return float(p.r * 256 + p.g) / 65535;
    };
    const auto brightness = [](Pixel p) { return int(p.r) + p.g + p.b; };

    Measured m;
    const IVec2 middle = at(360);
    m.alpha = colour.at(middle.x, middle.y).a;
    m.metal = info.at(middle.x, middle.y).b;
    const Bitmap lit = driver().shot();
    // Thickness and brightness of the stroke's middle, over a few of its bristle marks: a single pixel may be a furrow.
    std::vector<int> middleBrightness;
    for (int y = 340; y <= 380; ++y) {
        m.height += heightAt(at(y)) / 41;
        middleBrightness.push_back(brightness(lit.at(640, 719 - y)));
    }
    std::ranges::nth_element(middleBrightness, middleBrightness.begin() + 20);
    m.centre = middleBrightness[20];
    m.darkest = m.centre;
    for (int y = 250; y <= 470; ++y) {
        m.highestEdge = std::max(m.highestEdge, heightAt(at(y)));
        m.darkest = std::min(m.darkest, brightness(lit.at(640, 719 - y)));
    }
    for (int x = 300; x <= 1000; x += 7) {
        for (int y = 200, run = 0; y <= 520; ++y) {
            const Pixel p = lit.at(x, 719 - y);
            run = std::min({p.r, p.g, p.b}) >= 254 ? run + 1 : 0;
            m.whiteRun = std::max(m.whiteRun, run);
        }
    }
    m.lit = lit;
    for (int i = 0; i < 25; ++i) run("command light_button");
    run("settle");
    const Bitmap turned = driver().shot();
    std::vector<double> change;
    for (int y = 330; y <= 390; ++y)
        for (int x = 300; x <= 1000; ++x)
            change.push_back(brightness(turned.at(x, 719 - y)) - brightness(lit.at(x, 719 - y)));
    const double mean = std::accumulate(change.begin(), change.end(), 0.0) / double(change.size());
    for (double d : change) m.sweep += (d - mean) * (d - mean);
    m.sweep = std::sqrt(m.sweep / double(change.size()));
    return m;
}

TEST_F(LookOfThePaints, EachPaintReadsAsItsName) {
    const Measured half = measure(int(Paint::HalfOil)), oil = measure(int(Paint::Oil)),
                   thick = measure(int(Paint::ThickOil)), metal = measure(int(Paint::Metal)),
                   water = measure(int(Paint::WaterColor));

    // "Oil(50%)" half covers; "Oil" covers.
    EXPECT_GT(half.alpha, 255 * 0.3);
    EXPECT_LT(half.alpha, 255 * 0.8);
    EXPECT_GE(oil.alpha, 250);
    // "Oil(Thick)" stands high, with a bank of paint at its edges that throws a shadow.
    EXPECT_GT(thick.height, oil.height * 2);
    EXPECT_GT(thick.highestEdge, thick.height * 1.3f);
    EXPECT_LT(thick.darkest, thick.centre - 60);
    // Only metal paint is metallic, and its reflections move as the light turns while other paint only brightens
    // or darkens.
    EXPECT_GT(metal.metal, 200);
    for (const Measured* other : {&half, &oil, &thick, &water}) {
        EXPECT_EQ(other->metal, 0);
        EXPECT_GT(metal.sweep, other->sweep * 1.5);
    }
    // "Water Color" is transparent, and darker at its rim than in its middle.
    EXPECT_LT(water.alpha, 128);
    EXPECT_LT(water.darkest, water.centre - 60);
}

// The five paints in the same colour, under the same light: each tells from every other at a glance, and none wears
// a glow of clipped white along its lit edge (a highlight on a ridge is a highlight, not a band round the paint).
TEST_F(LookOfThePaints, TheFivePaintsDifferAndNoneGlows) {
    std::vector<Measured> paints;
    for (int paint = 0; paint < 5; ++paint) paints.push_back(measure(paint));
    for (int a = 0; a < 5; ++a) {
        EXPECT_LE(paints[a].whiteRun, 2) << "paint " << a;
        for (int b = a + 1; b < 5; ++b) {
            // Over the body of the stroke, where each paint is at its fullest.
            double sum = 0;
            int count = 0;
            for (int y = 320; y <= 400; ++y)
                for (int x = 300; x <= 1000; ++x, ++count) {
                    const Pixel p = paints[a].lit.at(x, 719 - y), q = paints[b].lit.at(x, 719 - y);
                    sum += (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b)) / 3.0;
                }
            EXPECT_GE(sum / count, 8) << "paints " << a << " and " << b;
        }
    }
}

// How a stroke of a preset ends, read from its layer: a firm stroke of "Oil" from left to right.
class TheEndOfAStroke : public AppTest {
protected:
    struct End {
        std::vector<int> rows;  ///< canvas rows the stroke covers in its middle, bottom to top
        std::vector<int> last;  ///< for each, the last column where the paint still covers half
        Bitmap colour, thickness;
        int middle = 0;  ///< the column of the stroke's middle

        float heightAt(int x, int y) const {
            const Pixel p = thickness.at(x, y);
            return float(p.r * 256 + p.g) / 65535;
        }
        int median() const {
            std::vector<int> sorted = last;
            std::ranges::sort(sorted);
            return sorted[sorted.size() / 2];
        }
        /// The mean last column of the rows between two shares of the stroke's width, 0 its bottom and 1 its top.
        double meanLast(double from, double to) const {
            double sum = 0;
            int count = 0;
            for (size_t i = size_t(from * last.size()); i < size_t(to * last.size()); ++i, ++count) sum += last[i];
            return sum / std::max(count, 1);
        }
    };

    End paint(const std::string& preset) {
        launch();
        run("command reset\nsettle\ncommand paintButton\nsettle");  // "Oil"
        bufferTemp& buffer = *scene().find<bufferTemp>("buffer");
        EXPECT_TRUE(buffer.onLoadDraw(preset));
        run("settle\ncolor 60 110 180\nstroke 300 360 900 360 40 0.9\nsettle");
        const DrawLayer& layer = *buffer.layerStack().layers()[0];
        End end{.colour = layer.layer->read(), .thickness = layer.data->read()};
        const IVec2 middle(buffer.mapping().toCanvas({600, 719 - 360.f}));
        end.middle = middle.x;
        for (int y = 0; y < end.colour.height; ++y) {
            if (end.colour.at(middle.x, y).a < 200) continue;
            int x = end.colour.width - 1;
            while (x > middle.x && end.colour.at(x, y).a < 128) --x;
            end.rows.push_back(y);
            end.last.push_back(x);
        }
        return end;
    }
};

TEST_F(TheEndOfAStroke, AFlatLiftsOffItsBristlesOneByOne) {
    const End flat = paint("data:flat");
    ASSERT_GT(flat.rows.size(), 40u);
    const int width = int(flat.rows.size());
    // Not a box: the bristles end at different places, and the corners lift first.
    const auto [shortest, longest] = std::ranges::minmax(flat.last);
    EXPECT_GT(longest - shortest, width * 0.15);
    EXPECT_LT(std::max(flat.meanLast(0, 0.12), flat.meanLast(0.88, 1)), flat.meanLast(0.35, 0.65) - width * 0.05);
    // Ridged: where it lifts, the paint stands in ridges along the bristles, while the body of the stroke is even.
    const int lift = flat.median() - width / 25;
    std::vector<float> atLift, inBody;
    for (size_t i = size_t(width * 0.3); i < size_t(width * 0.7); ++i) {
        atLift.push_back(flat.heightAt(lift, flat.rows[i]));
        inBody.push_back(flat.heightAt(flat.middle, flat.rows[i]));
    }
    const float body = std::ranges::max(inBody);
    EXPECT_LT(body - std::ranges::min(inBody), body * 0.1f);
    EXPECT_GT(std::ranges::max(atLift) - std::ranges::min(atLift), body * 0.3f);
}

TEST_F(TheEndOfAStroke, AKnifeLeavesARidgeOfPushedPaintWhereItLifts) {
    const End knife = paint("data:knife");
    ASSERT_GT(knife.rows.size(), 40u);
    const int width = int(knife.rows.size()), end = knife.median();
    float ridge = 0, body = 0;
    for (size_t i = size_t(width * 0.3); i < size_t(width * 0.7); ++i) {
        const int y = knife.rows[i];
        for (int x = end - width / 6; x <= end; ++x) ridge = std::max(ridge, knife.heightAt(x, y));
        body = std::max(body, knife.heightAt(knife.middle, y));
    }
    EXPECT_GT(ridge, body * 1.6f);
    // The blade leaves the body smooth: no ridge is left along the way.
    const int quarter = (knife.middle + end) / 2;
    float along = 0;
    for (size_t i = size_t(width * 0.3); i < size_t(width * 0.7); ++i)
        along = std::max(along, knife.heightAt(quarter, knife.rows[i]));
    EXPECT_LT(along, body * 1.15f);
}

// A palette knife in red dragged in eight long moves along the lower half of a wet blue stroke, read from the layer
// along the knife's way: the blue it takes up and carries changes the red gradually, on both render paths. Laid back
// enlarged, or changed once a move, it showed as boxes with a step at every move.
class LookOfDraggedPaint : public AppTest {
protected:
    /// A fresh painting with "Oil" chosen, on the compute path or the material path.
    bufferTemp& launchWithOil(bool compute = false) {
        launch();
        run("command reset\nsettle\ncommand paintButton\nsettle");
        if (compute) run("command engine\nsettle");
        return *scene().find<bufferTemp>("buffer");
    }
    /// The canvas pixel under a screen point given as the driver's lines take it (from the top left).
    static IVec2 canvasAt(bufferTemp& buffer, float x, float y) {
        return IVec2(buffer.mapping().toCanvas({x, 719.f - y}));
    }
};

TEST_F(LookOfDraggedPaint, ItChangesAlongTheStrokeWithoutSteps) {
    for (const bool compute : {false, true}) {
        SCOPED_TRACE(compute ? "compute path" : "material path");
        bufferTemp& buffer = launchWithOil(compute);
        ASSERT_TRUE(buffer.onLoadDraw("data:draw0"));
        run("settle\ncolor 60 110 180\nstroke 300 420 800 370 25 0.9\nsettle");
        ASSERT_TRUE(buffer.onLoadDraw("data:knife"));
        run("settle\ncolor 220 40 30\nstroke 450 200 950 263 8 0.9\nsettle");
        const Bitmap colour = buffer.layerStack().layers()[0]->layer->read();
        const auto at = [&](float x, float y) { return canvasAt(buffer, x, y); };
        // Lines along the knife's way, across the band it lays, from after its start to before it lifts.
        const auto way = [](float x) { return 200.f + (x - 450.f) * 63.f / 500.f; };
        int lines = 0, mixedLines = 0, largestStep = 0;
        for (float across = -100; across <= 100; across += 4) {
            const IVec2 from = at(520, way(520) + across), to = at(880, way(880) + across);
            // Between the two rows a line passes, weighted: a line through a gradient across the way makes no step.
            const auto pixel = [&](int x) {
                const float y = float(from.y) + float(to.y - from.y) * float(x - from.x) / float(to.x - from.x);
                const int below = int(std::floor(y));
                const float f = y - float(below);
                const Vec4 c = colour.at(x, below).color().vec() * (1 - f) + colour.at(x, below + 1).color().vec() * f;
                return Pixel::from(c);
            };
            int step = 0, bluest = 0, reddest = 255;
            bool covered = true;
            for (int x = from.x; x < to.x && covered; ++x) {
                const Pixel p = pixel(x), q = pixel(x + 1);
                covered = p.a > 200 && q.a > 200;
                step = std::max({step, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
                bluest = std::max(bluest, int(p.b));
                reddest = std::min(reddest, int(p.r));
            }
            if (!covered) continue;
            ++lines;
            if (bluest > 60 || reddest < 150) ++mixedLines;
            largestStep = std::max(largestStep, step);
        }
        ASSERT_GT(lines, 30);
        EXPECT_GT(mixedLines, lines / 4);  // the knife did take up blue along its way
        EXPECT_LE(largestStep, 6);
    }
}

// A palette knife of "Oil(Thick)" laid in yellow across wet blue: where it is loaded it covers, as a knife of
// impasto does, while its streaks and the ground's tooth show only in its relief. On both render paths.
TEST_F(LookOfDraggedPaint, AKnifeOfImpastoCoversWetPaintWhereItIsLoaded) {
    for (const bool compute : {false, true}) {
        SCOPED_TRACE(compute ? "compute path" : "material path");
        bufferTemp& buffer = launchWithOil(compute);
        run("settle\ncolor 40 90 170\nstroke 250 400 1000 400 30 1\nsettle\ncommand paintButton\nsettle");
        ASSERT_EQ(buffer.brush().paint_id, int(Paint::ThickOil));
        ASSERT_TRUE(buffer.onLoadDraw("data:knife"));
        run("settle\ncolor 214 172 40\nstroke 300 400 950 400 30 0.9\nsettle");
        const Bitmap colour = buffer.layerStack().layers()[0]->layer->read();
        int measured = 0, worst = 0;
        for (float x = 450; x <= 850; x += 20)
            for (float y = 385; y <= 415; y += 5) {
                const IVec2 p = canvasAt(buffer, x, y);
                const Pixel c = colour.at(p.x, p.y);
                ++measured;
                worst = std::max({worst, std::abs(c.r - 214), std::abs(c.g - 172), std::abs(c.b - 40)});
            }
        ASSERT_GT(measured, 100);
        EXPECT_LE(worst, 10);
    }
}

// A knife drawn by pen from a firm press to a light one: where it lifts it scrapes its paint thin, so the ground shows
// through it in patches, while where it is pressed it covers. It laid one even slab from end to end.
TEST_F(LookOfDraggedPaint, AKnifeScrapesItsPaintThinWhereItLifts) {
    bufferTemp& buffer = launchWithOil();
    run("command paintButton\nsettle");
    ASSERT_TRUE(buffer.onLoadDraw("data:knife"));
    std::string pen = "settle\ncolor 200 60 50\n";
    for (int i = 0; i <= 40; ++i) pen += fmt::format("pen {} 360 {:.2f}\n", 250 + i * 18, 1.0 - 0.85 * i / 40.0);
    run(pen + "pen away\nsettle");
    const Bitmap colour = buffer.layerStack().layers()[0]->layer->read();
    const auto cover = [&](float from, float to) {
        std::vector<int> alphas;
        for (float x = from; x <= to; x += 4)
            for (float y = 345; y <= 375; y += 3) {
                const IVec2 p = canvasAt(buffer, x, y);
                alphas.push_back(colour.at(p.x, p.y).a);
            }
        std::ranges::sort(alphas);
        return std::pair{alphas[alphas.size() / 10], alphas[alphas.size() / 2]};  // a low tenth, the median
    };
    const auto [firmLow, firm] = cover(300, 450);
    const auto [liftLow, lift] = cover(880, 960);
    EXPECT_GE(firmLow, 240);
    EXPECT_LT(liftLow, 128) << "cover where it lifts " << liftLow << " " << lift << ", pressed " << firmLow << " "
                            << firm;
    EXPECT_LT(lift, firm - 40);
}

// A daub begun on blank ground and drawn into wet paint: its bristles took up nothing, so it drags the paint it meets.
// It mixed the white of the blank pixels it had taken up into the paint, as if it carried white paint.
TEST_F(LookOfDraggedPaint, ADaubBegunOnBlankGroundDragsThePaintWithoutPalingIt) {
    for (const bool compute : {false, true}) {
        SCOPED_TRACE(compute ? "compute path" : "material path");
        bufferTemp& buffer = launchWithOil(compute);
        run("settle\ncolor 170 30 40\nstroke 250 400 1000 400 30 1\nsettle");
        const auto at = [&](float x, float y) { return canvasAt(buffer, x, y); };
        const auto lightness = [&](const Bitmap& colour, IVec2 p) {
            const Pixel c = colour.at(p.x, p.y);
            return c.a > 200 ? (int(c.r) + int(c.g) + int(c.b)) / 3 : -1;
        };
        const Bitmap before = buffer.layerStack().layers()[0]->layer->read();
        run("tap daub\nsettle\nstroke 620 160 630 470 20 1\nsettle");
        const Bitmap after = buffer.layerStack().layers()[0]->layer->read();
        int measured = 0, palest = 0;
        for (float y = 370; y <= 430; y += 5) {
            const IVec2 p = at(625, y);
            const int was = lightness(before, p), now = lightness(after, p);
            if (was < 0 || now < 0) continue;
            ++measured;
            palest = std::max(palest, now - was);
        }
        ASSERT_GT(measured, 8);
        EXPECT_LE(palest, 8);
    }
}

// "Water Color" with the process off spreads its wash for a few dozen steps after the stroke. Over the whole layer,
// it blurred every oil stroke on it too: a rigger's line faded to a grey smear, with pale fringes.
TEST_F(LookOfDraggedPaint, AWashSpreadsAndLeavesOilOnItsLayerAsItWas) {
    bufferTemp& buffer = launchWithOil();
    ASSERT_TRUE(buffer.onLoadDraw("data:rigger"));
    run("settle\ncolor 170 40 30\nstroke 150 200 1080 200 30 0.9\nsettle");
    const auto layer = [&] { return buffer.layerStack().layers()[0]->layer->read(); };
    const Bitmap oil = layer();
    const auto painted = [](const Bitmap& picture) {
        return std::ranges::count_if(picture.pixels, [](const Pixel& p) { return p.a > 3; });
    };
    ASSERT_TRUE(buffer.onLoadDraw("data:draw0"));
    for (int i = 0; i < 3; ++i) run("command paintButton");
    run("settle\ncolor 40 80 170\nstroke 150 500 1100 500 30 0.9\nframes 1");
    ASSERT_EQ(buffer.brush().paint_id, int(Paint::WaterColor));
    ASSERT_GT(buffer.draw_update, 0);
    const Bitmap fresh = layer();
    run("frames 90\nsettle");
    ASSERT_EQ(buffer.draw_update, 0);
    const Bitmap spread = layer();
    EXPECT_GT(painted(spread), painted(fresh));  // the wash ran out
    // The line keeps its cover and its colour, to its faintest rim.
    int covered = 0, coveredAfter = 0, shifted = 0;
    for (size_t i = 0; i < oil.pixels.size(); ++i) {
        const Pixel before = oil.pixels[i], after = spread.pixels[i];
        covered += before.a > 128;
        coveredAfter += before.a > 128 && after.a > 128;
        if (before.a > 3)
            shifted += std::max({std::abs(before.r - after.r), std::abs(before.g - after.g),
                                 std::abs(before.b - after.b)}) > 8;
    }
    ASSERT_GT(covered, 1000);
    EXPECT_GE(coveredAfter, covered * 0.95);
    EXPECT_EQ(shifted, 0);
}

}  // namespace
}  // namespace vt
