// GroundTiles: the grass beside the board: a green floor under everything and decorative ground
// tiles in three staggered columns on each side, along the whole length of the longest level,
// with the greens their controller tints them from.
#pragma once

namespace hexfront {

class BoardMaterials;
class Engine;
class GameObject;
class HexagonGroundController;

// Builds the floor and the tiles under parent and returns their controller (on parent's object
// tree; created now, so it tints before the first frame).
HexagonGroundController& BuildGroundTiles(Engine& engine, BoardMaterials& materials,
                                          GameObject* parent);

}  // namespace hexfront
