/*
 * Turns the results of played levels into lines of text, a JSON object, and a list of sentences
 * about where they leave the designed curve. The text and JSON writers take one level at a time,
 * while the check walks a run of levels, comparing neighbours and keeping totals that it judges
 * after the last one. The best line is held apart from the policies, and a non-empty problem in it
 * means there is no outcome to show or check.
 */
#include "app/player/BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#include "app/player/BalanceCurve.h"
#include "level/LayoutChoice.h"

namespace hexfront {

namespace {

// Rounds for display only: 79.6 prints as "80 %". The checks compare the unrounded rate.
std::string Percent(double rate) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f %%", rate);
    return text;
}

std::string Seconds(double seconds) {
    char text[24];
    std::snprintf(text, sizeof text, "%.1f s", seconds);
    return text;
}

// The pointer to member lets one loop serve battles, baseWins and won. Starting from an explicit
// array gives [] for a play without stages, where a default JSON value would be null.
nlohmann::ordered_json PerStage(const PolicyPlay& play, int StagePlay::*field) {
    nlohmann::ordered_json values = nlohmann::ordered_json::array();
    for (const StagePlay& stage : play.stages) values.push_back(stage.*field);
    return values;
}

// Every policy's games, then the best line as the policy "best".
std::vector<const PolicyPlay*> AllPlays(const LevelBalance& level) {
    // The pointers lead into level, so they hold only while it lives and its policies are not
    // resized.
    std::vector<const PolicyPlay*> plays;
    for (const PolicyPlay& play : level.policies) plays.push_back(&play);
    if (level.best.play.games > 0) plays.push_back(&level.best.play);
    return plays;
}

}  // namespace

std::string BalanceText(const LevelBalance& level) {
    std::ostringstream out;
    out << "level " << level.level << " (layout " << level.layout << "):";
    for (const PolicyPlay& play : level.policies)
        out << ' ' << play.policy << ' ' << Percent(play.WinRate()) << ',';
    const BestLine& best = level.best;
    if (!best.problem.empty()) {
        out << " best line: " << best.problem;
    } else {
        out << " best line " << best.outcome.result << " with " << best.outcome.blueAtEnd
            << " soldiers, " << best.outcome.coins << " coins, " << Seconds(best.outcome.seconds)
            << " of play (searched in " << Seconds(best.searchSeconds) << ")";
    }
    out << "; peak crowd " << level.PeakCrowd() << '\n';

    // As many rows as the longest play has stages. With plays of 2 and 3 stages and a best line of
    // 1, there are three rows: the third sums one play, and only the first mentions the best line.
    std::size_t stages = best.play.stages.size();
    for (const PolicyPlay& play : level.policies) stages = std::max(stages, play.stages.size());
    for (std::size_t s = 0; s < stages; ++s) {
        // New for each row, so that one stage's sums do not run into the next.
        StagePlay all;
        for (const PolicyPlay& play : level.policies) {
            if (s >= play.stages.size()) continue;
            all.reached += play.stages[s].reached;
            all.won += play.stages[s].won;
            all.battles += play.stages[s].battles;
            all.baseWins += play.stages[s].baseWins;
        }
        out << "  stage " << s + 1 << ": reached " << all.reached << ", won " << all.won << ", battles "
            << all.battles << ", won at the red base " << all.baseWins;
        if (s < best.play.stages.size()) {
            // A battle takes precedence: a stage with both a battle and a red-base win prints
            // "battle".
            const StagePlay& line = best.play.stages[s];
            out << " | best line: "
                << (line.battles > 0 ? "battle" : line.baseWins > 0 ? "red base, no battle" : "no battle");
        }
        out << '\n';
    }
    return out.str();
}

nlohmann::ordered_json BalanceJson(const LevelBalance& level) {
    using json = nlohmann::ordered_json;
    json rates = json::object();
    // Kept to one decimal: 66.666 becomes 666.66, rounds to 667 and is stored as 66.7. The best
    // line gets no rate here, though it does appear in the per-stage objects below.
    for (const PolicyPlay& play : level.policies)
        rates[play.policy] = std::round(play.WinRate() * 10.0) / 10.0;
    json battles = json::object(), baseWins = json::object(), stagesWon = json::object();
    for (const PolicyPlay* play : AllPlays(level)) {
        battles[play->policy] = PerStage(*play, &StagePlay::battles);
        baseWins[play->policy] = PerStage(*play, &StagePlay::baseWins);
        stagesWon[play->policy] = PerStage(*play, &StagePlay::won);
    }
    const BestLine& best = level.best;
    json bestJson = json::object();
    if (best.problem.empty()) {
        json line = json::array();
        for (const Decision& d : best.outcome.decisions) line.push_back(d.chosen);
        // A braced list of pairs that each start with a string becomes a JSON object, not an
        // array.
        bestJson = {{"result", best.outcome.result},
                    {"survivors", best.outcome.blueAtEnd},
                    {"coins", best.outcome.coins},
                    {"line", std::move(line)},
                    {"branches", best.branches},
                    {"search_seconds", std::round(best.searchSeconds * 100.0) / 100.0}};
    } else {
        // "result" is present in both cases, so a reader can test it before looking for the other
        // keys.
        bestJson = {{"result", "unsearched"}, {"problem", best.problem}};
    }
    json result = json::object();
    // ordered_json keeps the order of insertion, so these assignments fix the order of the printed
    // keys.
    result["level"] = level.level;
    result["layout"] = level.layout;
    result["win_rate"] = std::move(rates);
    result["best"] = std::move(bestJson);
    result["peak_crowd"] = level.PeakCrowd();
    result["battles"] = std::move(battles);
    result["base_wins"] = std::move(baseWins);
    result["stages_won"] = std::move(stagesWon);
    result["seconds"] = std::round(best.outcome.seconds * 1000.0) / 1000.0;
    return result;
}

