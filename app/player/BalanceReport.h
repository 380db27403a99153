// BalanceReport: what the balance command prints for a level (a few lines of text, or one JSON
// object), and the check of a run of levels against the designed curve.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/player/LevelBalance.h"

namespace hexfront {

// The level's line (layout, win rates, best line, peak crowd, coins, simulated seconds) and one
// line per stage (reached, won, battles and red-base wins over the policies' games, and whether
// the best line fought there).
std::string BalanceText(const LevelBalance& level);

// {"level", "layout", "win_rate": {policy: percent}, "best": {"result", "survivors", "coins",
// "line", "branches", "search_seconds"}, "peak_crowd", "battles": {policy: [per stage]},
// "base_wins": {policy: [per stage]}, "stages_won": {policy: [per stage]}, "seconds"}; the best
// line counts as the policy "best". Seconds are the best line's simulated play.
nlohmann::ordered_json BalanceJson(const LevelBalance& level);

// Every way the levels leave the designed curve (BalanceCurve), one sentence each; none when they
// keep to it. The random policy must lie within tolerance points of its target. The rules about
// the share of greedy wins and of red-base wins are checked over all the levels given.
std::vector<std::string> CheckBalance(const std::vector<LevelBalance>& levels, double tolerance);

}  // namespace hexfront
