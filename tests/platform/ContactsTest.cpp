/*
 * Checks which box colliders the physics system reports as touching, to whom, in what order and
 * for how long. The contact tests build an engine, place boxes on layers, let simulated time run
 * and then read what listener components on those objects have counted or logged. Reports come out
 * of the engine's physics steps, so a moved, switched or released object shows its effect only
 * after another run. A contact opens with one start report and goes on as stay reports, and the
 * checks rely on telling the two apart. One further test runs no time at all and compares
 * component lookup through a collider with lookup through its object.
 */
#include <gtest/gtest.h>

#include <cmath>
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
    // For one touching collider, the first step of contact adds to enters and each later step adds
    // to stays. Two colliders touching at once give two starts.
    int enters = 0, stays = 0;
    void OnTriggerEnter(BoxCollider&) override { ++enters; }
    void OnTriggerStay(BoxCollider&) override { ++stays; }
};

// The collider's centre is raised by half its height, so the box stands on the given point: the
// default size at y = 0 fills 0 to 1.6. The returned listener belongs to the engine's object and
// is also the way back to that object, through gameObject().
Recorder* Box(Engine& engine, int layer, Vec3 at, Vec3 size = {0.6f, 1.6f, 0.6f}) {
    GameObject* o = engine.CreateObject("Box");
    o->layer = layer;
    o->SetLocalPosition(at);
    o->AddComponent<BoxCollider>(Vec3{0.0f, size.y * 0.5f, 0.0f}, size);
    return o->AddComponent<Recorder>();
}

// True when the recorder's object hears of a contact within the next tenth of a second.
bool ReportedOverATenth(Engine& engine, const Recorder& recorder) {
    // Starts and stays are added up so that a new contact and a lasting one both count as being
    // reported. At 50 steps a second the run holds about five physics steps.
    const int reports = recorder.enters + recorder.stays;
    engine.RunSeconds(0.1);
    return recorder.enters + recorder.stays > reports;
}

// The two boxes stand 0.3 and 0.2 apart, less than their width of 0.6, so they overlap in every
// case and the layers alone decide whether something is reported. A fresh engine per case keeps
// contacts from carrying over.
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
        // Asked both ways round, because the answer must not depend on which collider of a pair
        // comes first.
        EXPECT_EQ(L::Meet(c.a, c.b), c.meet);
        EXPECT_EQ(L::Meet(c.b, c.a), c.meet);
        Engine engine;
        // Called for its effect: asking for a system makes it if it is not there yet, and without
        // the physics system nothing would look for contacts.
        engine.System<Physics>();
        Recorder* a = Box(engine, c.a, {0.0f, 0.0f, 0.0f});
        Recorder* b = Box(engine, c.b, {0.3f, 0.0f, 0.2f});
        const std::int64_t before = engine.fixedSteps();
        engine.RunSeconds(0.5);
        // The step count is read from the engine because the first step of contact is a start and
        // not a stay: half a second with 25 steps gives 1 enter and 24 stays.
        const int steps = static_cast<int>(engine.fixedSteps() - before);
        EXPECT_EQ(a->enters, c.meet ? 1 : 0);
        EXPECT_EQ(b->enters, c.meet ? 1 : 0);
        EXPECT_EQ(a->stays, c.meet ? steps - 1 : 0);

        // Apart: the contact ends; together again: a new start.
        b->gameObject().SetLocalPosition({5.0f, 0.0f, 0.0f});
        // Steps have to run while the boxes are 5 apart. Moved away and back with no step between,
        // the contact would never be seen to end and no second start would follow.
        engine.RunSeconds(0.1);
        b->gameObject().SetLocalPosition({0.3f, 0.0f, 0.0f});
        engine.RunSeconds(0.1);
        EXPECT_EQ(a->enters, c.meet ? 2 : 0);
    }
}

