/*
 * Plays battles on the small battlefield and checks who falls, whom the survivors are sent at, and
 * how often the stage is won or lost. A test spawns the sides, usually steps one frame so that the
 * front soldiers are crowned, and calls Fight. From there it either runs frames until an outcome
 * is counted, or hands deaths to the controller itself through its collision methods. The lists
 * read from the controller are mostly held by reference and change as soldiers fall, while wins
 * and fails are counted by the fixture's callbacks.
 */
#include <cstddef>
#include <vector>

#include "CrowdFixture.h"
#include "platform/NavMeshAgent.h"

namespace hexfront {
namespace {

TEST(CrowdBattle, SendingACrowdWalksItToThePointOnTheGroundAndStoppingHaltsIt) {
    Battlefield field;
    field.SpawnBlue(6);
    field.engine.StepFrame();
    field.crowd->SetCharacterDestination({0.0f, 5.0f, 6.0f}, WhoEnum::bluePlayer);
    // The height of the asked point is dropped: 5 becomes 0, the level of the ground, and the
    // agents get the same lowered point.
    EXPECT_TRUE(field.crowd->TargetDestination() == (Vec3{0.0f, 0.0f, 6.0f}));
    for (Character* c : field.crowd->CurrentBlueCharacters()) {
        EXPECT_TRUE(c->anim->GetBool("Run"));
        EXPECT_TRUE(c->agent->destination() == (Vec3{0.0f, 0.0f, 6.0f}));
    }
    field.engine.RunSeconds(1.0);
    field.crowd->CharacterStopControl(WhoEnum::bluePlayer);
    // The position is copied straight after the stop, so the comparison half a second later
    // demands exact rest, not just slow movement.
    Vec3 at = field.crowd->CurrentBlueCharacters()[0]->gameObject().WorldPosition();
    field.engine.RunSeconds(0.5);
    EXPECT_TRUE(field.crowd->CurrentBlueCharacters()[0]->gameObject().WorldPosition() == at);
    EXPECT_FALSE(field.crowd->CurrentBlueCharacters()[0]->anim->GetBool("Run"));

    // No side: only the point is kept.
    field.crowd->CharacterStopControl(WhoEnum::none);
    field.crowd->CharacterAnimController(WhoEnum::none, "Win", true);
    field.crowd->SetCharacterDestination({3.0f, 0.0f, 3.0f}, WhoEnum::none);
    EXPECT_FALSE(field.crowd->CurrentBlueCharacters()[0]->anim->GetBool("Win"));
}

TEST(CrowdBattle, WithoutDefendersTheFirstContactWinsTheStage) {
    Battlefield field;
    field.SpawnBlue(40);
    field.SpawnRed(25);
    field.engine.StepFrame();
    field.crowd->Fight();
    ASSERT_TRUE(field.RunUntil(20.0, [&] { return field.wins > 0; }));
    EXPECT_EQ(field.wins, 1);
    EXPECT_EQ(field.fails, 0);
    // One contact costs one soldier on each side, 40 to 39 and 25 to 24. It is also the win, so
    // the counts are read in the very frame it happened.
    EXPECT_EQ(field.crowd->CurrentBlueCharacters().size(), 39u);
    EXPECT_EQ(field.crowd->CurrentRedCharacters().size(), 24u);
    EXPECT_FALSE(field.crowd->IsFight());
    for (Character* c : field.crowd->CurrentBlueCharacters()) EXPECT_FALSE(c->IsFight || c->CanUpdateTarget);
    // The stage is won once: later contacts do not win it again.
    field.engine.RunSeconds(3.0);
    EXPECT_EQ(field.wins, 1);
}

TEST(CrowdBattle, TheRedCrowdsLastDeathSendsBlueAtTheDefendersAtDoubleSpeed) {
    Battlefield field;
    field.SpawnBlue(12);
    field.SpawnRed(3, 4);
    field.engine.StepFrame();
    field.crowd->Fight();
    ASSERT_TRUE(field.RunUntil(20.0, [&] { return field.crowd->CurrentRedCharacters().empty(); }));
    EXPECT_TRUE(field.crowd->BlueSentAtDefenders());
    EXPECT_EQ(field.wins, 0);
    const auto& defenders = field.crowd->CurrentCheckpointRedCharacters();
    const auto& blue = field.crowd->CurrentBlueCharacters();
    // Blue is spread over the defenders in turn: with four of them, blue 0 to 3 take defenders 0
    // to 3 and blue 4 starts again at 0.
    for (std::size_t i = 0; i < blue.size(); ++i) {
        EXPECT_FLOAT_EQ(blue[i]->agent->speed, CharacterController::kDefenderChaseSpeed);
        EXPECT_EQ(blue[i]->CharacterTarget(), defenders[i % defenders.size()]);
    }

    ASSERT_TRUE(field.RunUntil(30.0, [&] { return field.wins > 0; }));
    // `defenders` and `blue` refer to the controller's own lists, so they now show the state at
    // the win, not the one at the sending-off.
    EXPECT_TRUE(defenders.empty());
    EXPECT_FALSE(blue.empty());
    EXPECT_EQ(field.roused, 1);
    EXPECT_EQ(field.wins, 1);
    EXPECT_EQ(field.fails, 0);
}

TEST(CrowdBattle, AWipedOutBlueCrowdFailsOnceAndRedCelebrates) {
    Battlefield field;
    field.SpawnBlue(3);
    field.SpawnRed(20, 2);  // with defenders the stage is not won by the first contact
    field.engine.StepFrame();
    field.crowd->Fight();
    ASSERT_TRUE(field.RunUntil(30.0, [&] { return field.fails > 0; }));
    // Two more seconds give a second fail the chance to show before the counts are read.
    field.engine.RunSeconds(2.0);
    EXPECT_EQ(field.fails, 1);
    EXPECT_EQ(field.wins, 0);
    EXPECT_TRUE(field.crowd->CurrentBlueCharacters().empty());
    for (Character* c : field.crowd->CurrentRedCharacters()) {
        EXPECT_TRUE(c->agent->isStopped);
        EXPECT_TRUE(c->anim->GetBool("Win"));
        EXPECT_FALSE(c->anim->GetBool("Run"));
    }
}

TEST(CrowdBattle, KingsAreSparedUntilTheyAreTheLastOfTheirSide) {
    Battlefield field;
    field.SpawnBlue(3);
    field.SpawnRed(3);
    field.engine.StepFrame();
    field.crowd->Fight();
    const auto& blue = field.crowd->CurrentBlueCharacters();
    const auto& red = field.crowd->CurrentRedCharacters();
    Character* blueKing = blue[0];
    Character* redKing = red[0];
    field.crowd->FightCollisionDetected(blue[1], redKing);  // a king is touched: nobody dies
    EXPECT_EQ(blue.size(), 3u);
    EXPECT_EQ(red.size(), 3u);
    // The places behind the fallen close up: blue[1] and red[1] in the next contact are the
    // soldiers who stood third, and that contact leaves blue with only its king.
    field.crowd->FightCollisionDetected(blue[1], red[1]);
    EXPECT_EQ(field.wins, 1);  // no defenders: the first death-dealing contact wins
    field.crowd->FightCollisionDetected(blue[1], red[1]);
    ASSERT_EQ(blue.size(), 1u);
    EXPECT_FALSE(blueKing->ThisIsKing);
    // The last one loses its protection even though it still wears the crown.
    field.crowd->FightCollisionDetected(redKing, blueKing);
    EXPECT_TRUE(blue.empty());
    EXPECT_EQ(field.fails, 1);
    // A report naming soldiers already gone kills nobody, and an empty blue side fails again.
    field.crowd->FightCollisionDetected(redKing, blueKing);
    EXPECT_EQ(field.fails, 2);
}

// The crowds' order decides who is sent at whom: the fallen leave it as if erased at once, even
// several in one step, and whoever reads the lists in between sees no gap.
TEST(CrowdBattle, TheFallenLeaveTheirCrowdsInOrderAndEveryReadBetweenSeesTheRest) {
    Battlefield field;
    field.SpawnBlue(9);
    field.SpawnRed(9, 2);  // defenders keep the battle on past the first deaths
    field.engine.StepFrame();
    field.crowd->Fight();
    const auto& blue = field.crowd->CurrentBlueCharacters();
    const auto& red = field.crowd->CurrentRedCharacters();
    // Plain vectors model the crowds: each fall is erased from them at once, and the controller's
    // lists must read the same after it.
    std::vector<Character*> wantBlue(blue.begin(), blue.end()), wantRed(red.begin(), red.end());
    auto listed = [](const SoldierList& list) { return std::vector<Character*>(list.begin(), list.end()); };
    // Place 0 is each side's king, who is never among the fallen here.
    const std::size_t falls[][2] = {{8, 1}, {1, 7}, {3, 3}, {1, 1}, {4, 2}};
    // Each round's places count in the lists as the earlier rounds left them. Both sides start at
    // nine and lose one a round, so {8, 1} takes the last blue of nine and {4, 2} the last blue of
    // five.
    for (const auto& fall : falls) {
        Character* b = wantBlue[fall[0]];
        Character* r = wantRed[fall[1]];
        wantBlue.erase(wantBlue.begin() + static_cast<std::ptrdiff_t>(fall[0]));
        wantRed.erase(wantRed.begin() + static_cast<std::ptrdiff_t>(fall[1]));
        // Even blue places report red first, odd ones blue first, so both argument orders are
        // covered.
        field.crowd->FightCollisionDetected(fall[0] % 2 ? b : r, fall[0] % 2 ? r : b);
        ASSERT_EQ(blue.size(), wantBlue.size());
        ASSERT_EQ(red.size(), wantRed.size());
        EXPECT_EQ(red[red.size() - 1], wantRed.back());
        // The next blue soldier to ask is sent at the red one in turn among those left.
        Character* asking = wantBlue[1];
        // The expected target is worked out before the call, from the turn counter as it stands. A
        // counter past the end wraps to 0, and a king is passed over: with six reds left and the
        // counter at 6, it becomes 0, the king's place, and then 1.
        auto at = static_cast<std::size_t>(field.crowd->RedCharacterIndex());
        if (at >= wantRed.size()) at = 0;
        if (wantRed[at]->ThisIsKing) at = (at + 1) % wantRed.size();
        field.crowd->AssigningEnemiesToCharacter(asking, WhoEnum::bluePlayer);
        EXPECT_EQ(asking->CharacterTarget(), wantRed[at]);
    }
    EXPECT_EQ(listed(blue), wantBlue);
    EXPECT_EQ(listed(red), wantRed);
    EXPECT_EQ(field.wins + field.fails, 0);

    // Newcomers stand behind those left; a subtraction takes the front ones but the king.
    field.crowd->MultiplyResultCharacterActivitation(2, WhoEnum::bluePlayer);
    // Five falls left four of nine, so doubling gives eight, and the first four must be the old
    // ones in their old order.
    ASSERT_EQ(blue.size(), 2 * wantBlue.size());
    EXPECT_EQ(std::vector<Character*>(blue.begin(), blue.begin() + static_cast<std::ptrdiff_t>(wantBlue.size())),
              wantBlue);
    wantBlue = listed(blue);
    field.crowd->ResetAFewCharacters(WhoEnum::bluePlayer, 3);
    // Subtracting 3 removes only places 1 and 2, because the king's spared place counts as one of
    // the three: eight become six.
    wantBlue.erase(wantBlue.begin() + 1, wantBlue.begin() + 3);
    EXPECT_EQ(listed(blue), wantBlue);
}

TEST(CrowdBattle, ExplosionsSpareKingsAndOnlyBlueLosingEndsTheStage) {
    struct Case {
        const char* name;
        int blue, red, defenders;
        bool battle;
        int victimSide;  // 1 blue, 2 red
        bool clearKing;
        int wins, fails, blueLeft, redLeft;
    };
    const Case cases[] = {
        {"king on an armed tile", 3, 3, 0, false, 1, false, 0, 0, 3, 3},
        {"last blue soldier", 1, 3, 0, false, 1, true, 0, 1, 0, 3},
        {"last red soldier outside a battle", 3, 1, 0, false, 2, true, 0, 0, 3, 0},
        {"last red soldier in a battle without defenders", 3, 1, 0, true, 2, true, 1, 0, 3, 0},
        {"last red soldier in a battle with defenders", 3, 1, 2, true, 2, true, 0, 0, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Battlefield field;
        field.SpawnBlue(c.blue);
        field.SpawnRed(c.red, c.defenders);
        field.engine.StepFrame();
        if (c.battle) field.crowd->Fight();
        Character* victim = c.victimSide == 1 ? field.crowd->CurrentBlueCharacters()[0]
                                              : field.crowd->CurrentRedCharacters()[0];
        // A king survives a blast, and the only soldier of a side was crowned by the frame stepped
        // above, so the flag is cleared to let the victim fall.
        if (c.clearKing) victim->ThisIsKing = false;
        field.crowd->BoomCollisionDetected(victim);
        EXPECT_EQ(field.wins, c.wins);
        EXPECT_EQ(field.fails, c.fails);
        // The pause is expected once for a victim that falls and not at all for a spared king.
        EXPECT_EQ(field.pauses, c.clearKing ? 1 : 0);
        EXPECT_EQ(field.crowd->CurrentBlueCharacters().size(), static_cast<std::size_t>(c.blue == 1 && c.clearKing && c.victimSide == 1 ? 0 : c.blueLeft));
        EXPECT_EQ(field.crowd->CurrentRedCharacters().size(), static_cast<std::size_t>(c.redLeft));
        if (c.defenders > 0) {
            // The last soldier of the red crowd fell to a blast, not to a blue soldier, yet blue
            // must be sent on all the same.
            EXPECT_TRUE(field.crowd->BlueSentAtDefenders());
        }
    }
}

TEST(CrowdBattle, EveryBattleEnds) {
    struct Case {
        int blue, red, defenders;
        std::int64_t seed;
    };
    const Case cases[] = {{40, 25, 0, 1}, {10, 30, 0, 2}, {25, 10, 8, 3}, {2, 2, 0, 4},
                          {1, 1, 0, 5},   {5, 0, 3, 6},   {5, 0, 0, 7},  {30, 30, 10, 8},
                          {1, 4, 2, 9},   {60, 5, 12, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.blue << " blue, " << c.red << " red, " << c.defenders
                                        << " defenders");
        Battlefield field(c.seed);
        field.SpawnBlue(c.blue);
        field.SpawnRed(c.red, c.defenders);
        field.engine.StepFrame();
        // Fight can decide the battle inside the call, as with 5 blue against nobody. RunUntil
        // steps a frame before it first asks, so it still returns true then.
        field.crowd->Fight();
        // Play goes on as the game would: every contact that wins, and then the next battle.
        EXPECT_TRUE(field.RunUntil(60.0, [&] { return field.wins + field.fails > 0; }));
        // The sum must be exactly 1: a battle that counted both a win and a fail would give 2.
        EXPECT_EQ(field.wins + field.fails, 1);
        EXPECT_FALSE(field.crowd->IsFight());
    }
}

TEST(CrowdBattle, NobodyIsSentAtAKingWhileItsSideHasOthersToFight) {
    Battlefield field;
    field.SpawnBlue(4);
    field.SpawnRed(3, 2);
    field.engine.StepFrame();
    field.crowd->Fight();
    const auto& blue = field.crowd->CurrentBlueCharacters();
    const auto& red = field.crowd->CurrentRedCharacters();
    Character* blueKing = field.crowd->CurrentBlueKingCharacter();
    Character* redKing = field.crowd->CurrentRedKingCharacter();
    // The test has a meaning only with both kings crowned, which is why a frame was stepped before
    // Fight.
    ASSERT_TRUE(blueKing && blueKing->ThisIsKing && redKing && redKing->ThisIsKing);
    // From the first pairing on, however the turns fall, no soldier gets a protected king.
    for (int round = 0; round < 5; ++round) {
        // The check comes before the new assignment, so the first round tests the pairings made by
        // Fight and each later round those made by the round before.
        for (Character* c : blue) {
            EXPECT_NE(c->CharacterTarget(), redKing);
            field.crowd->AssigningEnemiesToCharacter(c, WhoEnum::bluePlayer);
        }
        for (Character* c : red) {
            EXPECT_NE(c->CharacterTarget(), blueKing);
            field.crowd->AssigningEnemiesToCharacter(c, WhoEnum::redPlayer);
        }
    }
    // Down to its king, a side is fought through its king.
    field.crowd->FightCollisionDetected(blue[1], red[1]);
    field.crowd->FightCollisionDetected(blue[1], red[1]);
    ASSERT_EQ(red.size(), 1u);
    field.crowd->AssigningEnemiesToCharacter(blue[1], WhoEnum::bluePlayer);
    EXPECT_EQ(blue[1]->CharacterTarget(), redKing);
}

TEST(CrowdBattle, BattlesOfEveryCrowdSizeEndWithOrWithoutDefenders) {
    // Even crowds fight down to a king and one soldier a side; the kings once stood pressed
    // together there between the last two soldiers, who chased each other round them for good.
    const int crowds[][2] = {{2, 2},  {3, 3},  {5, 5},  {8, 8},   {13, 13}, {20, 20},
                             {30, 30}, {40, 40}, {2, 40}, {40, 2}, {20, 21}, {21, 20}};
    // Twelve pairs of crowd sizes, three defender counts and six seeds make 216 battles, each on a
    // battlefield of its own so that nothing carries over.
    for (const auto& [blue, red] : crowds)
        for (int defenders : {0, 3, 12})
            for (std::int64_t seed = 1; seed <= 6; ++seed) {
                SCOPED_TRACE(testing::Message() << blue << " blue, " << red << " red, " << defenders
                                                << " defenders, seed " << seed);
                Battlefield field(seed);
                field.SpawnBlue(blue);
                field.SpawnRed(red, defenders);
                field.engine.StepFrame();
                field.crowd->Fight();
                // The limit is simulated time, turned into a number of frames. The head counts are
                // read only if it runs out, to show who was left standing.
                EXPECT_TRUE(field.RunUntil(90.0, [&] { return field.wins + field.fails > 0; }))
                    << "stood at " << field.crowd->CurrentBlueCharacters().size() << " blue, "
                    << field.crowd->CurrentRedCharacters().size() << " red, "
                    << field.crowd->CurrentCheckpointRedCharacters().size() << " defenders";
            }
}

TEST(CrowdBattle, ABattleWithNoEnemyAtAllIsWonAtOnceAndOneWithNoBlueIsLost) {
    {
        Battlefield field;
        field.SpawnBlue(4);
        field.engine.StepFrame();
        field.crowd->Fight();
        // No frame runs after Fight, so the win has to be counted inside the call itself.
        EXPECT_EQ(field.wins, 1);
        EXPECT_FALSE(field.crowd->IsFight());
    }
    {
        Battlefield field;
        field.SpawnRed(4);
        field.engine.StepFrame();
        field.crowd->Fight();
        EXPECT_EQ(field.fails, 1);
        // Without a blue side there is nobody to be sent at, so each red soldier's target must be
        // null.
        for (Character* c : field.crowd->CurrentRedCharacters()) EXPECT_EQ(c->CharacterTarget(), nullptr);
    }
}

}  // namespace
}  // namespace hexfront
