/*
 * Runs the crowd through its operations and checks what its own rule checks report, where an empty
 * string means that no rule is broken. One test plays a whole level's worth of steps on a single
 * battlefield and asks for the report after each. Two table tests work the other way round: each
 * case starts from a battlefield that reports nothing, breaks one rule by hand and looks for that
 * rule's words in the report. The last test covers the debug build, where an operation that meets
 * a broken rule ends the process.
 */
#include <functional>
#include <string>

#include "CrowdFixture.h"
#include "board/Hexagon.h"
#include "platform/Invariant.h"
#include "platform/PhysicsLayers.h"

namespace hexfront {
namespace {

TEST(RosterRules, HoldThroughEveryRosterOperation) {
    Battlefield field;
    GameObject* tileObject = field.engine.CreateObject("Tile");
    auto* tile = tileObject->AddComponent<Hexagon>();
    // The order matters, as the steps share one battlefield and each starts from what the last one
    // left: red can recruit from the tile because four soldiers were put there two operations
    // before blue's losses.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"spawn blue", [&] { field.SpawnBlue(8); }},
        {"spawn red and its defenders", [&] { field.SpawnRed(6, 3); }},
        {"soldiers wait on a tile",
         [&] { field.crowd->StartCharacterActivitor(4, WhoEnum::none, field.Points(4, 3.0f, 4.0f), tile); }},
        {"blue doubles",
         [&] {
             // The doubling comes after a delay, so time is run on here; otherwise it would land
             // during a later step and be checked under the wrong name.
             field.crowd->MultiplyCharactersDelay(2, WhoEnum::bluePlayer);
             field.engine.RunSeconds(1.1);
         }},
        {"blue loses three", [&] { field.crowd->ResetAFewCharacters(WhoEnum::bluePlayer, 3); }},
        {"red recruits the waiting ones", [&] { field.crowd->ChangeCharacterStatus(WhoEnum::redPlayer, tile); }},
        {"the battle", [&] {
             // Either outcome ends the wait, since wins and fails are added together.
             field.crowd->Fight();
             field.RunUntil(60.0, [&] { return field.wins + field.fails > 0; });
         }},
        {"the level is reset", [&] { field.crowd->ResetAllCharacters(); }},
    };
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        step();
        // Comparing with the empty string, not just testing for it, prints the broken rule when
        // this fails, and the later steps still run.
        EXPECT_EQ(field.crowd->RosterFault(), "");
    }
    // After the reset nobody is in play, so a soldier lost on the way would leave the pool smaller
    // than the number made.
    EXPECT_EQ(field.crowd->Pool().size(), field.crowd->MadeCharacters());
}

