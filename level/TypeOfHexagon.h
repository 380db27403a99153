// TypeOfHexagon: one special tile of a stage as the level text gives it.
//
// Plain data, read from the text and applied by stage construction; the mystery-box reveal
// rewrites HexagonStatusArrayNumber in place while the level runs. The defaults are what a record
// gets when its member is absent from the text, so a record without a kind is invalid (-1).
#pragma once

namespace hexfront {

struct TypeOfHexagon {
    int Row = 0;                         // -1: act on the tile the previous record chose
    int Column = 0;
    int HexagonStatusArrayNumber = -1;   // SpecialHexagonStatusEnum value; 0 repeats the last kind
    int SpecialHexagonStatusInfo = -1;   // lejyoner soldiers, or soldiers a subtract tile takes
    int SecondSpecialHexagonRow = -1;    // the dynamite's tile of a tnt record
    int SecondSpecialHexagonColumn = -1;

    bool operator==(const TypeOfHexagon&) const = default;
};

}  // namespace hexfront
