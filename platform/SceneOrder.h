// SceneOrder: the order in which one look over every object, then over each object's components,
// would meet two components. Systems that learn of components as they are added keep their
// lists in this order, so they visit them as a scan of the scene would, whenever each came.
#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace hexfront {

inline bool InSceneOrder(const Component* a, const Component* b) {
    const std::uint64_t oa = a->gameObject().id(), ob = b->gameObject().id();
    return oa != ob ? oa < ob : a->order() < b->order();
}

}  // namespace hexfront
