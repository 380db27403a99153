/*
 * Checks how single games are added up into policy figures, and how those figures are judged
 * against the curve, written as JSON and drawn as a chart. No game is played: Game makes an
 * outcome by hand, Plays adds such outcomes to a policy, OnCurve builds a level from policies and
 * a best line, and Curve lines up 14 levels that have no problem. Most tests start from that good
 * curve and spoil one thing in it. They reach into the policies by position, so the order in which
 * OnCurve adds them matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/player/BalanceChart.h"
#include "app/player/BalanceReport.h"

namespace hexfront {
namespace {

// A game that reached stages 0 to reached-1 with the given battles and red-base wins on each.
GameOutcome Game(const std::string& result, std::vector<std::pair<int, int>> battlesAndBaseWins,
                 int peak = 100) {
    GameOutcome outcome;
    outcome.result = result;
    outcome.peakBlue = peak;
    outcome.peakRed = 20;
    outcome.blueAtEnd = result == "won" ? 40 : 0;
    for (std::size_t i = 0; i < battlesAndBaseWins.size(); ++i) {
        StageRecord record;
        record.index = static_cast<int>(i);
        record.battles = battlesAndBaseWins[i].first;
        record.baseWins = battlesAndBaseWins[i].second;
        outcome.stages.push_back(record);
    }
    return outcome;
}

// The first games are won and the others lost, each with one battle on every stage.
// Plays("random", 17, 20, 2) is thus a rate of 85 % over two stages.
PolicyPlay Plays(const std::string& policy, int wins, int games, int stages = 1) {
    PolicyPlay play;
    play.policy = policy;
    for (int i = 0; i < games; ++i)
        play.Add(Game(i < wins ? "won" : "lost", std::vector<std::pair<int, int>>(stages, {1, 0})));
    return play;
}

// A level on the curve: random at its target over 20 games, the others winning, a won best line
// with a battle on each stage.
LevelBalance OnCurve(int level, int randomWins, int stages = 2) {
    LevelBalance balance;
    balance.level = level;
    balance.layout = level - 1;
    for (const char* policy : {"first", "last", "greedy"})
        balance.policies.push_back(Plays(policy, 20, 20, stages));
    // Random goes in last, which fixes the positions the tests use: 0 first, 1 last, 2 greedy, 3
    // random.
    balance.policies.push_back(Plays("random", randomWins, 20, stages));
    // The same game is kept both as the outcome and as a play of one game. The tests spoil either
    // of them: the outcome's result for a lost line, the play's stages for a missing battle.
    balance.best.outcome = Game("won", std::vector<std::pair<int, int>>(stages, {1, 0}));
    balance.best.play.policy = "best";
    balance.best.play.Add(balance.best.outcome);
    return balance;
}

std::vector<LevelBalance> Curve() {
    // 95, 95, 80, 75, ... 25 % of 20 games.
    std::vector<LevelBalance> levels;
    for (int level = 1; level <= 14; ++level) {
        const int layout = level - 1;
        // Layout 5 gets 80 - 5 * 3 = 65 % and layout 13 gets 25 %.
        const int percent = layout <= 1 ? 95 : 80 - 5 * (layout - 2);
        // One game in 20 is 5 %, so 65 % becomes 13 wins. Every percentage here is a multiple of
        // 5, so nothing is lost in the division.
        levels.push_back(OnCurve(level, percent / 5));
    }
    return levels;
}

TEST(BalanceCheck, ALevelRunOnTheCurveHasNoProblem) {
    // Comparing with an empty list, instead of asking empty(), makes a failure print the problems
    // found.
    EXPECT_EQ(CheckBalance(Curve(), 10), std::vector<std::string>{});
}

TEST(BalanceCheck, NamesEveryWayALevelLeavesTheCurve) {
    struct Case {
        const char* name;
        void (*spoil)(std::vector<LevelBalance>&);
        const char* problem;
    };
    // The index into l is the level less one. The lambdas capture nothing, which lets them convert
    // to the plain function pointer in Case. For the weak greedy player, four levels with 1 win
    // and ten with 20 make 204 of 280 games, or 73 %.
    const Case cases[] = {
        {"teaching layout too hard", [](auto& l) { l[1].policies[3] = Plays("random", 17, 20, 2); },
         "level 2 (layout 1): random play wins 85 %, a teaching layout needs 90 %"},
        {"off the band", [](auto& l) { l[5].policies[3] = Plays("random", 18, 20, 2); },
         "level 6 (layout 5): random play wins 90 %, the curve wants 65 % within 10 %"},
        {"a spike inside the band",
         [](auto& l) {
             // The curve has 50 % and 45 % here, so 60 % and 35 % both lie just within 10 points.
             // Only the step of 25 between them is out of line.
             l[8].policies[3] = Plays("random", 12, 20, 2);
             l[9].policies[3] = Plays("random", 7, 20, 2);
         },
         "level 10 (layout 9): random play jumps from 60 % to 35 % against level 9"},
        {"below the floor", [](auto& l) { l[13].policies[3] = Plays("random", 2, 20, 2); },
         "level 14 (layout 13): random play wins 10 %, below the floor of 15 %"},
        {"best line lost", [](auto& l) { l[3].best.outcome.result = "lost"; },
         "level 4 (layout 3): the best line is lost"},
        {"a stage without battle", [](auto& l) { l[4].best.play.stages[1].battles = 0; },
         "level 5 (layout 4): the best line has no battle on stage 2"},
        {"too big a crowd", [](auto& l) { l[6].policies[2].peakCrowd = 3001; },
         "level 7 (layout 6): a crowd of 3001 soldiers, over the budget of 3000"},
        {"greedy too weak", [](auto& l) { for (int i = 0; i < 4; ++i) l[i].policies[2] = Plays("greedy", 1, 20, 2); },
         "greedy play wins 73 % of its games on levels 1 to 14, the curve wants 80 %"},
        {"red bases won without a fight",
         [](auto& l) {
             // 6 base wins on 14 levels make 84. The 560 stages are 14 levels of 20 won games with
             // two stages each, so the share is 15 %.
             for (int i = 0; i < 14; ++i) l[i].policies[0].stages[0].baseWins = 6;
         },
         "first play wins 84 of its 560 won stages at the red base without a battle, more than 10 %"},
    };
    for (const Case& c : cases) {
        std::vector<LevelBalance> levels = Curve();
        c.spoil(levels);
        const std::vector<std::string> problems = CheckBalance(levels, 10);
        // The problem only has to be among those found, as one spoiled figure may break more than
        // one rule: 10 % at level 14 is below the floor and also 15 points from its place on the
        // curve.
        EXPECT_TRUE(std::find(problems.begin(), problems.end(), c.problem) != problems.end())
            << c.name << ": got " << ::testing::PrintToString(problems);
    }
}

TEST(BalanceCheck, AWiderToleranceAllowsAWiderBandAndBiggerSteps) {
    std::vector<LevelBalance> levels = Curve();
    // This is exactly 20 points above the curve, so the band has to include its end. The step down
    // to level 7 is 25 points, as large as the spike refused at a tolerance of 10.
    levels[5].policies[3] = Plays("random", 17, 20, 2);  // 85 % where the curve wants 65 %
    EXPECT_FALSE(CheckBalance(levels, 10).empty());
    EXPECT_EQ(CheckBalance(levels, 20), std::vector<std::string>{});
}

TEST(PolicyPlay, CountsAStageWonWhenTheNextWasReachedOrTheLevelWon) {
    PolicyPlay play;
    play.Add(Game("won", {{1, 0}, {0, 1}}, 300));  // the second stage won at the red base
    play.Add(Game("lost", {{1, 0}, {2, 0}}, 900));  // the second stage lost after two battles
    ASSERT_EQ(play.stages.size(), 2u);
    EXPECT_EQ(play.games, 2);
    EXPECT_EQ(play.wins, 1);
    EXPECT_EQ(play.stages[0].reached, 2);
    // Both games reached the second stage, so the first counts as won in the lost game as well.
    EXPECT_EQ(play.stages[0].won, 2);
    EXPECT_EQ(play.stages[1].reached, 2);
    EXPECT_EQ(play.stages[1].won, 1);
    // Battles are summed over the games: none in the first, two in the second.
    EXPECT_EQ(play.stages[1].battles, 2);
    EXPECT_EQ(play.BaseWins(), 1);
    EXPECT_EQ(play.StagesWon(), 3);
    // The peak is the largest of the games' peaks, 300 and 900, not their sum.
    EXPECT_EQ(play.peakCrowd, 900);
}

TEST(BalanceJson, HoldsTheKeysADesignerReads) {
    const nlohmann::ordered_json json = BalanceJson(OnCurve(3, 16));
    for (const char* key : {"level", "layout", "win_rate", "best", "peak_crowd", "battles", "base_wins", "seconds"})
        EXPECT_TRUE(json.contains(key)) << key;
    EXPECT_EQ(json["win_rate"]["random"], 80.0);
    for (const char* key : {"result", "survivors", "coins"}) EXPECT_TRUE(json["best"].contains(key)) << key;
    // One entry per stage, and OnCurve makes two stages unless told otherwise.
    EXPECT_EQ(json["battles"]["best"], nlohmann::ordered_json::array({1, 1}));
    EXPECT_EQ(json["base_wins"]["random"], nlohmann::ordered_json::array({0, 0}));
}

TEST(BalanceChart, DrawsEveryPolicyAtEveryLevelAndMarksLostOrMissingBestLinesAndBigCrowds) {
    std::vector<LevelBalance> levels = Curve();
    levels[2].best.outcome.result = "lost";
    levels[3].best = BestLine{};
    levels[3].best.problem = "a copy <died> & left";
    // The other games peak at 100 soldiers, so this is the only crowd over the budget of 3000.
    levels[4].policies[1].peakCrowd = 4000;
    const std::string svg = BalanceChartSvg(levels, 20);
    auto count = [&svg](const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = svg.find(what); at != std::string::npos; at = svg.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(svg.rfind("<svg", 0), 0u);
    EXPECT_NE(svg.find("</svg>\n"), std::string::npos);
    EXPECT_EQ(count("<circle"), 14u * 4u + 13u + 1u);  // marks, best lines but the lost, the legend's
    EXPECT_EQ(count(": best line lost"), 1u);
    // The reason is free text, so its angle brackets and ampersand must be escaped or the SVG
    // would no longer be well-formed XML.
    EXPECT_NE(svg.find("no best line (a copy &lt;died&gt; &amp; left)"), std::string::npos);
    EXPECT_EQ(count("fill=\"#f4a6a6\""), 1u);
    EXPECT_EQ(count("<text"), count("</text>"));
    // The range is joined by an en dash, so a plain hyphen would not match.
    EXPECT_NE(svg.find("levels 1\u201314"), std::string::npos);
}

}  // namespace
}  // namespace hexfront