// Each broken rule adds its own sentence, so one level can appear several times. Levels should
// come in ascending order, or the neighbour check finds no pairs.
std::vector<std::string> CheckBalance(const std::vector<LevelBalance>& levels, double tolerance) {
    using namespace BalanceCurve;
    std::vector<std::string> problems;
    auto say = [&problems](const LevelBalance& level, const std::string& what) {
        problems.push_back("level " + std::to_string(level.level) + " (layout " +
                           std::to_string(level.layout) + "): " + what);
    };
    // A tolerance up to 10 leaves the limit at 20 points; a tolerance of 15 raises it to 25.
    const double spikeLimit = kSpikePoints + std::max(0.0, tolerance - 10.0);
    int greedyGames = 0, greedyWins = 0;
    std::map<std::string, std::pair<int, int>> baseWins;  // policy: red-base wins, stages won
    const PolicyPlay* previousRandom = nullptr;
    const LevelBalance* previous = nullptr;
    for (const LevelBalance& level : levels) {
        if (const PolicyPlay* random = level.Policy("random")) {
            const double rate = random->WinRate();
            const double target = RandomTarget(level.layout);
            // Teaching layouts have only a lower bound, so a rate of 100 passes although their
            // target is 95.
            if (level.layout <= 1 && rate < kTeachingRate)
                say(level, "random play wins " + Percent(rate) + ", a teaching layout needs " +
                               Percent(kTeachingRate));
            else if (level.layout > 1 && std::fabs(rate - target) > tolerance)
                say(level, "random play wins " + Percent(rate) + ", the curve wants " + Percent(target) +
                               " within " + Percent(tolerance));
            // Checked apart from the curve, as a wide tolerance can reach below the floor: layout
            // 13 aims at 25, so with a tolerance of 15 a rate of 12 fits the curve but is still
            // reported here.
            if (level.layout > 1 && rate < kFloorRate)
                say(level, "random play wins " + Percent(rate) + ", below the floor of " + Percent(kFloorRate));
            // Only consecutive level numbers are compared: after level 3, level 5 is not measured
            // against it.
            if (previousRandom && previous->level + 1 == level.level &&
                std::fabs(rate - previousRandom->WinRate()) > spikeLimit)
                say(level, "random play jumps from " + Percent(previousRandom->WinRate()) + " to " +
                               Percent(rate) + " against level " + std::to_string(previous->level));
            // Both are set together, and only for a level with random play, so previous is never
            // null when previousRandom is set.
            previousRandom = random;
            previous = &level;
        }
        if (const PolicyPlay* greedy = level.Policy("greedy"); greedy && !IsDrawnLevel(level.level)) {
            // Games are summed, not rates averaged, so a level played more often weighs more.
            greedyGames += greedy->games;
            greedyWins += greedy->wins;
        }
        if (!level.best.problem.empty()) {
            say(level, "no best line: " + level.best.problem);
        } else {
            if (level.best.outcome.result != "won") say(level, "the best line is " + level.best.outcome.result);
            for (std::size_t s = 0; s < level.best.play.stages.size(); ++s)
                if (level.best.play.stages[s].battles == 0)
                    say(level, "the best line has no battle on stage " + std::to_string(s + 1));
        }
        // A crowd of exactly 3000 is within the budget.
        if (level.PeakCrowd() > kCrowdBudget)
            say(level, "a crowd of " + std::to_string(level.PeakCrowd()) + " soldiers, over the budget of " +
                           std::to_string(kCrowdBudget));
        for (const PolicyPlay* play : AllPlays(level)) {
            // A policy's first use creates its pair as zeros. The best line is counted under its
            // own name and held to the same limit.
            baseWins[play->policy].first += play->BaseWins();
            baseWins[play->policy].second += play->StagesWon();
        }
    }
    // Multiplying out avoids a division: 40 wins of 50 games give 4000 against 4000 and pass,
    // while 39 are reported as 78 %.
    if (greedyGames > 0 && 100.0 * greedyWins < kGreedyShare * greedyGames)
        problems.push_back("greedy play wins " + Percent(100.0 * greedyWins / greedyGames) +
                           " of its games on levels 1 to 14, the curve wants " + Percent(kGreedyShare));
    // The map hands out policies in name order, so the sentences come in a stable order. At 20 won
    // stages, 2 red-base wins pass and 3 are reported; a policy that won no stage is skipped.
    for (const auto& [policy, counts] : baseWins)
        if (counts.second > 0 && 100.0 * counts.first > kBaseWinShare * counts.second)
            problems.push_back(policy + " play wins " + std::to_string(counts.first) + " of its " +
                               std::to_string(counts.second) +
                               " won stages at the red base without a battle, more than " +
                               Percent(kBaseWinShare));
    return problems;
}

}  // namespace hexfront
