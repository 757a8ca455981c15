// The watercolor process in the running application: water and pigment move, dry paint stays, pigment is kept.
#include "watercolor/watercolor_process.h"

#include "support/app_test.h"

namespace vt {
namespace {

bufferTemp& controller() { return *scene().find<bufferTemp>("buffer"); }
WatercolorParticles& particles() { return controller().watercolor(); }

struct LayerSums {
    double cover = 0, water = 0, floating = 0;
    int painted = 0, wet = 0;
};

LayerSums sums(const DrawLayer& layer) {
    LayerSums s;
    const Bitmap colour = layer.layer->read();
    for (int y = 0; y < colour.height; ++y)
        for (int x = 0; x < colour.width; ++x) {
            s.cover += colour.at(x, y).a / 255.0;
            s.painted += colour.at(x, y).a > 3;
        }
    for (const WatercolorParticleState& r : particles().readState(layer)) {
        s.water += r.water;
        s.floating += r.pigmentMass;
        s.wet += r.water > 0.01f;
    }
    return s;
}

class Watercolor : public AppTest {
protected:
    void SetUp() override {
        launch();
        run("command paintButton\nsettle\ncommand paintButton\nsettle\ncommand paintButton\nsettle\n"
            "command paintButton\nsettle\ncolor 40 70 170");
    }
    /// A wash with the process on whose iterations are held back until `release` runs them.
    void heldWash(const std::string& stroke) {
        m_shader = particles().m_watercolorProcessShader;
        particles().m_watercolorProcessShader = nullptr;  // the first burst fails and forgets the layer
        run("command advancedWatercolorProcess_on\n" + stroke + "\nsettle");
        particles().m_watercolorProcessShader = m_shader;
    }
    void release(int layer = 0) {
        particles().QueueWatercolorProcessIterations(72, layer);
        run("settle");
    }
    ComputeShaderPtr m_shader;
};

TEST_F(Watercolor, Debug) {
    heldWash("stroke 300 300 800 320 30 0.8");
    const LayerSums before = sums(*controller().layerStack().layers()[0]);
    const DrawLayer& l = *controller().layerStack().layers()[0];
    const auto profile = [&] {
        const Vec2 at = controller().mapping().toCanvas({550, 719 - 310});
        const Bitmap colour = l.layer->read();
        const auto records = particles().readState(l);
        std::string line;
        for (int y = int(at.y) - 110; y < int(at.y) - 70; y += 1)
            line += fmt::format("{}:{}/{:.2f}/{:.2f} ", y, colour.at(int(at.x), y).a,
                                records.empty() ? 0.f : records[size_t(y) * colour.width + int(at.x)].water,
                                records.empty() ? 0.f : records[size_t(y) * colour.width + int(at.x)].pigmentMass);
        fmt::print("{}\n", line);
    };
    profile();
    WatercolorProcess& process = *scene().find<WatercolorProcess>("buffer");
    for (int i = 0; i < 8; ++i) {
        for (int k = 0; k < 8; ++k) process.RunWatercolorProcessOnLayer(controller().layerStack().layers()[0]);
        profile();
    }
    release();
    profile();
    const LayerSums after = sums(*controller().layerStack().layers()[0]);
    fmt::print("before cover {} water {} floating {} painted {} wet {}\n", before.cover, before.water, before.floating,
               before.painted, before.wet);
    fmt::print("after cover {} water {} floating {} painted {} wet {}\n", after.cover, after.water, after.floating,
               after.painted, after.wet);
}

}  // namespace
}  // namespace vt