TEST(RosterRules, EachBrokenRuleIsNamed) {
    // Each case breaks one rule through what is open to the rest of the game: a pooled soldier,
    // or the one left of a blue crowd of four.
    struct Case {
        const char* rule;
        bool pooled;
        std::function<void(Battlefield&, Character&)> breakIt;
        // A fragment of the report, found by substring, so the case need not know which soldier
        // number the full message carries.
        const char* fault;
    };
    const Case cases[] = {
        {"a pooled soldier with a target", true,
         [](Battlefield& f, Character& c) { c.SetCharacterTarget(f.crowd->CurrentBlueCharacters()[0]); }, "still has a target"},
        {"a pooled soldier with a side", true, [](Battlefield&, Character& c) { c.whoCharacter = WhoEnum::redPlayer; },
         "still has a side"},
        {"a pooled soldier crowned", true, [](Battlefield&, Character& c) { c.ThisIsKing = true; }, "still wears a crown"},
        {"a pooled soldier switched on", true, [](Battlefield&, Character& c) { c.gameObject().SetActive(true); },
         "is still active"},
        {"a pooled soldier listened to", true,
         [](Battlefield& f, Character& c) { c.TargetIsNull.Add(&f, "listener", [](Character*, WhoEnum) {}); },
         "is still listened to"},
        {"a blue soldier of the other side", false,
         [](Battlefield&, Character& c) { c.whoCharacter = WhoEnum::redPlayer; }, "of the blue crowd is of another side"},
        {"a blue soldier on the red layer", false,
         [](Battlefield&, Character& c) { c.gameObject().layer = PhysicsLayers::kRedSoldier; },
         "is on another side's layer"},
        {"a blue soldier nobody hears", false,
         [](Battlefield& f, Character& c) { c.FightCollisionDetection.Remove(f.crowd, "FightCollisionDetected"); },
         "is not heard exactly once"},
        {"a blue soldier heard twice", false,
         [](Battlefield& f, Character& c) {
             // The handler does nothing because it is the number of listeners that counts: the
             // crowd already listens, and this entry makes two.
             c.BoomCollisionDetection.Add(f.crowd, "BoomCollisionDetected", [](Character*) {});
         },
         "is not heard exactly once"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // A new battlefield for each case keeps one case's damage out of the next.
        Battlefield field;
        field.SpawnBlue(4);
        field.crowd->ResetAFewCharacters(WhoEnum::bluePlayer, 3);  // all but the king go back
        // Without a faultless start, the fault found below might not come from the case's own
        // change.
        ASSERT_EQ(field.crowd->RosterFault(), "");
        Character& soldier = c.pooled ? *field.crowd->Pool()[0] : *field.crowd->CurrentBlueCharacters()[0];
        c.breakIt(field, soldier);
        EXPECT_NE(field.crowd->RosterFault().find(c.fault), std::string::npos) << field.crowd->RosterFault();
    }
}

TEST(RosterRules, SoldiersWaitingOnATileAreInPlayOfNoSideAndUnheard) {
    struct Case {
        const char* rule;
        // Returns the soldier to add to the tile, or null when the case has already spoiled one
        // that waits there.
        std::function<Character*(Battlefield&, Hexagon&)> wrongOne;  // put on the tile
        const char* fault;
    };
    const Case cases[] = {
        {"a pooled soldier", [](Battlefield& f, Hexagon&) { return f.crowd->Pool()[0]; }, "waiting on a tile is in the pool"},
        {"a blue soldier", [](Battlefield& f, Hexagon&) { return f.crowd->CurrentBlueCharacters()[0]; },
         "waiting on a tile already has a side"},
        {"one already listened to",
         [](Battlefield& f, Hexagon& t) {
             Character* c = t.Lejyoners()[0].soldier;
             c->TargetIsNull.Add(&f, "listener", [](Character*, WhoEnum) {});
             return nullptr;
         },
         "waiting on a tile is already listened to"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        Battlefield field;
        field.SpawnBlue(4);
        field.crowd->ResetAFewCharacters(WhoEnum::bluePlayer, 4);  // all but the king go back
        auto* tile = field.engine.CreateObject("Tile")->AddComponent<Hexagon>();
        field.crowd->StartCharacterActivitor(2, WhoEnum::none, field.Points(2, 3.0f, 4.0f), tile);
        ASSERT_EQ(field.crowd->WaitingSoldiersFault(*tile), "");
        // Adding straight to the tile goes round the crowd's own way of placing soldiers, which is
        // how a wrong one gets there.
        if (Character* wrong = c.wrongOne(field, *tile)) tile->AddLejyoner(wrong, wrong->gameObject());
        EXPECT_NE(field.crowd->WaitingSoldiersFault(*tile).find(c.fault), std::string::npos)
            << field.crowd->WaitingSoldiersFault(*tile);
    }
}

TEST(RosterRulesDeathTest, TheDebugBuildStopsAtTheOperationThatFindsABrokenRule) {
    // The skip returns from the test, so a build without the checks never reaches the death
    // expectation, which would fail there.
    if constexpr (!kCheckInvariants) GTEST_SKIP() << "rules are checked in the debug build only";
    // In this style the child process runs the test afresh from its start instead of carrying on
    // from a fork in the middle.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The battlefield is built inside the statement, so the damage stays in the child process.
    // Changing the side raises nothing by itself; the multiplication that follows is what has to
    // notice it.
    EXPECT_DEATH(
        {
            Battlefield field;
            field.SpawnBlue(4);
            field.crowd->CurrentBlueCharacters()[1]->whoCharacter = WhoEnum::redPlayer;
            field.crowd->MultiplyResultCharacterActivitation(2, WhoEnum::bluePlayer);
        },
        "invariant broken: soldier [0-9]+ of the blue crowd is of another side");
}

}  // namespace
}  // namespace hexfront
