#include <gmock/gmock.h>

#include "platform/runtime.h"
#include "platform/scene/collider.h"
#include "support/app_test.h"

namespace vt {
namespace {

using testing::ElementsAre;

/// Writes down which of its handlers ran.
struct Recorder : Component {
    std::vector<std::string>* log = nullptr;
    explicit Recorder(std::vector<std::string>* log) : log(log) {}
    void note(std::string what) { log->push_back(object().name() + "." + what); }
    void onStart() override { note("start"); }
    void onPhysicsStep() override { note("step"); }
    void onFrame() override { note("frame"); }
    void onGui() override { note("gui"); }
    void onDestroy() override { note("destroy"); }
};

Routine countFrames(int* count) {
    for (;;) {
        ++*count;
        co_await nextFrame();
    }
}

Routine failAfter(double delay) {
    co_await seconds(delay);
    throw std::runtime_error("routine broke");
}

Routine inner(std::vector<std::string>* log) {
    log->push_back("inner begins");
    co_await physicsStep();
    log->push_back("inner ends");
    throw std::runtime_error("inner failure");
}

Routine outer(std::vector<std::string>* log) {
    try {
        co_await inner(log);
    } catch (const std::exception& failure) {
        log->push_back(std::string("caught ") + failure.what());
    }
    co_await endOfFrame();
    log->push_back("end of frame");
}

class SceneTest : public AppTest {
protected:
    SceneTest() { launchEmpty(); }
    ~SceneTest() override { quit(); }  // its objects write to the log while they are destroyed
    std::vector<std::string> log;
};

TEST_F(SceneTest, AFrameRunsItsPartsInOrder) {
    SceneObject& a = scene().create("a");
    a.add<Recorder>(&log);
    run("frames 1");  // 1/60 s: no physics step is due yet
    EXPECT_THAT(log, ElementsAre("a.start", "a.frame", "a.gui"));
    log.clear();
    run("frames 1");
    EXPECT_THAT(log, ElementsAre("a.step", "a.frame", "a.gui"));

    // Destruction waits for the end of the frame; afterwards references test false.
    const Ref<SceneObject> kept = a;
    a.destroy();
    EXPECT_EQ(scene().find("a"), nullptr);
    EXPECT_TRUE(kept);
    log.clear();
    run("frames 1");
    EXPECT_THAT(log, ElementsAre("a.step", "a.frame", "a.gui", "a.destroy"));
    EXPECT_FALSE(kept);
    EXPECT_THROW(*kept, std::logic_error);
}

TEST_F(SceneTest, PhysicsStepsKeepTheirRateAndCatchUpOnlySoFar) {
    const int64_t before = frameClock().step;
    run("frames 60");
    EXPECT_NEAR(frameClock().step - before, 50, 1);
    const int64_t beforeLongFrame = frameClock().step;
    driver().runtime().runFrame(1.0);  // a frame that took a second
    EXPECT_EQ(frameClock().step - beforeLongFrame, Clock::MaxStepsPerFrame);
}

TEST_F(SceneTest, RoutinesWaitPauseWithTheirObjectAndEndWithTheirComponent) {
    SceneObject& holder = scene().create("holder");
    Component& owner = holder.add<Component>();
    int frames = 0;
    const RoutineHandle counting = owner.start(countFrames(&frames));
    EXPECT_EQ(frames, 1);  // the first step runs at once
    run("frames 3");
    EXPECT_EQ(frames, 4);
    holder.setActive(false);
    run("frames 3");
    EXPECT_EQ(frames, 4);
    holder.setActive(true);
    run("frames 1");
    EXPECT_EQ(frames, 5);

    owner.start(outer(&log));
    run("frames 2");
    EXPECT_THAT(log, ElementsAre("inner begins", "inner ends", "caught inner failure", "end of frame"));

    owner.start(failAfter(0.5));
    run("frames 29");
    EXPECT_TRUE(takeErrors().empty());
    run("frames 1");
    EXPECT_THAT(takeErrors(), ElementsAre(testing::HasSubstr("routine broke")));

    owner.destroy();
    run("frames 1");
    EXPECT_FALSE(counting.running());
    const int atTheEnd = frames;
    run("frames 3");
    EXPECT_EQ(frames, atTheEnd);
}

TEST_F(SceneTest, DelayedCallsRunOnceUnlessTheirNameIsCancelled) {
    Component& owner = scene().create("owner").add<Component>();
    std::vector<std::string> calls;
    owner.invokeLater("save", 0.5, [&] { calls.push_back("save"); });
    owner.invokeLater("save", 0.25, [&] { calls.push_back("save early"); });
    owner.invokeLater("note", 0.25, [&] { calls.push_back("note"); });
    run("seconds 0.3");
    EXPECT_THAT(calls, ElementsAre("save early", "note"));
    EXPECT_TRUE(owner.isInvoking("save"));
    owner.cancelInvoke("save");
    EXPECT_FALSE(owner.isInvoking("save"));
    run("seconds 1");
    EXPECT_THAT(calls, ElementsAre("save early", "note"));
}

TEST_F(SceneTest, AnExceptionInAHandlerEndsThatCallOnly) {
    struct Throwing : Component {
        int frames = 0;
        void onFrame() override {
            ++frames;
            throw std::runtime_error("handler broke");
        }
    };
    Throwing& throwing = scene().create("t").add<Throwing>();
    scene().create("b").add<Recorder>(&log);
    run("frames 2");
    EXPECT_EQ(throwing.frames, 2);
    EXPECT_EQ(std::ranges::count(log, "b.frame"), 2);
    EXPECT_EQ(takeErrors().size(), 2u);
}

TEST_F(SceneTest, LooksUpActiveObjectsByNameAndMakesThemFromTemplates) {
    SceneObject& first = scene().create("buffer");
    SceneObject& second = scene().create("buffer");
    EXPECT_EQ(scene().find("buffer"), &first);
    first.setActive(false);
    EXPECT_EQ(scene().find("buffer"), &second);
    second.setName("map");
    EXPECT_EQ(scene().find("buffer"), nullptr);
    EXPECT_EQ(scene().find("map"), &second);
    SceneObject& child = second.createChild("tag");
    EXPECT_EQ(second.findChild("tag"), &child);
    second.setActive(false);
    EXPECT_EQ(scene().find("tag"), nullptr);
    EXPECT_EQ(second.findChild("tag"), &child);

    scene().defineTemplate("row", []() -> SceneObject& {
        SceneObject& row = scene().create("row");
        row.createChild("label").tag = "text";
        return row;
    });
    SceneObject* made = scene().instantiate("row", &first);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->parent(), &first);
    EXPECT_EQ(made->findChild("label")->tag, "text");
    EXPECT_NE(scene().instantiate("row"), made);
    EXPECT_EQ(scene().instantiate("no such template"), nullptr);
}

TEST_F(SceneTest, AnAdditiveSceneComesAndGoesWithItsOwnObjects) {
    scene().create("painting");
    scene().defineScene("scene0", [] { scene().create("showScene").createChild("canvas"); });
    scene().load("scene0");
    EXPECT_TRUE(scene().isLoaded("scene0"));
    EXPECT_TRUE(scene().find("canvas"));
    scene().unload("scene0");
    run("frames 1");
    EXPECT_FALSE(scene().isLoaded("scene0"));
    EXPECT_EQ(scene().find("showScene"), nullptr);
    EXPECT_TRUE(scene().find("painting"));
    EXPECT_THROW(scene().load("scene9"), std::runtime_error);
}

TEST_F(SceneTest, TransformsComposeInALeftHandedSpace) {
    // A quarter turn about y takes the forward axis (+z) to the right (+x); Euler angles turn z, then x, then y.
    EXPECT_NEAR(glm::distance(fromEuler({0, 90, 0}) * Vec3(0, 0, 1), Vec3(1, 0, 0)), 0, 1e-5);
    EXPECT_NEAR(glm::distance(fromEuler({90, 0, 0}) * Vec3(0, 0, 1), Vec3(0, -1, 0)), 0, 1e-5);
    const Quat zxy = fromEuler({30, 40, 50});
    const Quat composed = fromEuler({0, 40, 0}) * fromEuler({30, 0, 0}) * fromEuler({0, 0, 50});
    EXPECT_NEAR(std::abs(glm::dot(zxy, composed)), 1, 1e-5);
    for (const Vec3 angles : {Vec3(10, 20, 30), Vec3(80, 350, 5), Vec3(0, 180, 270)}) {
        EXPECT_NEAR(std::abs(glm::dot(fromEuler(toEuler(fromEuler(angles))), fromEuler(angles))), 1, 1e-5);
    }

    SceneObject& parent = scene().create("parent");
    parent.setLocalPosition({10, 0, 0});
    parent.setLocalRotation(fromEuler({0, 0, 90}));
    parent.setLocalScale(Vec3(2));
    SceneObject& child = parent.createChild("child");
    child.setLocalPosition({1, 0, 0});
    EXPECT_NEAR(glm::distance(child.position(), Vec3(10, 2, 0)), 0, 1e-5);
    EXPECT_NEAR(glm::distance(parent.toLocal(Vec3(10, 2, 0)), Vec3(1, 0, 0)), 0, 1e-5);
    child.setParent(nullptr, SceneObject::Keep::World);
    EXPECT_NEAR(glm::distance(child.position(), Vec3(10, 2, 0)), 0, 1e-5);
    EXPECT_EQ(child.lossyScale(), Vec3(2));
    EXPECT_THROW(parent.setParent(&parent), std::logic_error);
}

TEST_F(SceneTest, LineTestsFindTheNearestColliderOnTheLayersAsked) {
    const auto box = [](const char* name, Vec3 at, Layer layer) -> SceneObject& {
        SceneObject& made = scene().create(name);
        made.setLocalPosition(at);
        made.layer = layer;
        made.add<Collider>(makeBox(Vec3(2)));
        return made;
    };
    SceneObject& near = box("near", {0, 0, 0}, Layer::Ui);
    SceneObject& far = box("far", {0, 0, 5}, Layer::Default);
    EXPECT_EQ(lineTest({0, 0, -10}, {0, 0, 10}, AllLayers), &near);
    EXPECT_EQ(lineTest({0, 0, -10}, {0, 0, 10}, maskOf(Layer::Default)), &far);
    EXPECT_EQ(lineTest({0, 0, -10}, {0, 0, -2}, AllLayers), nullptr);  // stops short
    EXPECT_EQ(lineTest({3, 0, -10}, {3, 0, 10}, AllLayers), nullptr);
    EXPECT_NEAR(*near.get<Collider>()->intersect({0, 0, -10}, {0, 0, 10}), 0.45f, 1e-5);
    near.setActive(false);
    EXPECT_EQ(lineTest({0, 0, -10}, {0, 0, 10}, AllLayers), &far);
}

TEST_F(SceneTest, TheClosestPointOfAConvexBody) {
    SceneObject& body = scene().create("body");
    body.setLocalPosition({1, 0, 0});
    body.setLocalRotation(fromEuler({0, 0, 45}));
    body.setLocalScale({2, 2, 2});  // a cube of side 2 turned about z
    const Collider& collider = body.add<Collider>(makeBox());
    struct Case {
        Vec3 query, closest;
    };
    const float corner = std::sqrt(2.f);  // the turned cube's corner on the x axis lies this far from its centre
    for (const Case& c : {Case{{1.2f, 0.3f, 0.5f}, {1.2f, 0.3f, 0.5f}},  // inside
                          Case{{1, 0, 5}, {1, 0, 1}},                    // straight above a face
                          Case{{10, 0, 0}, {1 + corner, 0, 0}},          // beyond an edge
                          Case{{10, 0, 10}, {1 + corner, 0, 1}}}) {      // beyond a corner
        EXPECT_NEAR(glm::distance(collider.closestPoint(c.query), c.closest), 0, 1e-4)
            << c.query.x << " " << c.query.y << " " << c.query.z;
    }
}

}  // namespace
}  // namespace vt
