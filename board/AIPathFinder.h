// AIPathFinder: the computer's rating of one tile, the sum of the tile's straight-line distances
// to the red front and to the computer's target. The board controller writes both points into
// every tile before a computer move; the cost is recomputed on every read so it is never stale.
#pragma once

#include "platform/Component.h"
#include "platform/Vec3.h"

namespace hexfront {

class AIPathFinder : public Component {
public:
    void SetBaseHexagonPos(const Vec3& p) { baseHexagonPos = p; }
    void SetTargetHexagonPos(const Vec3& p) { targetHexagonPos = p; }
    // Recomputes the costs from this object's world position, then returns their sum.
    float FCost() {
        PathFind();
        return fCost;
    }
    void PathFind();

private:
    Vec3 baseHexagonPos{};
    Vec3 targetHexagonPos{};
    float gCost = 0.0f;
    float hCost = 0.0f;
    float fCost = 0.0f;
};

}  // namespace hexfront
