// GameObject: one scene object with a transform, an active flag, a layer and components.
//
// The engine owns every object (objects are deactivated and reused rather than destroyed; the
// one way out is Engine::Release, for a pool grown far past what play needs); an object owns its
// components. Transforms are local position, rotation and scale under an optional parent; world
// values are derived on request.
//
// A transform announces change: every setter (position, rotation, scale, parent) bumps the
// object's version, and TransformVersion() adds the versions up the chain of holders, so systems
// that keep world boxes of many pieces (contacts, navigation) see with one number per piece
// whether anything that places it was set since they last looked. Setting a value equal to the
// old one counts as a change too: a version may move without a move, never the other way.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/ComponentList.h"
#include "platform/Vec3.h"

namespace hexfront {

class Engine;
class GameObject;

// Give an object's room back to its engine's arena once it is destroyed.
struct ObjectRelease {
    void operator()(GameObject* object) const;
};

// Two cache lines, aligned: the fields that navigation and contacts read for every object every
// step (transform, layer, parent, activity) fill the first, so a pass over a crowd reads one
// line an object; the rest (engine, id, name, children, components) fill the second exactly.
class alignas(64) GameObject {
private:
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1.0f, 1.0f, 1.0f};

public:
    int layer = 0;

private:
    // Bumped by every transform setter; wraps around, as only equality is ever asked of it.
    std::uint32_t version_ = 0;
    GameObject* parent_ = nullptr;  // not owned
    bool activeSelf_ = true;
    // Cached: every component's per-frame check reads it, so it must not walk the parents.
    bool activeInHierarchy_ = true;
    bool released_ = false;

public:
    GameObject(Engine& engine, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Engine& engine() const { return engine_; }
    // Creation index: objects made earlier have smaller ids (Engine::objects() is in id order).
    std::uint64_t id() const { return id_; }
    // Given to Engine::Release: freed at the end of the frame.
    bool released() const { return released_; }
    const std::string& name() const { return *name_; }
    void SetName(std::string name);

    // Transform.
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    // A root that neither turns nor scales: under it a child's world place is its own plus the
    // root's, which the crowd's holder is and the hot paths take inline.
    bool IsPlainRoot() const {
        return !parent() && localRotation_ == Quat{} && localScale_ == Vec3{1.0f, 1.0f, 1.0f};
    }
    void SetLocalPosition(const Vec3& position) {
        localPosition_ = position;
        ++version_;
    }
    void SetLocalRotation(const Quat& rotation) {
        localRotation_ = rotation;
        ++version_;
    }
    void SetLocalScale(const Vec3& scale) {
        localScale_ = scale;
        ++version_;
    }
    // Changes whenever this object's or any holder's position, rotation, scale or parent was
    // set: equal versions mean the world transform is bit for bit what it was.
    std::uint32_t TransformVersion() const {
        std::uint32_t sum = 0;
        for (const GameObject* o = this; o; o = o->parent_) sum += o->version_;
        return sum;
    }

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    // Re-parents; with keepWorldPosition the object stays where it is in the world.
    void SetParent(GameObject* parent, bool keepWorldPosition = false);

    Vec3 WorldPosition() const;
    void SetWorldPosition(const Vec3& world);
    Quat WorldRotation() const;
    void SetWorldRotation(const Quat& world);
    Vec3 LossyScale() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;

    // Activation.
    bool activeSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Components.
    // Made in the engine's arena for its kind, so a crowd's components of one kind lie together.
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        Room room{*this, typeid(T), RoomFor(typeid(T), sizeof(T), alignof(T))};
        T* raw = new (room.at) T(std::forward<A>(args)...);
        room.at = nullptr;
        Attach(OwnedComponent(raw), HasFrameHooks<T>());
        return raw;
    }
    // A kind that overrides neither Start nor Update has nothing for the frame loop to call, so
    // it never joins the loop's lists (most of a soldier's parts are such kinds). A member
    // pointer to a hook T does not override names it as Component's.
    template <class T>
    static constexpr bool HasFrameHooks() {
        return !std::is_same_v<decltype(&T::Start), void (Component::*)()> ||
               !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren() const {
        if (T* t = GetComponent<T>()) return t;
        for (GameObject* child : children_)
            if (T* t = child->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    std::span<const OwnedComponent> components() const { return components_.all(); }

    GameObject* FindChild(const std::string& name) const;

private:
    friend class Engine;
    void Attach(OwnedComponent component, bool frameHooks);
    void* RoomFor(const std::type_info& kind, std::size_t size, std::size_t align);
    void GiveRoom(const std::type_info& kind, void* room);
    // Room not yet holding a component goes back if the component's making fails.
    struct Room {
        GameObject& object;
        const std::type_info& kind;
        void* at;
        ~Room() {
            if (at) object.GiveRoom(kind, at);
        }
    };
    void PropagateActive(bool nowActive);
    void FireActiveHooks(bool nowActive);
    // Brings the cached flags of this object and its active children up to date.
    void MarkActive(bool nowActive);
    bool ComputeActive() const { return activeSelf_ && (!parent_ || parent_->activeInHierarchy_); }

    Engine& engine_;
    std::uint64_t id_ = 0;  // set by the engine when it makes the object
    const std::string* name_;  // kept by the engine's ObjectNames
    std::vector<GameObject*> children_;  // not owned; the engine owns every object
    ComponentList components_;
};
static_assert(sizeof(GameObject) == 128, "a scene object fills two cache lines");

}  // namespace hexfront
