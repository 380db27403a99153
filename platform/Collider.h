// BoxCollider: a box-shaped collision volume around its object (centre and size in the object's
// local space, scaled by its world scale). Taps find colliders by ray cast; physics reports trigger
// contacts between them by layer (see Physics.h), and a handler asks the collider it touched for
// a component of that object, which the collider keeps once found (a lasting contact is heard of
// every step, and a search through the object's components costs far more than the report).
#pragma once

#include <cmath>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "platform/BoxShape.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Vec3.h"

namespace hexfront {

class Physics;

class BoxCollider : public Component, public BoxShape {
public:
    BoxCollider() = default;
    BoxCollider(Vec3 c, Vec3 s) : BoxShape(c, s) {}
    // One report bit for each of the object's first components; the rest are always asked.
    using HookBits = std::uint16_t;

    // Its object's GetComponent<T>(), kept for the last kind asked. The first component of a kind
    // never changes: components join after the others and leave only with their object. Kinds are
    // told apart by their type_info's address, so a kind with two of them is merely searched again.
    template <class T>
    T* GetComponent() const {
        if (foundKind_ == &typeid(T)) return static_cast<T*>(found_);
        T* t = gameObject().template GetComponent<T>();
        if (t) {
            foundKind_ = &typeid(T);
            found_ = t;
        }
        return t;
    }

    // World-space axis-aligned bounds (rotation about y by multiples of 90 degrees only matters
    // for soldiers, whose boxes are square, so the bounds ignore rotation).
    void WorldBounds(Vec3& min, Vec3& max) const;
    // Soldiers hang under a plain root holder (unturned, unscaled) or none; for them the bounds
    // take a few sums, inline, and come out the same as WorldBounds.
    static bool PlainHolder(const GameObject* holder) {
        return !holder || holder->IsPlainRoot();
    }
    void PlainWorldBounds(Vec3& min, Vec3& max) const {
        const GameObject& o = gameObject();
        const GameObject* holder = o.parent();
        // The same sums and products as the general path, without walking the parents twice (a
        // unit scale multiplies exactly, which costs less than testing for it).
        Vec3 scaled = Scale(o.localScale(), center());
        Vec3 inParent = o.localPosition() + (o.localRotation() == Quat{} ? scaled : o.localRotation().Rotate(scaled));
        Vec3 c = holder ? holder->localPosition() + inParent : inParent;
        Bounds(c, o.localScale(), min, max);  // a unit holder scale times this is exact
    }

    // The contact search follows its object waking and sleeping, switched on or not (its enabled
    // flag is read on every step while awake, so switching it on later is seen at once).
    void OnObjectActiveChanged(bool active) override;

private:
    friend class Physics;
    void Bounds(const Vec3& c, const Vec3& s, Vec3& min, Vec3& max) const {
        const Vec3& size = this->size();
        Vec3 half{std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f, std::fabs(size.z * s.z) * 0.5f};
        min = c - half;
        max = c + half;
    }
    // A crowd holds one of these a soldier: the place, the report bits and the flags share a
    // word, so a collider is 96 bytes.
    std::uint32_t index_ = 0;  // place in the contact search's object order
    // Its object's components that may take contact reports, one bit each by their place among
    // the object's components; one found to have no hook of its own loses its bit after its
    // first report. Components past the bits are always asked.
    HookBits enterHooks_ = 0;
    HookBits stayHooks_ = 0;
    bool awake_ = false;      // its object is active in the hierarchy
    bool listed_ = false;     // in the contact search's awake list, or about to join it
    bool manyHooks_ = false;  // its object has components past the bits
    Physics* physics_ = nullptr;  // the engine's contact search, once it knows this collider
    Component* stayLead_ = nullptr;  // the first with a stay bit, kept here so reports can skip the list
    // What GetComponent found last, on this object (not owned), and the kind it was asked for.
    mutable const std::type_info* foundKind_ = nullptr;
    mutable Component* found_ = nullptr;
};
static_assert(sizeof(BoxCollider) <= 96, "a soldier's collider fits in 96 bytes");

}  // namespace hexfront