// Both reds stand on one spot and blue overlaps each of them, which gives two contacts, since the
// reds do not meet each other. Releasing one red must end its own contact and leave the other
// untouched.
TEST(Contacts, ReleasedCollidersLeaveAndALastingContactOfOthersGoesOnAsOne) {
    Engine engine;
    engine.System<Physics>();
    Recorder* gone = Box(engine, PhysicsLayers::kRedSoldier, {0.0f, 0.0f, 0.0f});
    Recorder* red = Box(engine, PhysicsLayers::kRedSoldier, {0.0f, 0.0f, 0.0f});
    Recorder* blue = Box(engine, PhysicsLayers::kBlueSoldier, {0.3f, 0.0f, 0.0f});
    engine.RunSeconds(0.2);
    ASSERT_EQ(red->enters, 1);
    ASSERT_EQ(gone->enters, 1);
    const int stays = blue->stays;
    // The released object is freed when a frame ends, so gone must not be used after the next run.
    engine.Release(&gone->gameObject());
    engine.RunSeconds(0.2);
    EXPECT_EQ(red->enters, 1) << "the contact lasted: no second start";
    // Both starts date from before the release, one for each red. A third would mean that the
    // remaining contact had been dropped and begun anew.
    EXPECT_EQ(blue->enters, 2);
    EXPECT_GT(blue->stays, stays);
    // The count is of pairs, not of reports: blue and red both hear of this contact, yet it counts
    // once.
    EXPECT_EQ(engine.System<Physics>().ContactCount(), 1u);
    // A collider made afterwards joins as usual.
    Recorder* late = Box(engine, PhysicsLayers::kRedSoldier, {0.3f, 0.0f, 0.2f});
    engine.RunSeconds(0.1);
    EXPECT_EQ(late->enters, 1);
    // The late box overlaps the other red as well, but that pair does not meet, so the count rises
    // by its contact with blue alone, from 1 to 2.
    EXPECT_EQ(engine.System<Physics>().ContactCount(), 2u);
}

// Blue stands 0.2 from either red and so touches both within the same step. Its first start report
// switches it off, and the second pair must then be dropped although it was already overlapping.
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
    // The sum is checked rather than one red by name, so the test holds whichever pair is reported
    // first.
    EXPECT_EQ(red1->enters + red2->enters, 1);
    EXPECT_FALSE(blue->gameObject().activeSelf());
}

// Logs "self>other" for every start of contact, shared by all boxes of a test.
struct OrderLog : Component {
    // Must be set before the first step with a contact, as the hook uses it without a check. The
    // vector belongs to the test.
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter(BoxCollider& other) override {
        log->push_back(gameObject().name() + ">" + other.gameObject().name());
    }
};

TEST(Contacts, StartsAreReportedInObjectOrderWhateverTheLayers) {
    // Tiles and soldiers of both sides made in turns, all on one spot: every pair that meets is
    // reported by the earlier object first, pairs in the order of their earlier then later object.
    Engine engine;
    engine.System<Physics>();
    std::vector<std::string> log;
    using L = PhysicsLayers;
    const std::pair<const char*, int> made[] = {{"T0", L::kTile}, {"B1", L::kBlueSoldier}, {"T2", L::kTile},
                                                {"R3", L::kRedSoldier}, {"B4", L::kBlueSoldier}};
    for (auto [name, layer] : made) {
        GameObject* o = engine.CreateObject(name);
        o->layer = layer;
        o->AddComponent<BoxCollider>(Vec3{0.0f, 0.5f, 0.0f}, Vec3{1.0f, 1.0f, 1.0f});
        o->AddComponent<OrderLog>()->log = &log;
    }
    // More than one step fits in this time, but only starts are logged, so the steps after the
    // first add nothing.
    engine.RunSeconds(0.05);
    // Five boxes form ten pairs. T0 with T2 and B1 with B4 do not meet, which leaves eight pairs
    // with two entries each. B1 comes before T2 in their pair because it was made earlier, though
    // its layer differs.
    const std::vector<std::string> expected = {"T0>B1", "B1>T0", "T0>R3", "R3>T0", "T0>B4", "B4>T0",
                                               "B1>T2", "T2>B1", "B1>R3", "R3>B1", "T2>R3", "R3>T2",
                                               "T2>B4", "B4>T2", "R3>B4", "B4>R3"};
    EXPECT_EQ(log, expected);
}

