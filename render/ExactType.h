// Exactly: a component as one of the kinds the renderer draws, or null. Those kinds are final
// classes, so an exact type test finds them: much cheaper than a cast that searches the class
// tree, and it runs for many components every frame.
#pragma once

#include <type_traits>
#include <typeinfo>

#include "platform/Component.h"

namespace hexfront {

template <class T>
const T* Exactly(const Component& c) {
    static_assert(std::is_final_v<T>);
    return typeid(c) == typeid(T) ? static_cast<const T*>(&c) : nullptr;
}

}  // namespace hexfront
