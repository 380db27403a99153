// StageTemplate: the stage that every level dresses. 38 tiles in 8 rows (3 in the first, 5 in each
// later one, each row staggered by half a tile against the one before) between the blue base near
// the stage's start and the red base near its far end, 40 defenders' points and the iron door
// beyond it, and the walkable ground of the stage with the way through the door to the next one.
//
// Neighbour lists come from the geometry: tiles of consecutive rows half a tile apart across are
// adjacent. The blue base leads to the three first-row tiles and is their back neighbour; the red
// base and the three middle tiles of the last row are each other's neighbours, so either side
// can reach the other side's base, and a front on an edge of the last row goes no further.
#pragma once

#include "level/StageLimits.h"
#include "platform/Prefab.h"
#include "platform/Vec3.h"

namespace hexfront {

class BoardMaterials;
class WrapperHexagonController;

namespace StageLayout {
inline constexpr int kRows = StageLimits::kRowCount;
inline constexpr int kTiles = StageLimits::kTileCount;
inline constexpr float kColumnSpacing = 1.75f;  // across a tile's flats, with a hairline gap
inline constexpr float kRowSpacing = 1.52f;     // rows of pointy-ended hexagons
inline constexpr float kStagger = kColumnSpacing * 0.25f;  // each row shifts a quarter each way
inline constexpr float kFirstRowZ = 5.0f;
inline constexpr float kBlueBaseZ = 2.0f;
inline constexpr float kRedBaseZ = 18.6f;
// The bases are wide platforms across the board's ends (round meshes of radius 1, scaled).
inline constexpr float kBaseWidthScale = 4.0f;
inline constexpr float kBaseDepthScale = 1.8f;
inline constexpr float kIronDoorZ = 23.0f;
inline constexpr float kDoorWidth = 3.2f;
inline constexpr float kDoorHeight = 2.6f;
inline constexpr float kGroundHalfWidth = 5.5f;  // walkable ground left and right of the axis
inline constexpr float kStageLength = 24.0f;

// The first row's middle tile and the last row's middle tile, where the bases line up.
inline constexpr float kBlueBaseX = -kStagger;
inline constexpr float kRedBaseX = kStagger;

// Position of tile n of the stage's list in the stage's own space (y = 0).
constexpr int RowOf(int index) {
    return index < StageLimits::kFirstRowTiles
               ? 0
               : 1 + (index - StageLimits::kFirstRowTiles) / StageLimits::kRowTiles;
}
constexpr int ColumnOf(int index) {
    return index < StageLimits::kFirstRowTiles
               ? index
               : (index - StageLimits::kFirstRowTiles) % StageLimits::kRowTiles;
}
constexpr Vec3 TileLocalPosition(int index) {
    const int row = RowOf(index);
    const int column = ColumnOf(index);
    const float stagger = row % 2 == 1 ? kStagger : -kStagger;
    const float centred = row == 0 ? static_cast<float>(column - 1)
                                   : static_cast<float>(column - 2);
    return {centred * kColumnSpacing + stagger, 0.0f,
            kFirstRowZ + static_cast<float>(row) * kRowSpacing};
}

static_assert(RowOf(2) == 0 && RowOf(3) == 1 && RowOf(37) == 7 && ColumnOf(14) == 1);
}  // namespace StageLayout

// The stage template; copies are fully dressed (tiles, bases, points, door, ground, props'
// templates). The materials outlive every copy.
Prefab<WrapperHexagonController> StageTemplate(BoardMaterials& materials);

}  // namespace hexfront
