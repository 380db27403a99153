/*
 * Folds finished games into running totals and answers questions about them. Each game given to
 * Add raises the policy's own sums, then its stage records go into a list indexed by stage number,
 * which StagesWon and BaseWins later add up. The sums keep no trace of single games, so adding the
 * same outcome twice counts it twice.
 */
#include "app/player/LevelBalance.h"

#include <algorithm>

namespace hexfront {

void PolicyPlay::Add(const GameOutcome& outcome) {
    ++games;
    if (outcome.result == "won") ++wins;
    peakCrowd = std::max({peakCrowd, outcome.peakBlue, outcome.peakRed});
    coins += outcome.coins;
    seconds += outcome.seconds;
    for (std::size_t i = 0; i < outcome.stages.size(); ++i) {
        const StageRecord& record = outcome.stages[i];
        const auto index = static_cast<std::size_t>(std::max(0, record.index));
        // Index 4 grows a list of two to five entries, and the stages between stay at zero.
        if (stages.size() <= index) stages.resize(index + 1);
        StagePlay& stage = stages[index];
        ++stage.reached;
        // A stage was won when the next one was reached, or when it was the last of a won level.
        const bool won = i + 1 < outcome.stages.size() || outcome.result == "won";
        if (won) ++stage.won;
        stage.battles += record.battles;
        // Capped at one per game, so a stage's baseWins never passes its won count.
        if (won) stage.baseWins += std::min(record.baseWins, 1);
    }
}

int PolicyPlay::StagesWon() const {
    int total = 0;
    for (const StagePlay& stage : stages) total += stage.won;
    return total;
}

int PolicyPlay::BaseWins() const {
    int total = 0;
    for (const StagePlay& stage : stages) total += stage.baseWins;
    return total;
}

const PolicyPlay* LevelBalance::Policy(const std::string& name) const {
    for (const PolicyPlay& play : policies)
        if (play.policy == name) return &play;
    return nullptr;
}

int LevelBalance::PeakCrowd() const {
    int peak = best.play.peakCrowd;
    for (const PolicyPlay& play : policies) peak = std::max(peak, play.peakCrowd);
    return peak;
}

}  // namespace hexfront
