/*
 * Checks which overlapping boxes the physics step reports to each other, how often, and what a
 * report may change while the step is still handing out others. Each test builds its own engine,
 * asks it for the Physics system, places boxes that carry a counting component, runs simulated
 * time and reads the counts. No soldier or crowd code takes part.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/PhysicsLayers.h"

namespace hexfront {
namespace {

// Counts the contact reports its object receives.
struct Recorder : Component {
    int enters = 0, stays = 0;
    void OnTriggerEnter(BoxCollider&) override { ++enters; }
    void OnTriggerStay(BoxCollider&) override { ++stays; }
};

Recorder* Box(Engine& engine, int layer, Vec3 at, Vec3 size = {0.6f, 1.6f, 0.6f}) {
    GameObject* o = engine.CreateObject("Box");
    o->layer = layer;
    o->localPosition = at;
    // The collider's centre is raised by half its height, so `at` is the point under the box: with
    // height 1.6 it spans 0 to 1.6 above it.
    o->AddComponent<BoxCollider>(Vec3{0.0f, size.y * 0.5f, 0.0f}, size);
    return o->AddComponent<Recorder>();
}

TEST(Contacts, OnlyLayersThatMeetReportAStartThenEveryStepWhileTheyTouch) {
    struct Case {
        int a, b;
        bool meet;
    };
    using L = PhysicsLayers;
    for (Case c : {Case{L::kBlueSoldier, L::kRedSoldier, true}, Case{L::kBlueSoldier, L::kBlueSoldier, false},
                   Case{L::kRedSoldier, L::kRedSoldier, false}, Case{L::kRedSoldier, L::kTile, true},
                   Case{L::kBlueSoldier, L::kTile, true}, Case{L::kTile, L::kTile, false},
                   Case{L::kDefault, L::kRedSoldier, false}}) {
        SCOPED_TRACE(testing::Message() << "layers " << c.a << " and " << c.b);
        Engine engine;
        engine.System<Physics>();
        Recorder* a = Box(engine, c.a, {0.0f, 0.0f, 0.0f});
        Recorder* b = Box(engine, c.b, {0.3f, 0.0f, 0.2f});
        const std::int64_t before = engine.fixedSteps();
        engine.RunSeconds(0.5);
        const int steps = static_cast<int>(engine.fixedSteps() - before);
        EXPECT_EQ(a->enters, c.meet ? 1 : 0);
        EXPECT_EQ(b->enters, c.meet ? 1 : 0);
        // The step that reports the start reports no stay, so 25 steps would give one enter and 24
        // stays.
        EXPECT_EQ(a->stays, c.meet ? steps - 1 : 0);

        // Apart: the contact ends; together again: a new start.
        b->gameObject().localPosition = {5.0f, 0.0f, 0.0f};
        engine.RunSeconds(0.1);
        b->gameObject().localPosition = {0.3f, 0.0f, 0.0f};
        engine.RunSeconds(0.1);
        EXPECT_EQ(a->enters, c.meet ? 2 : 0);
    }
}

TEST(Contacts, AReportThatDeactivatesAnObjectEndsItsOtherContactsThatStep) {
    struct Deactivator : Component {
        void OnTriggerEnter(BoxCollider&) override { gameObject().SetActive(false); }
    };
    Engine engine;
    engine.System<Physics>();
    Recorder* red1 = Box(engine, PhysicsLayers::kRedSoldier, {0.0f, 0.0f, 0.0f});
    Recorder* blue = Box(engine, PhysicsLayers::kBlueSoldier, {0.2f, 0.0f, 0.0f});
    blue->gameObject().AddComponent<Deactivator>();
    Recorder* red2 = Box(engine, PhysicsLayers::kRedSoldier, {0.4f, 0.0f, 0.0f});
    engine.RunSeconds(0.2);
    // Blue touches both reds, and whichever report comes first switches it off before the second.
    // The reds overlap each other too, 0.4 apart at 0.6 wide, but their layers do not meet and add
    // no enter.
    EXPECT_EQ(red1->enters + red2->enters, 1);
    EXPECT_FALSE(blue->gameObject().activeSelf());
}

}  // namespace
}  // namespace hexfront
