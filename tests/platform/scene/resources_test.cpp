#include <gmock/gmock.h>

#include "platform/core/archive.h"
#include "platform/scene/asset_bundle.h"
#include "support/app_test.h"

namespace vt {
namespace {

using testing::ElementsAre;

class Bundles : public AppTest {
protected:
    Bundles() { launchEmpty(); }

    static Bytes png(Pixel colour) { return Bitmap({2, 2}, colour).encodePng(); }
};

TEST_F(Bundles, GiveTextsTexturesAndMaterialsByNameInAnyCase) {
    const std::string material =
        R"({"shader": "common/unlit.frag", "parameters": [{"name": "_Color", "value": [1, 0.5, 0]}]})";
    const std::vector<ArchiveEntry> entries = {{"presets/Draw0.json", Bytes{'{', '}'}},
                                               {"shape/Round.png", png({9, 8, 7, 255})},
                                               {"materials/paper.mat", Bytes(material.begin(), material.end())}};
    AssetBundlePtr bundle = AssetBundle::open(writeArchive(entries));
    EXPECT_THAT(bundle->assetNames(), ElementsAre("Draw0", "Round", "paper"));
    EXPECT_THAT(bundle->textNames(), ElementsAre("Draw0"));
    EXPECT_EQ(bundle->text("draw0"), "{}");
    EXPECT_EQ(bundle->text("round"), std::nullopt);
    EXPECT_EQ(bundle->texture("ROUND")->read().at(1, 1), (Pixel{9, 8, 7, 255}));
    EXPECT_EQ(bundle->texture("missing"), nullptr);
    const MaterialPtr paper = bundle->material("paper");
    ASSERT_TRUE(paper);
    EXPECT_EQ(paper->vector("_Color"), Vec4(1, 0.5f, 0, 0));

    // What was taken out outlives the bundle, and the bundle is open only while someone holds it.
    const TexturePtr kept = bundle->texture("Round");
    EXPECT_EQ(AssetBundle::allOpen().size(), 1u);
    bundle.reset();
    EXPECT_TRUE(AssetBundle::allOpen().empty());
    EXPECT_EQ(kept->size(), IVec2(2, 2));
    EXPECT_THROW(AssetBundle::open(Bytes(64, 1)), std::runtime_error);
}

TEST_F(Bundles, AMaterialMayNameOnlyOurOwnShaders) {
    for (const char* shader : {"/etc/passwd", "../../secret.frag", "common/../../x.frag", ""}) {
        EXPECT_THROW(resources().parseMaterial(fmt::format(R"({{"shader": "{}"}})", shader)), std::runtime_error)
            << shader;
    }
    EXPECT_TRUE(resources().parseMaterial(R"({"shader": "common/unlit.frag"})"));
}

TEST_F(Bundles, TheImmediatePassDrawsOnlyWhenWhatItShowsChanges) {
    struct Overlay : Component {
        TexturePtr picture = makeTexture({4, 4}, {0, 1, 0, 1});
        std::string text = "Supported MRT count: 8";
        void onGui() override {
            gui().drawTexture({0, 0, 100, 100}, picture, Gui::Opacity::Opaque);
            gui().label({0, 100, 300, 40}, text);
        }
    };
    Overlay& overlay = scene().create("overlay").add<Overlay>();
    Runtime& runtime = driver().runtime();
    runtime.drawOnDemand = false;
    EXPECT_TRUE(runtime.runFrame(Clock::FrameSeconds));
    EXPECT_FALSE(runtime.runFrame(Clock::FrameSeconds));
    const Bitmap shown = driver().shot();
    EXPECT_EQ(shown.at(50, 719 - 50), (Pixel{0, 255, 0, 255}));  // top left is the bottom row's far end
    int lit = 0;
    for (int y = 100; y < 140; ++y)
        for (int x = 0; x < 300; ++x) lit += shown.at(x, 719 - y).r > 128;
    EXPECT_GT(lit, 50);
    overlay.text = "Supported MRT count: 4";
    EXPECT_TRUE(runtime.runFrame(Clock::FrameSeconds));
}

}  // namespace
}  // namespace vt
