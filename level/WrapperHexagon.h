// WrapperHexagon: one stage of a level: its red crowds and its special tiles, in text order.
#pragma once

#include <vector>

#include "level/TypeOfHexagon.h"

namespace hexfront {

struct WrapperHexagon {
    int NumbersOfEnemies = 0;               // the red base crowd is one less than this
    int NumbersOfEnemiesAtCheckpoints = 0;  // red defenders in front of the iron door
    std::vector<TypeOfHexagon> typesOfHexagon;  // owned; applied in this order

    bool operator==(const WrapperHexagon&) const = default;
};

}  // namespace hexfront
