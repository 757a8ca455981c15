// The five paints told apart by properties of their pixels: one stroke of each in the same colour, read from its
// layer and from the lit screen under two light angles.
#include <numeric>

#include "engine/buffer_temp.h"
#include "platform/runtime.h"
#include "support/app_test.h"

namespace vt {
namespace {

struct Measured {
    int alpha = 0;          ///< cover at the stroke's middle, 0 to 255
    float height = 0;       ///< thickness there, 0 to 1
    float highestEdge = 0;  ///< the highest thickness across the stroke
    int metal = 0;          ///< the paper information's metal there
    int centre = 0;         ///< lit brightness there (r + g + b)
    int darkest = 0;        ///< the darkest lit point across the stroke
    double sweep = 0;       ///< how unevenly the stroke's brightness changes when the light turns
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
    m.height = heightAt(middle);
    m.metal = info.at(middle.x, middle.y).b;
    const Bitmap lit = driver().shot();
    m.centre = brightness(lit.at(640, 719 - 360));
    m.darkest = m.centre;
    for (int y = 250; y <= 470; ++y) {
        m.highestEdge = std::max(m.highestEdge, heightAt(at(y)));
        m.darkest = std::min(m.darkest, brightness(lit.at(640, 719 - y)));
    }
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

}  // namespace
}  // namespace vt