TEST(Contacts, ATileIsMetWhereItStandsNowAfterItRisesMovesOrComesBack) {
    // A soldier stands at the origin, its box from 0.5 to 2.1 high; the tile's box is 1.5 wide and
    // as high as its vertical scale. Each change of the tile must be seen at the next step.
    struct Case {
        const char* what;
        // At x = 3 the tile is out of reach, as the half widths 0.75 and 0.3 add up to 1.05. The
        // box is 1 high and centred at 0.5, so a scale of 0.3 ends it at 0.3, under the soldier's
        // lower edge, while 3 reaches well into it.
        float x, height;
        bool active;
        // A plain function pointer, so the lambdas in the table cannot capture and reach
        // everything through the tile they are handed.
        void (*change)(GameObject& tile);
        bool before, after;
    };
    // In the case that grows the box, a width of 8 reaches 4 to each side, so the tile at x = 3
    // covers -1 to 7 and with it the soldier at 0.
    const Case cases[] = {
        {"rises", 0.0f, 0.3f, true, [](GameObject& t) { t.SetLocalScale(WithY(t.localScale(), 3.0f)); }, false, true},
        {"sinks", 0.0f, 3.0f, true, [](GameObject& t) { t.SetLocalScale(WithY(t.localScale(), 0.3f)); }, true, false},
        {"slides under", 3.0f, 3.0f, true, [](GameObject& t) { t.SetLocalPosition(WithX(t.localPosition(), 0.0f)); }, false, true},
        {"moves with its holder", 3.0f, 3.0f, true, [](GameObject& t) { t.parent()->SetLocalPosition(WithX(t.parent()->localPosition(), -3.0f)); },
         false, true},
        {"grows its box", 3.0f, 3.0f, true, [](GameObject& t) { t.GetComponent<BoxCollider>()->SetSize(WithX(t.GetComponent<BoxCollider>()->size(), 8.0f)); },
         false, true},
        {"is switched off", 0.0f, 3.0f, true, [](GameObject& t) { t.SetActive(false); }, true, false},
        {"comes back", 0.0f, 3.0f, false, [](GameObject& t) { t.SetActive(true); }, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine;
        engine.System<Physics>();
        GameObject* holder = engine.CreateObject("Tiles");
        GameObject* tile = engine.CreateObject("Tile", holder);
        tile->layer = PhysicsLayers::kTile;
        tile->SetLocalPosition({c.x, 0.0f, 0.0f});
        tile->SetLocalScale({1.0f, c.height, 1.0f});
        tile->AddComponent<BoxCollider>(Vec3{0.0f, 0.5f, 0.0f}, Vec3{1.5f, 1.0f, 1.5f});
        tile->SetActive(c.active);
        Recorder* soldier = Box(engine, PhysicsLayers::kRedSoldier, {0.0f, 0.5f, 0.0f});
        // This check also lets physics steps run on the old state, so the change has to replace
        // something already worked out and not merely be read for the first time.
        EXPECT_EQ(ReportedOverATenth(engine, *soldier), c.before);
        c.change(*tile);
        EXPECT_EQ(ReportedOverATenth(engine, *soldier), c.after);
    }
}

TEST(Contacts, AColliderIsMetHoweverItComesIntoPlay) {
    // A blue soldier at the origin; a red one beside it comes into play or leaves between checks.
    struct Case {
        const char* what;
        // False leaves the physics system unmade until the colliders exist, so it has to find them
        // by itself.
        bool physicsFirst;
        // Sets up the red object before the first check; change then acts between the two checks.
        void (*made)(GameObject& red);
        void (*change)(GameObject& red);
        bool before, after;
    };
    auto nothing = [](GameObject&) {};
    const Case cases[] = {
        {"made before the contact search", false, nothing, nothing, true, true},
        {"starts asleep and wakes", true, [](GameObject& r) { r.SetActive(false); },
         [](GameObject& r) { r.SetActive(true); }, false, true},
        {"falls asleep", true, nothing, [](GameObject& r) { r.SetActive(false); }, true, false},
        {"wakes with its holder", true, [](GameObject& r) { r.parent()->SetActive(false); },
         [](GameObject& r) { r.parent()->SetActive(true); }, false, true},
        {"has its collider switched on", true, [](GameObject& r) { r.GetComponent<BoxCollider>()->enabled = false; },
         [](GameObject& r) { r.GetComponent<BoxCollider>()->enabled = true; }, false, true},
        {"is switched on only after its object wakes", true,
         [](GameObject& r) {
             // Object and collider are switched separately, and waking the object alone must not
             // bring the collider into play. It joins only once its own switch is on too.
             r.SetActive(false);
             r.GetComponent<BoxCollider>()->enabled = false;
         },
         [](GameObject& r) {
             r.SetActive(true);
             r.GetComponent<BoxCollider>()->enabled = true;
         },
         false, true},
        {"sleeps and wakes between two steps", true, nothing,
         [](GameObject& r) {
             // No step runs between the two calls. The check adds starts and stays together, so it
             // asks only that the contact is still reported, not whether it counts as new.
             r.SetActive(false);
             r.SetActive(true);
         },
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine;
        if (c.physicsFirst) engine.System<Physics>();
        Recorder* blue = Box(engine, PhysicsLayers::kBlueSoldier, {0.0f, 0.0f, 0.0f});
        GameObject* red = engine.CreateObject("Red", engine.CreateObject("Holder"));
        red->layer = PhysicsLayers::kRedSoldier;
        red->SetLocalPosition({0.3f, 0.0f, 0.0f});
        red->AddComponent<BoxCollider>(Vec3{0.0f, 0.8f, 0.0f}, Vec3{0.6f, 1.6f, 0.6f});
        c.made(*red);
        // Makes the system in the case that left it out above; in the others it already exists and
        // this changes nothing.
        engine.System<Physics>();
        EXPECT_EQ(ReportedOverATenth(engine, *blue), c.before);
        c.change(*red);
        EXPECT_EQ(ReportedOverATenth(engine, *blue), c.after);
    }
}

// Order must follow the objects and not the moment a collider was added. R0 is the oldest object
// but gets its collider after B1 and R2 have theirs.
TEST(Contacts, AColliderAddedToAnOlderObjectTakesItsPlaceInObjectOrder) {
    Engine engine;
    engine.System<Physics>();
    std::vector<std::string> log;
    auto make = [&](const char* name, int layer, bool collider) {
        GameObject* o = engine.CreateObject(name);
        o->layer = layer;
        if (collider) o->AddComponent<BoxCollider>(Vec3{0.0f, 0.5f, 0.0f}, Vec3{1.0f, 1.0f, 1.0f});
        o->AddComponent<OrderLog>()->log = &log;
        return o;
    };
    GameObject* late = make("R0", PhysicsLayers::kRedSoldier, false);
    make("B1", PhysicsLayers::kBlueSoldier, true);
    make("R2", PhysicsLayers::kRedSoldier, true);
    engine.RunSeconds(0.05);
    EXPECT_EQ(log, (std::vector<std::string>{"B1>R2", "R2>B1"}));

    // The lasting contact of B1 and R2 is not started again; R0 leads its pairs from the front.
    log.clear();
    late->AddComponent<BoxCollider>(Vec3{0.0f, 0.5f, 0.0f}, Vec3{1.0f, 1.0f, 1.0f});
    make("B3", PhysicsLayers::kBlueSoldier, true);
    engine.RunSeconds(0.05);
    // R0 pairs with B1 and B3, and R2 with the new B3. The contact of B1 and R2 would sort between
    // them but has no entry, because it goes on from before.
    EXPECT_EQ(log, (std::vector<std::string>{"R0>B1", "B1>R0", "R0>B3", "B3>R0", "R2>B3", "B3>R2"}));
}

TEST(Contacts, EveryComponentOfTheObjectHearsInComponentOrderAlsoOnesAddedLater) {
    // Listeners with and without contact hooks, before and after the collider, one switched off
    // for a while and one added once the contact lasts.
    struct Named : Component {
        std::string name;
        std::vector<std::string>* log = nullptr;
        void OnTriggerEnter(BoxCollider&) override { log->push_back(name + " enter"); }
        void OnTriggerStay(BoxCollider&) override { log->push_back(name + " stay"); }
    };
    // Has no contact hook at all and sits between two listeners, so passing over it must not
    // disturb the order of the others.
    struct Silent : Component {};
    // Without a start hook of its own, but with a stay hook.
    struct StayOnly : Component {
        std::vector<std::string>* log = nullptr;
        void OnTriggerStay(BoxCollider&) override { log->push_back("stay only"); }
    };
    Engine engine;
    engine.System<Physics>();
    std::vector<std::string> log;
    auto named = [&](GameObject& o, const char* name) {
        auto* n = o.AddComponent<Named>();
        n->name = name;
        n->log = &log;
        return n;
    };
    GameObject* blue = engine.CreateObject("Blue");
    blue->layer = PhysicsLayers::kBlueSoldier;
    named(*blue, "first");
    blue->AddComponent<Silent>();
    blue->AddComponent<BoxCollider>(Vec3{0.0f, 0.5f, 0.0f}, Vec3{1.0f, 1.0f, 1.0f});
    Named* second = named(*blue, "second");
    blue->AddComponent<StayOnly>()->log = &log;
    GameObject* red = engine.CreateObject("Red");
    red->layer = PhysicsLayers::kRedSoldier;
    red->AddComponent<BoxCollider>(Vec3{0.0f, 0.5f, 0.0f}, Vec3{1.0f, 1.0f, 1.0f});

    // The result is a copy, since a plain auto return type drops the reference, so the next call's
    // clear() does not touch a log already handed out.
    auto step = [&] {
        log.clear();
        // Frames are shorter than physics steps: this runs exactly one step.
        for (const std::int64_t next = engine.fixedSteps() + 1; engine.fixedSteps() < next;) engine.StepFrame();
        return log;
    };
    using Log = std::vector<std::string>;
    // The component with only a stay hook is absent from the first step and appears from the
    // second, in its place behind "second".
    EXPECT_EQ(step(), (Log{"first enter", "second enter"}));
    EXPECT_EQ(step(), (Log{"first stay", "second stay", "stay only"}));
    second->enabled = false;
    EXPECT_EQ(step(), (Log{"first stay", "stay only"}));
    second->enabled = true;
    // Added while the contact lasts, it hears stays at once and gets no start of its own. Likewise
    // "second" returns with a stay, because the contact belongs to the collider and did not end
    // while that listener was off.
    named(*blue, "third");
    EXPECT_EQ(step(), (Log{"first stay", "second stay", "stay only", "third stay"}));
}

TEST(Contacts, AColliderAnswersForItsObjectsComponentsAsTheObjectDoesWhateverWasAskedBefore) {
    // Kinds derived from one another, asked in turns, one missing until it is added.
    struct Base : Component {};
    struct Derived : Base {};
    struct Other : Component {};
    struct Late : Component {};
    Engine engine;
    GameObject* o = engine.CreateObject("Piece");
    o->AddComponent<Other>();
    o->AddComponent<Derived>();
    const auto* collider = o->AddComponent<BoxCollider>();
    o->AddComponent<Base>();
    enum Ask { base, derived, other, late, addLate };
    // The order matters: late is asked twice before it is added and twice after, so an earlier
    // answer of none must not stick, and the kinds alternate so that one kind's answer cannot be
    // given for another.
    for (Ask ask : {base, base, derived, base, other, late, derived, addLate, late, base, late, other}) {
        SCOPED_TRACE(testing::Message() << "asking " << ask);
        switch (ask) {
            case base: EXPECT_EQ(collider->GetComponent<Base>(), o->GetComponent<Base>()); break;
            case derived: EXPECT_EQ(collider->GetComponent<Derived>(), o->GetComponent<Derived>()); break;
            case other: EXPECT_EQ(collider->GetComponent<Other>(), o->GetComponent<Other>()); break;
            case late: EXPECT_EQ(collider->GetComponent<Late>(), o->GetComponent<Late>()); break;
            case addLate: o->AddComponent<Late>(); break;
        }
    }
    EXPECT_NE(collider->GetComponent<Late>(), nullptr);
    // The object holds a Derived before its plain Base, and a Derived is a Base too, so asking for
    // Base must yield the earlier Derived.
    EXPECT_EQ(collider->GetComponent<Base>(), static_cast<Base*>(o->GetComponent<Derived>()));
}

TEST(Contacts, ASoldierIsMetWhereItStandsNowWhenAnythingAboveItMoves) {
    // A red soldier 3 to the side under Board > Holder; a blue one stands at the origin. Each
    // change brings the red one onto it and must be seen at the next step.
    struct Case {
        const char* what;
        void (*change)(GameObject& red, GameObject& elsewhere);
    };
    // Each change brings red to x = 0 by another route: -3 + 3 through a moved ancestor, 3 times 0
    // under the shrunken holder, and -3 + 3 under the new parent, where red keeps its local
    // position.
    const Case cases[] = {
        {"its holder moves", [](GameObject& r, GameObject&) { r.parent()->SetLocalPosition(WithX(r.parent()->localPosition(), -3.0f)); }},
        {"the holder's holder moves", [](GameObject& r, GameObject&) { r.parent()->parent()->SetLocalPosition(WithX(r.parent()->parent()->localPosition(), -3.0f)); }},
        {"its holder shrinks", [](GameObject& r, GameObject&) { r.parent()->SetLocalScale({0.0f, 1.0f, 1.0f}); }},
        {"it is handed to another holder", [](GameObject& r, GameObject& e) { r.SetParent(&e); }},
        {"its holder moves while it sleeps",
         [](GameObject& r, GameObject&) {
             // Steps run both before and after the holder moves, so the physics passes through
             // steps with red asleep and must not wake it at its old place.
             r.SetActive(false);
             r.engine().RunSeconds(0.1);
             r.parent()->SetLocalPosition(WithX(r.parent()->localPosition(), -3.0f));
             r.engine().RunSeconds(0.1);
             r.SetActive(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine;
        engine.System<Physics>();
        Recorder* blue = Box(engine, PhysicsLayers::kBlueSoldier, {0.0f, 0.0f, 0.0f});
        GameObject* board = engine.CreateObject("Board");
        GameObject* holder = engine.CreateObject("Holder", board);
        GameObject* elsewhere = engine.CreateObject("Elsewhere", board);
        elsewhere->SetLocalPosition({-3.0f, 0.0f, 0.0f});
        GameObject* red = engine.CreateObject("Red", holder);
        red->layer = PhysicsLayers::kRedSoldier;
        red->SetLocalPosition({3.0f, 0.0f, 0.0f});
        red->AddComponent<BoxCollider>(Vec3{0.0f, 0.8f, 0.0f}, Vec3{0.6f, 1.6f, 0.6f});
        auto touching = [&] {
            const int reports = blue->enters + blue->stays;
            engine.RunSeconds(0.1);
            return blue->enters + blue->stays > reports;
        };
        EXPECT_FALSE(touching());
        c.change(*red, *elsewhere);
        EXPECT_TRUE(touching());
    }
}

// All boxes are 1 wide, so a pair meets up to a distance of exactly 1 along each axis. A gap of
// 0.001 must already keep them apart, in height as well as sideways.
TEST(Contacts, EnemiesMeetExactlyWhereTheirBoxesTouchWhereverTheRestOfTheirSidesStand) {
    // One blue and one red box, 1 wide, with a far-off comrade each so the sides spread wide and
    // the pair stands at the edge of where both sides are; touching faces count as meeting.
    struct Case {
        const char* what;
        Vec3 red;
        bool meet;
    };
    const Case cases[] = {
        {"overlapping", {0.5f, 0.0f, 0.0f}, true},
        {"face to face", {1.0f, 0.0f, 0.0f}, true},
        {"corner to corner", {1.0f, 0.0f, -1.0f}, true},
        {"a hair apart", {1.001f, 0.0f, 0.0f}, false},
        {"one above the other", {0.0f, 1.001f, 0.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine;
        engine.System<Physics>();
        const Vec3 unit{1.0f, 1.0f, 1.0f};
        Recorder* blue = Box(engine, PhysicsLayers::kBlueSoldier, {0.0f, 0.0f, 0.0f}, unit);
        // The comrades stretch the reds towards +40 and the blues towards -40, so the two sides
        // share only a narrow strip around the tested pair.
        Box(engine, PhysicsLayers::kRedSoldier, {40.0f, 0.0f, 30.0f}, unit);
        Recorder* red = Box(engine, PhysicsLayers::kRedSoldier, c.red, unit);
        Box(engine, PhysicsLayers::kBlueSoldier, {-40.0f, 0.0f, -30.0f}, unit);
        engine.RunSeconds(0.1);
        EXPECT_EQ(blue->enters, c.meet ? 1 : 0);
        EXPECT_EQ(red->enters, c.meet ? 1 : 0);
    }
}

TEST(Contacts, ASoldierWalkingOverARowOfTilesMeetsExactlyTheTilesUnderIt) {
    // Tiles 1.5 wide at x = 0, 2 and 4; a soldier 0.6 wide walks across them a quarter at a
    // time and must touch a tile exactly when their centres are at most 1.05 apart.
    Engine engine;
    Physics& physics = engine.System<Physics>();
    GameObject* holder = engine.CreateObject("Tiles");
    std::vector<const BoxCollider*> tiles;
    for (float x : {0.0f, 2.0f, 4.0f}) {
        GameObject* tile = engine.CreateObject("Tile", holder);
        tile->layer = PhysicsLayers::kTile;
        tile->SetLocalPosition({x, 0.0f, 0.0f});
        tiles.push_back(tile->AddComponent<BoxCollider>(Vec3{0.0f, 0.5f, 0.0f}, Vec3{1.5f, 1.0f, 1.5f}));
    }
    Recorder* soldier = Box(engine, PhysicsLayers::kBlueSoldier, {-1.0f, 0.0f, 0.0f});
    const BoxCollider* body = soldier->gameObject().GetComponent<BoxCollider>();
    // The stops run from -1 to 5. At x = 1 the soldier is 1 from tiles 0 and 1 and touches both;
    // at 1.25 it is out of reach of tile 0. Quarters are exact in floating point, so no stop falls
    // on the 1.05 limit itself.
    for (int stop = 0; stop <= 24; ++stop) {
        const float x = -1.0f + 0.25f * static_cast<float>(stop);
        soldier->gameObject().SetLocalPosition(WithX(soldier->gameObject().localPosition(), x));
        engine.RunSeconds(0.05);
        for (std::size_t t = 0; t < tiles.size(); ++t) {
            SCOPED_TRACE(testing::Message() << "soldier at " << x << ", tile " << t);
            // The soldier is passed first although these tiles are older than it, while the tile
            // laid below is newer, so InContact has to answer for either order of age.
            EXPECT_EQ(physics.InContact(body, tiles[t]), std::fabs(x - 2.0f * static_cast<float>(t)) <= 1.05f);
        }
    }
    // A tile laid under it while it stands still is met too.
    soldier->gameObject().SetLocalPosition(WithX(soldier->gameObject().localPosition(), 3.0f));
    engine.RunSeconds(0.05);
    GameObject* laid = engine.CreateObject("Tile", holder);
    laid->layer = PhysicsLayers::kTile;
    laid->SetLocalPosition({3.0f, 0.0f, 0.0f});
    // The soldier has not moved since the last steps, so this contact has to come from the new
    // tile's side.
    const BoxCollider* fresh = laid->AddComponent<BoxCollider>(Vec3{0.0f, 0.5f, 0.0f}, Vec3{1.5f, 1.0f, 1.5f});
    engine.RunSeconds(0.05);
    EXPECT_TRUE(physics.InContact(body, fresh));
}

}  // namespace
}  // namespace hexfront
