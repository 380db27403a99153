/*
 * Follows soldiers through their lives: made or taken from the pool, listed in a crowd, in the red
 * queue or on a tile, then reset and pooled for the next spawn. The tests drive the controller
 * directly and check its lists, its counters and the soldiers' own state. Simulated time runs
 * mainly where something waits for it, such as the crowning at a refresh, the delayed
 * multiplication or the freeing of released objects. The pool lasts across spawns on one
 * battlefield, and the reuse tests rest on that.
 */
#include <cmath>
#include <string>
#include <vector>

#include "CrowdFixture.h"
#include "board/Hexagon.h"
#include "platform/Collider.h"
#include "platform/NavMeshAgent.h"
#include "platform/Navigation.h"
#include "platform/Physics.h"
#include "platform/PhysicsLayers.h"
#include "platform/TextLabel.h"

namespace hexfront {
namespace {

TEST(CrowdRoster, SpawningFillsAnEmptyPoolOnceAndAResetReusesEverySoldier) {
    Battlefield field;
    field.SpawnBlue(30);
    EXPECT_EQ(field.crowd->MadeCharacters(), 30u);
    EXPECT_EQ(field.crowd->CurrentBlueCharacters().size(), 30u);
    for (Character* c : field.crowd->CurrentBlueCharacters()) {
        EXPECT_EQ(c->whoCharacter, WhoEnum::bluePlayer);
        EXPECT_FLOAT_EQ(c->gameObject().WorldPosition().y, CharacterController::kSpawnHeight);
        EXPECT_TRUE(c->agent->enabled);
    }

    field.crowd->ResetAllCharacters();
    EXPECT_EQ(field.ActiveSoldiers(), 0);
    EXPECT_TRUE(field.crowd->CurrentBlueCharacters().empty());
    EXPECT_TRUE(field.crowd->DequeuedCharacters().empty());
    EXPECT_EQ(field.crowd->Pool().size(), 30u);

    // The second spawn finds exactly the 30 soldiers it needs: it empties the pool, and the count
    // of soldiers made stays at 30.
    field.SpawnBlue(30);
    EXPECT_EQ(field.crowd->MadeCharacters(), 30u);
    EXPECT_EQ(field.crowd->Pool().size(), 0u);
}

TEST(CrowdRoster, APoolSwollenPastItsHighWaterIsCutBackAtTheNextResetAndPlayGoesOnWithTheRest) {
    Battlefield field;
    field.SpawnBlue(30);
    // 30 x 3^5: beyond what the budget keeps.
    for (int i = 0; i < 5; ++i) field.crowd->MultiplyResultCharacterActivitation(3, WhoEnum::bluePlayer);
    ASSERT_EQ(field.crowd->CurrentBlueCharacters().size(), 7290u);
    field.engine.StepFrame();
    field.crowd->ResetAllCharacters();
    const std::size_t kept = CharacterController::kPoolHighWater;
    EXPECT_EQ(field.crowd->Pool().size(), kept);
    EXPECT_EQ(field.crowd->ReleasedCharacters(), 7290u - kept);
    // Remembers the front of the trimmed pool, since the next spawn must hand out this very
    // soldier first.
    const Character* next = field.crowd->Pool()[0];
    // The surplus is released by the reset but freed by a later step, so objects and tracked
    // agents are counted only after one.
    field.engine.StepFrame();
    int soldiers = 0;
    // The ground and the controller's holder are engine objects too, but they have no Character
    // and add 0.
    for (const auto& o : field.engine.objects()) soldiers += o->GetComponent<Character>() ? 1 : 0;
    EXPECT_EQ(soldiers, static_cast<int>(kept)) << "the surplus is freed";
    EXPECT_EQ(field.engine.System<Navigation>().TrackedAgents(), kept);

    // The next level takes the front of the pool and fights as ever.
    field.SpawnBlue(20);
    EXPECT_EQ(field.crowd->CurrentBlueCharacters().front(), next);
    field.SpawnRed(12);
    field.engine.StepFrame();
    field.crowd->Fight();
    ASSERT_TRUE(field.RunUntil(20.0, [&] { return field.wins > 0; }));
    // The 20 blue and 12 red soldiers come out of the kept pool, which therefore has to hold at
    // least 32; had it run short, the count would have risen above 7290.
    EXPECT_EQ(field.crowd->MadeCharacters(), 7290u) << "no soldier was made again";
}

TEST(CrowdRoster, ASoldiersNextLifeNeverTakesTheRoomOfAFreedSoldierForThatSoldier) {
    // A freed soldier's room is taken again first (SlotArena): here by a box on the red layer
    // that is no soldier, standing where the freed one stood.
    Engine engine;
    engine.System<Physics>();
    auto box = [&](const char* name, int layer) {
        GameObject* o = engine.CreateObject(name);
        o->layer = layer;
        // Blue stands at 0 and the other layer at 0.3, with boxes 0.6 wide, so the blue box
        // overlaps whatever stands at the other place.
        o->SetLocalPosition({layer == PhysicsLayers::kBlueSoldier ? 0.0f : 0.3f, 0.0f, 0.0f});
        return o->AddComponent<BoxCollider>(Vec3{0.0f, 0.8f, 0.0f}, Vec3{0.6f, 1.6f, 0.6f});
    };
    Character* blue = box("Blue", PhysicsLayers::kBlueSoldier)->gameObject().AddComponent<Character>();
    std::vector<const Character*> enemies;
    // Enemies are recorded as bare pointers. Once the red soldier is freed below, only the number
    // of entries may be used, not what they point at.
    blue->FightCollisionDetection.Add(&enemies, "enemies", [&](Character*, Character* e) { enemies.push_back(e); });
    // Does by hand what puts a soldier into a fight: active, on a side and fighting. It runs once
    // for each of the blue soldier's two lives.
    auto bringIn = [&] {
        blue->gameObject().SetActive(true);
        blue->whoCharacter = WhoEnum::bluePlayer;
        blue->IsFight = true;
    };
    bringIn();
    BoxCollider* redCollider = box("Red", PhysicsLayers::kRedSoldier);
    Character* red = redCollider->gameObject().AddComponent<Character>();
    red->whoCharacter = WhoEnum::redPlayer;
    engine.RunSeconds(0.1);
    ASSERT_EQ(enemies, std::vector<const Character*>{red});

    // The level ends: every soldier is reset, the red one freed from a swollen pool.
    blue->ResetCharacter();
    // The step after the release is needed: it frees the red object, and only then can the crate
    // take its room. Blue is brought in again after that, so its second life never overlaps the
    // red soldier.
    engine.Release(&red->gameObject());
    engine.StepFrame();
    bringIn();
    // The crate's collider must have the very address of the old red one; otherwise the test would
    // miss its case, a known address with a different object behind it.
    ASSERT_EQ(box("Crate", PhysicsLayers::kRedSoldier), redCollider) << "the freed room is taken again";
    engine.RunSeconds(0.1);
    EXPECT_EQ(enemies.size(), 1u) << "a crate is no enemy, whoever stood there before";
}

TEST(CrowdRoster, ResetOfALevelInProgressLeavesOnlyThePool) {
    Battlefield field;
    field.SpawnBlue(10);
    field.SpawnRed(6, 3);
    // These four come after the hand-over and stay in the queue, so the reset meets four lists: 10
    // blue, 6 red, 3 defenders and 4 waiting, 23 in all.
    field.crowd->StartCharacterActivitor(4, WhoEnum::redPlayer, field.Points(4, 0.0f, 20.0f), nullptr);
    field.engine.RunFrames(3);
    field.crowd->ResetAllCharacters();
    EXPECT_EQ(field.ActiveSoldiers(), 0);
    EXPECT_TRUE(field.crowd->CurrentRedCharacters().empty());
    EXPECT_TRUE(field.crowd->CurrentCheckpointRedCharacters().empty());
    EXPECT_TRUE(field.crowd->WaitingRedCharacters().empty());
    EXPECT_EQ(field.crowd->Pool().size(), 23u);
    EXPECT_EQ(field.crowd->CurrentBlueKingCharacter(), nullptr);
    // A pooled soldier must have lost its fight listener: one left over would add to the one it is
    // given in its next life, and a contact would be reported twice.
    for (std::size_t i = 0; i < field.crowd->Pool().size(); ++i)
        EXPECT_EQ(field.crowd->Pool()[i]->FightCollisionDetection.Count(), 0);
}

TEST(CrowdRoster, MultiplyingAddsCopiesOneSecondLaterWhereTheOldSoldiersStood) {
    struct Case {
        int factor, crowd, expected;
    };
    for (Case c : {Case{2, 12, 24}, Case{3, 12, 36}, Case{2, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << "x" << c.factor << " on " << c.crowd);
        Battlefield field;
        field.SpawnBlue(c.crowd);
        field.engine.StepFrame();
        field.crowd->MultiplyCharactersDelay(c.factor, WhoEnum::bluePlayer);
        // Just short of one second nothing may have changed yet. The 0.2 seconds allowed next
        // place the change between 0.95 and 1.15.
        field.engine.RunSeconds(0.95);
        EXPECT_EQ(field.crowd->CurrentBlueCharacters().size(), static_cast<std::size_t>(c.crowd));
        const auto& blue = field.crowd->CurrentBlueCharacters();
        // An empty crowd stays at size 0, so RunUntil times out and returns false; the second
        // condition accepts that case.
        ASSERT_TRUE(field.RunUntil(0.2, [&] { return static_cast<int>(blue.size()) != c.crowd; }) ||
                    c.crowd == 0);
        EXPECT_EQ(blue.size(), static_cast<std::size_t>(c.expected));
        // Copies follow the old soldiers in whole rounds: with factor 3 on 12, place 30 is a copy
        // of place 6. For an empty crowd start and end are both 0, so the modulo by the crowd size
        // is not reached.
        for (std::size_t j = static_cast<std::size_t>(c.crowd); j < blue.size(); ++j) {
            Vec3 copy = blue[j]->gameObject().WorldPosition();
            Vec3 original = blue[j % static_cast<std::size_t>(c.crowd)]->gameObject().WorldPosition();
            EXPECT_TRUE(copy == original) << "copy " << j;
            EXPECT_EQ(blue[j]->whoCharacter, WhoEnum::bluePlayer);
            EXPECT_EQ(blue[j]->FightCollisionDetection.Count(), 1);
        }
    }
}

TEST(CrowdRoster, SubtractionKeepsTheKingAtTheFrontOfTheCrowd) {
    struct Case {
        int crowd, subtract, left;
    };
    for (Case c : {Case{20, 5, 16}, Case{3, 5, 1}, Case{20, 0, 20}, Case{1, 3, 1}}) {
        SCOPED_TRACE(testing::Message() << "subtract " << c.subtract << " from " << c.crowd);
        Battlefield field;
        field.SpawnBlue(c.crowd);
        field.engine.StepFrame();  // the first refresh crowns the front soldier
        // A copy is needed, since the controller's own list shrinks in the call below and its
        // places shift.
        std::vector<Character*> before = field.crowd->CurrentBlueCharacters();
        ASSERT_TRUE(before.front()->ThisIsKing);
        field.crowd->ResetAFewCharacters(WhoEnum::bluePlayer, c.subtract);
        const auto& blue = field.crowd->CurrentBlueCharacters();
        ASSERT_EQ(blue.size(), static_cast<std::size_t>(c.left));
        EXPECT_EQ(blue.front(), before.front());
        // The soldiers taken are those right behind the king.
        for (std::size_t i = 1; i < before.size(); ++i) {
            // The king's place counts towards the number: subtracting 5 takes places 1 to 4, so 20
            // leave 16. With 3 soldiers the bound lies past the end, and everyone but the king
            // goes.
            bool taken = i < static_cast<std::size_t>(c.subtract);
            EXPECT_EQ(before[i]->gameObject().activeSelf(), !taken) << "soldier " << i;
        }
    }
}

TEST(CrowdRoster, SubtractionBeforeTheFirstCrownStillLeavesOneSoldier) {
    Battlefield field;
    field.SpawnBlue(3);
    // No frame has run, so nobody is king yet, and the one soldier left has to be spared without
    // the help of a crown.
    field.crowd->ResetAFewCharacters(WhoEnum::bluePlayer, 5);
    EXPECT_EQ(field.crowd->CurrentBlueCharacters().size(), 1u);
}

TEST(CrowdRoster, RecruitsJoinTheClaimingSideFacingTheEnemy) {
    struct Case {
        WhoEnum side;
        float yaw;
    };
    for (Case c : {Case{WhoEnum::bluePlayer, 0.0f}, Case{WhoEnum::redPlayer, 180.0f}}) {
        Battlefield field;
        GameObject* tileObject = field.engine.CreateObject("Tile");
        auto* tile = tileObject->AddComponent<Hexagon>();
        // With no side and a tile given, the soldiers wait on the tile and have no fight listener
        // until a side claims them.
        field.crowd->StartCharacterActivitor(4, WhoEnum::none, field.Points(4, 3.0f, 4.0f), tile);
        ASSERT_EQ(tile->Lejyoners().size(), 4u);
        std::vector<Character*> waiting;
        for (const Hexagon::WaitingSoldier& w : tile->Lejyoners()) {
            EXPECT_EQ(w.object, &w.soldier->gameObject());
            EXPECT_EQ(w.soldier->FightCollisionDetection.Count(), 0);
            waiting.push_back(w.soldier);
        }

        field.crowd->ChangeCharacterStatus(c.side, tile);
        EXPECT_TRUE(tile->Lejyoners().empty());
        const auto& crowd = c.side == WhoEnum::bluePlayer ? field.crowd->CurrentBlueCharacters()
                                                          : field.crowd->CurrentRedCharacters();
        ASSERT_EQ(crowd.size(), 4u);
        for (Character* r : crowd) {
            EXPECT_EQ(r->whoCharacter, c.side);
            // Half a turn can be read as 180 or -180 degrees, so only its size is compared.
            EXPECT_NEAR(std::fabs(r->gameObject().WorldRotation().YawDegrees()), c.yaw, 0.01f);
            EXPECT_FALSE(r->anim->GetBool("Run"));  // outside a battle they stand still
            EXPECT_EQ(r->TargetIsNull.Count(), 1);
        }
    }
}

TEST(CrowdRoster, RecruitsInABattleTakeTheNextEnemiesInTurn) {
    Battlefield field;
    field.SpawnBlue(2);
    field.SpawnRed(3);
    GameObject* tileObject = field.engine.CreateObject("Tile");
    auto* tile = tileObject->AddComponent<Hexagon>();
    field.crowd->StartCharacterActivitor(3, WhoEnum::none, field.Points(3, 3.0f, 4.0f), tile);
    // No frame has run since the spawn, so red 0 wears no crown yet and is a target like the
    // others. With two blue soldiers paired, the turn stands at red 2.
    field.crowd->Fight();  // blue soldiers took red 0 and 1
    field.crowd->ChangeCharacterStatus(WhoEnum::bluePlayer, tile);
    const auto& blue = field.crowd->CurrentBlueCharacters();
    const auto& red = field.crowd->CurrentRedCharacters();
    ASSERT_EQ(blue.size(), 5u);
    // The recruits carry on the count that Fight began: red 2, then round to 0 and 1.
    EXPECT_EQ(blue[2]->CharacterTarget(), red[2]);
    EXPECT_EQ(blue[3]->CharacterTarget(), red[0]);
    EXPECT_EQ(blue[4]->CharacterTarget(), red[1]);
    EXPECT_TRUE(blue[4]->IsFight && blue[4]->CanUpdateTarget && blue[4]->anim->GetBool("Run"));
}

TEST(CrowdRoster, StageHandOverPoolsTheOldRedSideAndTakesTheNextFromTheQueue) {
    Battlefield field;
    field.crowd->StartCharacterActivitor(5, WhoEnum::redPlayer, field.Points(5, 0.0f, 8.0f), nullptr);
    field.crowd->StartCharacterActivitor(2, WhoEnum::redPlayer, field.Points(2, 0.0f, 12.0f), nullptr);
    field.crowd->StartCharacterActivitor(4, WhoEnum::redPlayer, field.Points(4, 0.0f, 20.0f), nullptr);
    // Eleven reds are waiting in the order they were spawned. The first hand-over takes 5 for the
    // crowd and 2 as defenders; the second pools those 7 and takes the last 4, which empties the
    // queue.
    field.crowd->ChangeCurrentCharacters(5, 2);
    // Copied, because after the next hand-over the controller's list names other soldiers.
    std::vector<Character*> first = field.crowd->CurrentRedCharacters();
    field.crowd->ChangeCurrentCharacters(4, 0);
    for (Character* c : first) EXPECT_FALSE(c->gameObject().activeSelf());
    EXPECT_EQ(field.crowd->Pool().size(), 7u);
    ASSERT_EQ(field.crowd->CurrentRedCharacters().size(), 4u);
    for (Character* c : field.crowd->CurrentRedCharacters()) {
        EXPECT_TRUE(c->agent->enabled);
        EXPECT_FALSE(c->anim->GetBool("Run"));
    }
    EXPECT_TRUE(field.crowd->WaitingRedCharacters().empty());
}

TEST(CrowdRoster, KingsShowTheirSidesHeadCountWithinHalfASecond) {
    Battlefield field;
    field.SpawnBlue(12);
    field.SpawnRed(5);
    field.engine.StepFrame();
    Character* blueKing = field.crowd->CurrentBlueKingCharacter();
    ASSERT_NE(blueKing, nullptr);
    EXPECT_TRUE(blueKing->ThisIsKing && blueKing->Crown()->activeSelf());
    EXPECT_EQ(blueKing->CurrentCharactersOfNumberShowText()->text, "12");
    EXPECT_EQ(field.crowd->CurrentRedKingCharacter()->CurrentCharactersOfNumberShowText()->text, "5");
    EXPECT_EQ(blueKing->CrownMeshRenderer()->materials()[1], field.crowd->CrownBlueMat);

    field.crowd->MultiplyCharactersDelay(2, WhoEnum::bluePlayer);
    // Covers the one-second delay of the multiplication and then up to half a second until the
    // head count is refreshed.
    field.engine.RunSeconds(1.5);
    EXPECT_EQ(blueKing->CurrentCharactersOfNumberShowText()->text, "24");

    // A king back in the pool hands the crown to the front soldier at the next refresh.
    blueKing->ThisIsKing = false;
    field.crowd->BoomCollisionDetected(blueKing);
    field.engine.RunSeconds(0.5);
    Character* next = field.crowd->CurrentBlueKingCharacter();
    EXPECT_EQ(next, field.crowd->CurrentBlueCharacters().front());
    EXPECT_EQ(next->CurrentCharactersOfNumberShowText()->text, "23");
}

TEST(CrowdRoster, OnlyCrownedSoldiersWearACrownAndEachKeepsItsOwnThroughItsLives) {
    Battlefield field;
    field.SpawnBlue(6);
    field.engine.StepFrame();
    Character* king = field.crowd->CurrentBlueKingCharacter();
    ASSERT_NE(king, nullptr);
    // The crown's objects exist only on a soldier who has been crowned: two children for the king,
    // none for the other five.
    for (Character* c : field.crowd->CurrentBlueCharacters())
        EXPECT_EQ(c->gameObject().children().size(), c == king ? 2u : 0u);
    GameObject* crown = king->Crown();
    // Back in the pool and crowned again in its next life: the same two children, shown again.
    field.crowd->ResetAllCharacters();
    EXPECT_FALSE(king->Crowned());
    for (int life = 0; life < 2; ++life) {
        field.SpawnBlue(6);
        // Half a second lets the refresh crown the front soldier. Six soldiers go back to the pool
        // and six are taken from it each time, and the same one has to come out in front.
        field.engine.RunSeconds(0.5);
        ASSERT_EQ(field.crowd->CurrentBlueKingCharacter(), king);
        EXPECT_EQ(king->Crown(), crown);
        EXPECT_TRUE(king->Crowned());
        // Still two: a crowning that made new children instead of showing the old ones would give
        // four.
        EXPECT_EQ(king->gameObject().children().size(), 2u);
        field.crowd->ResetAllCharacters();
    }
}

}  // namespace
}  // namespace hexfront
