// TilePlace: where a tile stands on the board, as traces and replays name it: the stage's index
// in the board's list and the tile's position on it (0 to 37), or one of the stage's two bases.
// Unlike a pixel on the screen it means the same tile on every window.
#pragma once

#include <optional>

#include <nlohmann/json.hpp>

namespace hexfront {

class Hexagon;
class HexagonController;

struct TilePlace {
    static constexpr int kRedBase = 38;  // as the headless player's --choose names it
    static constexpr int kBlueBase = 39;

    int stage = 0;
    int position = 0;  // 0 to 37, kRedBase or kBlueBase
    friend bool operator==(const TilePlace&, const TilePlace&) = default;
};

// None when the tile is on no stage of the board.
std::optional<TilePlace> PlaceOf(HexagonController& board, const Hexagon* tile);
// None when the board has no such stage or tile.
Hexagon* TileAtPlace(HexagonController& board, TilePlace place);

// The position as JSON: a number, or "red base" / "blue base".
nlohmann::json PositionJson(int position);
// The position from that JSON; none when it is neither.
std::optional<int> PositionFromJson(const nlohmann::json& value);

}  // namespace hexfront
