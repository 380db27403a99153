// NavMeshSurface: a walkable box of ground (centre and size in the object's local space; only x
// and z matter). The walkable ground of a stage is the union of its surfaces minus every enabled
// obstacle.
#pragma once

#include "platform/BoxShape.h"
#include "platform/Component.h"
#include "platform/Vec3.h"

namespace hexfront {

class NavMeshSurface : public Component, public BoxShape {
public:
    NavMeshSurface() : BoxShape({}, {1.0f, 0.1f, 1.0f}) {}
    NavMeshSurface(Vec3 c, Vec3 s) : BoxShape(c, s) {}
};

}  // namespace hexfront
