// BalanceChart: the balance of a run of levels as one SVG picture for a designer: each policy's
// win rate against the level number over the band the random policy is designed to stay in, the
// peak crowd of every level against the crowd budget, and whether the best line won.
#pragma once

#include <string>
#include <vector>

#include "app/player/LevelBalance.h"

namespace hexfront {

// seeds: how many seeds each policy was played with (named in the title).
std::string BalanceChartSvg(const std::vector<LevelBalance>& levels, int seeds);

}  // namespace hexfront
