// A small walkable ground for the navigation collaborators' tests: 4 by 4 from the origin (its
// surface reaches the agents' radius further, so that bodies keep to those 4 by 4), with
// obstacles given as boxes on the ground plan.
#pragma once

#include <vector>

#include "platform/WalkableGrid.h"

namespace hexfront {

inline PieceBox PlanBox(float minX, float minZ, float maxX, float maxZ) {
    return PieceBox{true, {minX, 0.0f, minZ}, {maxX, 1.0f, maxZ}};
}

struct SmallGround {
    explicit SmallGround(std::vector<PieceBox> walls = {}) : obstacles(std::move(walls)) {
        constexpr float m = WalkableGrid::kObstacleMargin;
        const PieceBox surface = PlanBox(-m, -m, 4.0f + m, 4.0f + m);
        grid.LayOut({&surface, 1});
        grid.MarkWalkable(obstacles, true);
    }
    // Marks the ground again with other obstacles.
    void Mark(std::vector<PieceBox> walls) {
        obstacles = std::move(walls);
        grid.MarkWalkable(obstacles, false);
    }
    std::vector<PieceBox> obstacles;
    WalkableGrid grid;
};

// A wall across the middle of the small ground, leaving a lane along x = 3.5 to 4.
inline PieceBox MiddleWall() { return PlanBox(-1.0f, 1.75f, 3.0f, 2.25f); }

}  // namespace hexfront
