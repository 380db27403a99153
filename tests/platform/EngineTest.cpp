/*
 * Checks the engine's frame loop: when components start, update and are freed, how systems hear of
 * them, and how object transforms combine. Components and systems defined here write what they
 * experience into lists, and the tests step the engine and compare those lists with the expected
 * order. Within a frame the start hooks run before the updates, both in creation order, and due
 * routines follow. Enable and disable hooks run when the switch happens, so tests that look at one
 * frame clear the log first or filter those entries out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Engine.h"

namespace hexfront {
namespace {

// Writes each hook call to a log owned by the test. The unnamed namespace keeps it apart from the
// type of the same name in the contact tests, so the two can be linked into one program.
struct Recorder : Component {
    std::vector<std::string>* log;
    std::string name;
    Recorder(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    void Start() override { log->push_back(name + ".Start"); }
    void Update() override { log->push_back(name + ".Update"); }
    void OnEnable() override { log->push_back(name + ".OnEnable"); }
    void OnDisable() override { log->push_back(name + ".OnDisable"); }
};

// Runs a hook on its frame (or at its start) that switches another object on or off.
struct Switcher : Component {
    std::vector<std::string>* log;
    std::string name;
    GameObject* target = nullptr;
    bool on = true;
    // Chooses the one hook that does the switching: Start when true, otherwise Update on each
    // frame while a target is set.
    bool atStart = false;
    Switcher(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    void Start() override {
        log->push_back(name + ".Start");
        if (atStart && target) target->SetActive(on);
    }
    void Update() override {
        log->push_back(name + ".Update");
        if (!atStart && target) target->SetActive(on);
    }
};

// Notes the frame in which each physics step ran, so the list's length is the number of steps and
// its values show how they spread over the frames.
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
    // Due after one frame's time, it runs once: behind both updates of the first frame and not
    // again in the second.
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
    // Switched off before the first frame, the child has been enabled but never started, so the
    // log holds no Start entry until the parent is back on.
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
// A type of its own, so that the engine makes a second system of the same behaviour instead of
// returning the first.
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
    // Made after three components, this system is told of them in the order they were added. Going
    // object by object would give 0, 2, 1, as the first and third both sit on a.
    EXPECT_EQ(late.orders, all);
    EXPECT_EQ(b->components()[1]->order(), 3u);
    for (std::size_t i = 0; i < engine.objects().size(); ++i)
        EXPECT_EQ(engine.objects()[i]->id(), i);
}

TEST(EngineFrame, PooledObjectsComeBackAtTheirCreationPlace) {
    Engine engine;
    std::vector<std::string> log;
    std::vector<GameObject*> objects;
    for (const char* n : {"a", "b", "c", "d"}) {
        objects.push_back(engine.CreateObject(n));
        objects.back()->AddComponent<Recorder>(&log, n);
    }
    engine.StepFrame();
    // Pooled for several frames, then back in a different order than they left.
    objects[2]->SetActive(false);
    objects[0]->SetActive(false);
    objects[3]->SetActive(false);
    // Full frames have to pass so that the inactive objects really drop out of the update list and
    // must be put back at their places.
    engine.RunFrames(3);
    objects[3]->SetActive(true);
    objects[0]->SetActive(true);
    log.clear();
    engine.StepFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"a.Update", "b.Update", "d.Update"}));
    objects[2]->SetActive(true);
    log.clear();
    engine.StepFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"a.Update", "b.Update", "c.Update", "d.Update"}));
}

TEST(EngineFrame, ObjectsSwitchedDuringAFrameAreVisitedOnlyIfTheirPlaceIsAhead) {
    struct Case {
        const char* what;
        bool targetFirst;  // target made before the switcher
        bool on;
        bool atStart;
        // The entries expected from the one frame under test, with enable and disable calls left
        // out.
        std::vector<std::string> secondFrame;
    };
    const Case cases[] = {
        {"switched on ahead: updated this frame", false, true, false,
         {"s.Update", "t.Update"}},
        {"switched on behind: from the next frame", true, true, false, {"s.Update"}},
        {"switched off ahead: skipped this frame", false, false, false, {"s.Update"}},
        {"switched off behind: already updated", true, false, false, {"t.Update", "s.Update"}},
        {"started ahead by a start hook: starts this frame", false, true, true,
         {"s.Start", "t.Start", "s.Update", "t.Update"}},
        {"started behind by a start hook: starts next frame", true, true, true,
         {"s.Start", "s.Update"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Engine engine;
        std::vector<std::string> log;
        GameObject* holder = engine.CreateObject("s");
        GameObject* target = engine.CreateObject("t");
        Switcher* s = nullptr;
        // The order of adding the components decides who is ahead. The switcher's object is made
        // first in every case, yet the target updates first when its component is older.
        if (k.targetFirst) target->AddComponent<Recorder>(&log, "t");
        s = holder->AddComponent<Switcher>(&log, "s");
        if (!k.targetFirst) target->AddComponent<Recorder>(&log, "t");
        if (k.atStart) {
            // Both wait to start: the target inactive, the switcher disabled.
            target->SetActive(false);
            s->enabled = false;
            // With neither able to start, these frames take both off the list of those waiting,
            // and the switcher is then enabled again just before the frame under test.
            engine.RunFrames(2);
            s->enabled = true;
        } else {
            engine.StepFrame();  // both start
            target->SetActive(!k.on);
            engine.StepFrame();  // an inactive target leaves the list
        }
        // Set only now, because a null target kept the switcher from acting in the frames before.
        s->target = target;
        s->on = k.on;
        s->atStart = k.atStart;
        log.clear();
        engine.StepFrame();
        std::vector<std::string> got;
        for (const std::string& e : log)
            if (e.find("OnEnable") == std::string::npos && e.find("OnDisable") == std::string::npos)
                got.push_back(e);
        EXPECT_EQ(got, k.secondFrame);
    }
}

// A start hook that makes a new component and then switches on objects made after it.
struct Founder : Component {
    std::vector<std::string>* log;
    std::vector<GameObject*> targets;
    explicit Founder(std::vector<std::string>* l) : log(l) {}
    void Start() override {
        log->push_back("f.Start");
        // Made before the targets are switched on, so the new component joins the waiting list
        // while they are still absent from it.
        engine().CreateObject("n")->AddComponent<Recorder>(log, "n");
        for (GameObject* t : targets) t->SetActive(true);
    }
    void Update() override { log->push_back("f.Update"); }
};

TEST(EngineFrame, ComponentsMadeDuringAVisitWaitBehindTheOnesSwitchedOnAheadOfIt) {
    Engine engine;
    std::vector<std::string> log;
    auto* founder = engine.CreateObject("f")->AddComponent<Founder>(&log);
    for (const char* name : {"a", "b", "c"}) {
        GameObject* t = engine.CreateObject(name);
        t->AddComponent<Recorder>(&log, name);
        t->SetActive(false);
    }
    // Keeps the start hook from running in the preparing frame, before its targets are collected.
    founder->enabled = false;
    engine.StepFrame();  // the targets leave the list of those to start
    for (const auto& o : engine.objects())
        if (o->name() != "f") founder->targets.push_back(o.get());
    founder->enabled = true;
    log.clear();
    engine.StepFrame();
    // The targets are older than "n" and start in the same visit, although they rejoin after it
    // was made. "n" waits a frame for its start and its first update.
    const std::vector<std::string> first{"f.Start", "a.Start", "b.Start", "c.Start",
                                         "f.Update", "a.Update", "b.Update", "c.Update"};
    std::vector<std::string> got;
    for (const std::string& e : log)
        if (e.find("OnEnable") == std::string::npos) got.push_back(e);
    EXPECT_EQ(got, first);
    log.clear();
    engine.StepFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"n.Start", "f.Update", "a.Update", "b.Update", "c.Update", "n.Update"}));
}

struct ReleaseProbe : EngineSystem {
    using EngineSystem::EngineSystem;
    std::vector<std::string> heard;  // the released components' names, as each release saw them
    // Runs while the released components can still be reached through their objects. The cast is
    // unchecked, so in a test with this probe only Recorder components may be released.
    void OnComponentsReleased() override {
        for (const auto& o : engine().objects())
            for (const auto& c : o->components())
                if (c->released()) heard.push_back(static_cast<Recorder&>(*c).name);
    }
};

// Releases an object from its per-frame hook.
struct Releaser : Component {
    GameObject* target = nullptr;
    void Update() override {
        if (target) engine().Release(target);
        // Cleared so that a later update does not release the same object again.
        target = nullptr;
    }
};

TEST(EngineRelease, AnObjectAndEverythingBelowItAreFreedAtTheFrameEndAndNothingSeesThemAgain) {
    Engine engine;
    std::vector<std::string> log;
    auto& probe = engine.System<ReleaseProbe>();
    GameObject* a = engine.CreateObject("a");
    a->AddComponent<Recorder>(&log, "a");
    GameObject* b = engine.CreateObject("b", a);
    b->AddComponent<Recorder>(&log, "b");
    GameObject* bChild = engine.CreateObject("b child", b);
    bChild->AddComponent<Recorder>(&log, "b child");
    GameObject* c = engine.CreateObject("c");
    c->AddComponent<Recorder>(&log, "c");
    engine.CreateObject("releaser")->AddComponent<Releaser>()->target = b;
    engine.tweens().Move(*bChild, {1.0f, 0.0f, 0.0f}, 1.0, [&log] { log.push_back("tween done"); });
    engine.StepFrame();
    // Released during the frame, b still had its turn; it is freed once the frame is over.
    EXPECT_EQ(probe.heard, (std::vector<std::string>{"b", "b child"}));
    ASSERT_EQ(engine.objects().size(), 3u);
    EXPECT_EQ(engine.objects()[0].get(), a);
    EXPECT_EQ(engine.objects()[1].get(), c);
    EXPECT_TRUE(a->children().empty());
    EXPECT_EQ(engine.tweens().Running(), 0);

    log.clear();
    // Runs past the tween's length of one second, so a tween that had survived would log its end.
    // The 90 frames give one update each for a and c, 180 entries in all.
    engine.RunSeconds(1.5);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a.Update"), 90);
    EXPECT_EQ(std::count(log.begin(), log.end(), "c.Update"), 90);
    EXPECT_EQ(log.size(), 180u) << "nothing of b is called again, and its tween never completes";
    // A later object never takes a freed one's id, so creation order still sorts the scene.
    EXPECT_EQ(engine.CreateObject("d")->id(), 5u);
    // Five objects were made before this one, with ids 0 to 4. Made objects are counted, not
    // living ones, so the two freed ones still count.
    EXPECT_EQ(engine.objectsMade(), 6u);
}

TEST(EngineFrame, FixedStepsRunFiftyTimesASecond) {
    Engine engine;
    auto& probe = engine.System<FixedProbe>();
    engine.RunFrames(60);
    // Sixty frames last one second, so fifty steps leave ten frames without one.
    EXPECT_EQ(probe.frames.size(), 50u);
    EXPECT_EQ(engine.fixedSteps(), 50);
    // Step k is due at k/50 s: the first at frame 2 (0.033 s), never two in one early frame.
    EXPECT_EQ(probe.frames.front(), 2);
}

TEST(Transform, WorldPositionFollowsParentPositionRotationAndScale) {
    Engine engine;
    GameObject* parent = engine.CreateObject("p");
    parent->SetLocalPosition({0, 0, 24});
    parent->SetLocalRotation(Quat::FromYawDegrees(180.0f));
    parent->SetLocalScale({2, 2, 2});
    GameObject* child = engine.CreateObject("c", parent);
    child->SetLocalPosition({1, 0, 1});
    Vec3 w = child->WorldPosition();
    // Scale, then rotation, then position: (1, 0, 1) doubles to (2, 0, 2), the half turn makes it
    // (-2, 0, -2), and adding the parent's place gives (-2, 0, 22).
    EXPECT_FLOAT_EQ(w.x, -2.0f);
    EXPECT_FLOAT_EQ(w.z, 22.0f);
    // The reverse way has to undo the parent: (3, 1, 20) less its position is (3, 1, -4), turned
    // back (-3, 1, 4), and halved gives the local place (-1.5, 0.5, 2).
    child->SetWorldPosition({3, 1, 20});
    Vec3 back = child->WorldPosition();
    EXPECT_NEAR(back.x, 3.0f, 1e-5);
    EXPECT_NEAR(back.y, 1.0f, 1e-5);
    EXPECT_NEAR(back.z, 20.0f, 1e-5);
}

}  // namespace
}  // namespace hexfront
