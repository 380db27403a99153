// StageLimits: the size of the stage template that level texts are written against.
//
// The scene's stage template is built to these numbers (and checks them at compile time); the
// level validator checks every text against them, so a text that passes never addresses a tile
// or asks for a spawn point the template does not have.
#pragma once

#include <cstdint>
#include <optional>

namespace hexfront::StageLimits {

inline constexpr int kRowCount = 8;
inline constexpr int kFirstRowTiles = 3;  // row 0 holds tiles 0 to 2
inline constexpr int kRowTiles = 5;       // every later row holds five
inline constexpr int kTileCount = kFirstRowTiles + (kRowCount - 1) * kRowTiles;  // 38

inline constexpr int kBaseSpawnPoints = 64;        // on each base tile
inline constexpr int kCheckpointSpawnPoints = 40;  // the defenders in front of the iron door
inline constexpr int kTileSpawnPoints = 16;        // lejyoner soldiers waiting on a tile

inline constexpr int kProgressBarVariants = 5;  // bars exist for 1 to 5 stages
inline constexpr int kMaxStages = kProgressBarVariants;

// The red base crowd is NumbersOfEnemies - 1 soldiers, so the text may ask for 1 to 65.
inline constexpr int kMinNumbersOfEnemies = 1;
inline constexpr int kMaxNumbersOfEnemies = kBaseSpawnPoints + 1;

static_assert(kTileCount == 38);

// Position in the stage's tile list named by a row and a column: Column when Row <= 0, else
// 5 * Row - 2 + Column. Computed in 64 bits so that no text can overflow it. Row -1 has its own
// meaning for a record's first tile (the tile chosen before); callers test that case first.
constexpr std::int64_t TileIndex(int row, int column) {
    if (row <= 0) return column;
    return std::int64_t{kRowTiles} * row - 2 + column;
}

constexpr bool IsTileIndex(std::int64_t index) { return index >= 0 && index < kTileCount; }

// The tile position when it lies inside the stage, else nothing.
constexpr std::optional<int> CheckedTileIndex(int row, int column) {
    std::int64_t index = TileIndex(row, column);
    if (!IsTileIndex(index)) return std::nullopt;
    return static_cast<int>(index);
}

static_assert(TileIndex(0, 2) == 2 && TileIndex(1, 0) == 3 && TileIndex(2, 1) == 9);
static_assert(TileIndex(3, 1) == 14 && TileIndex(7, 4) == kTileCount - 1);

}  // namespace hexfront::StageLimits
