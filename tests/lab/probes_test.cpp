/*
 * Launches the app on the "probes" scene, drives it by direct calls or short input scripts, and
 * checks object transforms, a screenshot pixel and texture contents.
 */
#include "lab/probes.h"

#include "support/app_test.h"

namespace vt {
namespace {

using Probes = AppTest;

TEST_F(Probes, RotationHalvesEveryStepAndKeysMoveTheTile) {
    launch({.scene = "probes"});
    SceneObject& leaning = *scene().find("drawTest");
    leaning.setLocalRotation(fromEuler({0, 0, 90}));
    // The tile starts at 90 degrees and each step halves what the last one left: 45, then 22.5.
    for (const float expected : {45.f, 22.5f}) {
        leaning.get<drawTest>()->onPhysicsStep();
        EXPECT_NEAR(toEuler(leaning.localRotation()).z, expected, 0.01);
    }

    const SceneObject& moving = *scene().find("drawTestScript");
    run("hold D\nframes 59\nhold S");
    EXPECT_NEAR(moving.position().x, 5, 0.01);
    run("frames 30");
    EXPECT_NEAR(moving.position().x, 5, 0.01);
}

TEST_F(Probes, AClickWritesBothTargetsAndReleasesThePreviousOnes) {
    launch({.scene = "probes"});
    const MrtTest& probe = *scene().find<MrtTest>("MrtTest");
    // Held weakly so the test itself does not keep the old texture alive, which would make the
    // final check fail.
    const std::weak_ptr<Texture> previous = probe.rtr;
    EXPECT_LT(driver().shot().at(50, 640).r, 100);

    run("down\nup");
    EXPECT_EQ(driver().shot().at(50, 640).r, 255);
    EXPECT_EQ(probe.rtb->readFloats()[0].b, 2);
    EXPECT_EQ(probe._mrt[0], probe.rtr);
    EXPECT_EQ(probe._mrt[1], probe.rtb);
    EXPECT_TRUE(previous.expired());
}

}  // namespace
}  // namespace vt
