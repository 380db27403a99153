/*
 * Adds the distances from the tile's present world position to two preset points: 3 and 4 give 7.
 */
#include "board/AIPathFinder.h"

#include "platform/GameObject.h"

namespace hexfront {

void AIPathFinder::PathFind() {
    const Vec3 position = gameObject().WorldPosition();
    gCost = Distance(position, baseHexagonPos);
    hCost = Distance(position, targetHexagonPos);
    fCost = hCost + gCost;
}

}  // namespace hexfront
