// Prefab: a template that scene content provides and the game copies ("...Pref" fields).
//
// A template is a function that builds a fresh copy under a parent; the copy is fully set up
// (components and their scene-set fields) when Instantiate returns.
#pragma once

#include <functional>
#include <utility>

namespace hexfront {

class Engine;
class GameObject;

template <class T>
class Prefab {
public:
    using Factory = std::function<T*(Engine& engine, GameObject* parent)>;
    Prefab() = default;
    explicit Prefab(Factory factory) : factory_(std::move(factory)) {}
    T* Instantiate(Engine& engine, GameObject* parent = nullptr) const {
        return factory_ ? factory_(engine, parent) : nullptr;
    }
    explicit operator bool() const { return static_cast<bool>(factory_); }

private:
    Factory factory_;
};

}  // namespace hexfront
