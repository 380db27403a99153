// WrappersHexagon: a whole level as read from its text; the stages, first stage first.
//
// The game controller owns the current level's records from one level creation to the next;
// tiles point into typesOfHexagon of their stage (mystery boxes), so the lists are not resized
// while a level runs.
#pragma once

#include <vector>

#include "level/WrapperHexagon.h"

namespace hexfront {

struct WrappersHexagon {
    std::vector<WrapperHexagon> ListWrapperHexagon;  // owned; index = stage number

    bool operator==(const WrappersHexagon&) const = default;
};

}  // namespace hexfront
