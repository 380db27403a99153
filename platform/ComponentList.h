// ComponentList: the components one scene object owns, in the order they were added.
//
// Every scene object has one and a crowd has thousands of objects, so it is a pointer and two
// 32-bit counts rather than a vector's three pointers (which keeps an object at two cache
// lines), and its first room holds a soldier's five parts in one allocation. Components only ever
// leave with their object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <utility>

#include "platform/Component.h"

namespace hexfront {

// Gives a component's room back to its engine's arena once it is destroyed.
struct ComponentRelease {
    void operator()(Component* component) const;
};
using OwnedComponent = std::unique_ptr<Component, ComponentRelease>;

class ComponentList {
public:
    ComponentList() = default;
    ComponentList(const ComponentList&) = delete;
    ComponentList& operator=(const ComponentList&) = delete;
    ~ComponentList() { Clear(); }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const OwnedComponent& operator[](std::size_t i) const { return items_[i]; }
    const OwnedComponent* begin() const { return items_; }
    const OwnedComponent* end() const { return items_ + size_; }
    std::span<const OwnedComponent> all() const { return {items_, size_}; }

    void push_back(OwnedComponent component) {
        if (size_ == capacity_) Grow();
        new (items_ + size_) OwnedComponent(std::move(component));
        ++size_;
    }
    // Destroys the components, first to last, and gives the room back.
    void Clear() {
        for (std::uint32_t i = 0; i < size_; ++i) items_[i].~OwnedComponent();
        ::operator delete(items_);
        items_ = nullptr;
        size_ = capacity_ = 0;
    }

private:
    static constexpr std::uint32_t kFirstRoom = 5;  // a soldier's parts

    void Grow() {
        const std::uint32_t room = capacity_ == 0 ? kFirstRoom : 2 * capacity_;
        auto* bigger = static_cast<OwnedComponent*>(::operator new(sizeof(OwnedComponent) * room));
        for (std::uint32_t i = 0; i < size_; ++i) {
            new (bigger + i) OwnedComponent(std::move(items_[i]));
            items_[i].~OwnedComponent();
        }
        ::operator delete(items_);
        items_ = bigger;
        capacity_ = room;
    }

    OwnedComponent* items_ = nullptr;  // owned, with the components they hold
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = 0;
};

}  // namespace hexfront
