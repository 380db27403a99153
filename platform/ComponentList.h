// ComponentList: the components one scene object owns, in the order they were added.
//
// Every scene object has one and a crowd has thousands of objects, so it is a pointer and two
// 32-bit counts rather than a vector's three pointers (which keeps an object at two cache
// lines), and its first room holds a soldier's five parts. That room is a slot of an arena the
// engine keeps for the lists (so a soldier's list pays no heap bookkeeping and lies beside the
// other soldiers' lists); bigger rooms come from the heap. Components only ever leave with their
// object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <utility>

#include "platform/Component.h"
#include "platform/SlotArena.h"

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
    // Cleared by its object, which knows the arena.
    ~ComponentList() = default;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const OwnedComponent& operator[](std::size_t i) const { return items_[i]; }
    const OwnedComponent* begin() const { return items_; }
    const OwnedComponent* end() const { return items_ + size_; }
    std::span<const OwnedComponent> all() const { return {items_, size_}; }

    static constexpr std::uint32_t kFirstRoom = 5;  // a soldier's parts
    // The size of the first room, which firstRooms (given to push_back and Clear) hands out.
    static constexpr std::size_t kFirstRoomBytes = kFirstRoom * sizeof(OwnedComponent);

    void push_back(OwnedComponent component, SlotArena& firstRooms) {
        if (size_ == capacity_) Grow(firstRooms);
        new (items_ + size_) OwnedComponent(std::move(component));
        ++size_;
    }
    // Destroys the components, first to last, and gives the room back.
    void Clear(SlotArena& firstRooms) {
        for (std::uint32_t i = 0; i < size_; ++i) items_[i].~OwnedComponent();
        GiveRoom(items_, capacity_, firstRooms);
        items_ = nullptr;
        size_ = capacity_ = 0;
    }

private:
    void Grow(SlotArena& firstRooms) {
        const std::uint32_t room = capacity_ == 0 ? kFirstRoom : 2 * capacity_;
        auto* bigger = static_cast<OwnedComponent*>(room == kFirstRoom ? firstRooms.Take()
                                                    : ::operator new(sizeof(OwnedComponent) * room));
        for (std::uint32_t i = 0; i < size_; ++i) {
            new (bigger + i) OwnedComponent(std::move(items_[i]));
            items_[i].~OwnedComponent();
        }
        GiveRoom(items_, capacity_, firstRooms);
        items_ = bigger;
        capacity_ = room;
    }
    static void GiveRoom(OwnedComponent* items, std::uint32_t capacity, SlotArena& firstRooms) {
        if (!items) return;
        if (capacity == kFirstRoom)
            firstRooms.Give(items);
        else
            ::operator delete(items);
    }

    OwnedComponent* items_ = nullptr;  // owned, with the components they hold
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = 0;
};

}  // namespace hexfront
