// HexagonKinds: the special kind a tile may have (SpecialHexagonStatusEnum), their count, what a
// mystery box may reveal and their names; level texts give kinds by these numbers.
#pragma once

namespace hexfront {

enum class SpecialHexagonStatusEnum : int {
    none = 0,
    x2 = 1,        // doubles the claiming side's crowd
    x3 = 2,        // triples it
    black = 3,     // can never be claimed or tapped
    cucumber = 4,  // a mystery box revealing x2, x3, lejyoner, tnt or subtract
    lejyoner = 5,  // soldiers of no side wait on it and join the side that claims it
    tnt = 6,       // claiming it blows up the area around its linked dynamite tile
    subtract = 7,  // the claiming side loses soldiers
    portal = 8,    // no effect
};

inline constexpr int kSpecialHexagonStatusCount = 9;

// What a mystery box may reveal, in the order a stage's draws are shuffled from.
inline constexpr SpecialHexagonStatusEnum kMysteryBoxKinds[] = {
    SpecialHexagonStatusEnum::x2, SpecialHexagonStatusEnum::x3, SpecialHexagonStatusEnum::lejyoner,
    SpecialHexagonStatusEnum::tnt, SpecialHexagonStatusEnum::subtract};

inline const char* ToString(SpecialHexagonStatusEnum kind) {
    switch (kind) {
        case SpecialHexagonStatusEnum::none: return "none";
        case SpecialHexagonStatusEnum::x2: return "x2";
        case SpecialHexagonStatusEnum::x3: return "x3";
        case SpecialHexagonStatusEnum::black: return "black";
        case SpecialHexagonStatusEnum::cucumber: return "cucumber";
        case SpecialHexagonStatusEnum::lejyoner: return "lejyoner";
        case SpecialHexagonStatusEnum::tnt: return "tnt";
        case SpecialHexagonStatusEnum::subtract: return "subtract";
        case SpecialHexagonStatusEnum::portal: return "portal";
    }
    return "?";
}

}  // namespace hexfront
