// LevelValidator: checks level records and texts against the stage template before a level is
// built, so that stage construction never meets a tile, kind or count it cannot honour.
//
// It finds: no stage or more stages than there are progress bars; red crowds and defenders beyond
// the spawn points; kinds outside 0 to 8 (a record without a kind included) and a repeated kind
// (0) with nothing before it; tiles outside the stage; Row -1 on a stage's first record; tnt
// records without a dynamite tile inside the stage; lejyoner and subtract counts that cannot be
// placed or taken; mystery boxes that could not complete every outcome of their reveal; and a
// stage whose first row is all black tiles, which leaves the player no first move.
#pragma once

#include <string_view>
#include <vector>

#include "level/LevelProblem.h"
#include "level/WrappersHexagon.h"

namespace hexfront {

// Every problem of the records, in text order (empty when the level can be built).
std::vector<LevelProblem> ValidateLevel(const WrappersHexagon& level);

// Every problem of a text: what the reader cannot read, then, when it read the text whole,
// the problems of its records.
std::vector<LevelProblem> ValidateLevelText(std::string_view jsonText);

}  // namespace hexfront
