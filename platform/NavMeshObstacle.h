// NavMeshObstacle: while enabled, navigation paths do not cross its box (centre and size in the
// object's local space). Each unclaimed tile carries one; claiming makes the tile walkable.
#pragma once

#include "platform/BoxShape.h"
#include "platform/Component.h"
#include "platform/Vec3.h"

namespace hexfront {

class NavMeshObstacle : public Component, public BoxShape {
public:
    NavMeshObstacle() : BoxShape({}, {1.75f, 1.0f, 1.5f}) {}
};

}  // namespace hexfront
