#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"

namespace hexfront {
namespace {

struct Recorder : Component {
    std::vector<std::string>* log;
    std::string name;
    Recorder(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    void Start() override { log->push_back(name + ".Start"); }
    void Update() override { log->push_back(name + ".Update"); }
    void OnEnable() override { log->push_back(name + ".OnEnable"); }
    void OnDisable() override { log->push_back(name + ".OnDisable"); }
};

struct FixedProbe : EngineSystem {
    using EngineSystem::EngineSystem;
    std::vector<std::int64_t> frames;
    void FixedStep(float) override { frames.push_back(engine().frame()); }
};

TEST(EngineFrame, StartsOnceThenUpdatesInCreationOrderAndRoutinesAfterUpdates) {
    Engine engine;
    std::vector<std::string> log;
    engine.CreateObject("a")->AddComponent<Recorder>(&log, "a");
    engine.CreateObject("b")->AddComponent<Recorder>(&log, "b");
    engine.scheduler().StartRoutine(&engine, 1.0 / 60.0, [&] { log.push_back("routine"); });
    engine.StepFrame();
    engine.StepFrame();
    std::vector<std::string> expected{"a.OnEnable", "b.OnEnable", "a.Start",  "b.Start",
                                      "a.Update",   "b.Update",   "routine", "a.Update",
                                      "b.Update"};
    EXPECT_EQ(log, expected);
}

TEST(EngineFrame, DeactivatingAParentDisablesChildrenAndStopsTheirUpdates) {
    Engine engine;
    std::vector<std::string> log;
    GameObject* parent = engine.CreateObject("parent");
    GameObject* child = engine.CreateObject("child", parent);
    child->AddComponent<Recorder>(&log, "c");
    parent->SetActive(false);
    engine.StepFrame();
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_EQ(log, (std::vector<std::string>{"c.OnEnable", "c.OnDisable"}));
    parent->SetActive(true);
    engine.StepFrame();
    EXPECT_EQ(log.back(), "c.Update");
}

struct AddedProbe : EngineSystem {
    using EngineSystem::EngineSystem;
    std::vector<std::uint64_t> orders;
    void OnComponentAdded(Component& c) override { orders.push_back(c.order()); }
};
struct OtherAddedProbe : AddedProbe {
    using AddedProbe::AddedProbe;
};

TEST(EngineSystems, HearOfEveryComponentOnceInCreationOrderWhenMadeBeforeOrAfter) {
    Engine engine;
    std::vector<std::string> log;
    auto& early = engine.System<AddedProbe>();
    GameObject* a = engine.CreateObject("a");
    GameObject* b = engine.CreateObject("b", a);
    a->AddComponent<Recorder>(&log, "a1");
    b->AddComponent<Recorder>(&log, "b1");
    a->AddComponent<Recorder>(&log, "a2");
    auto& late = engine.System<OtherAddedProbe>();
    b->AddComponent<Recorder>(&log, "b2");
    const std::vector<std::uint64_t> all{0, 1, 2, 3};
    EXPECT_EQ(early.orders, all);
    EXPECT_EQ(late.orders, all);
    EXPECT_EQ(b->components()[1]->order(), 3u);
    for (std::size_t i = 0; i < engine.objects().size(); ++i)
        EXPECT_EQ(engine.objects()[i]->id(), i);
}

TEST(EngineFrame, FixedStepsRunFiftyTimesASecond) {
    Engine engine;
    auto& probe = engine.System<FixedProbe>();
    engine.RunFrames(60);
    EXPECT_EQ(probe.frames.size(), 50u);
    EXPECT_EQ(engine.fixedSteps(), 50);
    // Step k is due at k/50 s: the first at frame 2 (0.033 s), never two in one early frame.
    EXPECT_EQ(probe.frames.front(), 2);
}

TEST(Transform, WorldPositionFollowsParentPositionRotationAndScale) {
    Engine engine;
    GameObject* parent = engine.CreateObject("p");
    parent->localPosition = {0, 0, 24};
    parent->localRotation = Quat::FromYawDegrees(180.0f);
    parent->localScale = {2, 2, 2};
    GameObject* child = engine.CreateObject("c", parent);
    child->localPosition = {1, 0, 1};
    Vec3 w = child->WorldPosition();
    EXPECT_FLOAT_EQ(w.x, -2.0f);
    EXPECT_FLOAT_EQ(w.z, 22.0f);
    child->SetWorldPosition({3, 1, 20});
    Vec3 back = child->WorldPosition();
    EXPECT_NEAR(back.x, 3.0f, 1e-5);
    EXPECT_NEAR(back.y, 1.0f, 1e-5);
    EXPECT_NEAR(back.z, 20.0f, 1e-5);
}

}  // namespace
}  // namespace hexfront
