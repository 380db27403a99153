// Component: behaviour attached to a scene object; the engine calls its hooks.
//
// Hooks: OnEnable/OnDisable when the object becomes active or inactive in the hierarchy (also when
// the component is added to an active object), Start once before its first frame, Update every
// frame while active and enabled, trigger contacts from physics, and OnClick for a press and
// release on the object's collider.
#pragma once

#include <cstdint>

namespace hexfront {

class Engine;
class GameObject;
class BoxCollider;

// 24 bytes: every soldier carries five, so the creation order and the flags share one word.
class Component {
private:
    GameObject* object_ = nullptr;  // owner; set when the component is added
    // Creation order, kept by the engine; 56 bits outlast any play session (a thousand new
    // components a second would take two million years to use them up).
    std::uint64_t order_ : 56 = 0;

public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *object_; }
    Engine& engine() const;
    bool IsActiveAndEnabled() const { return enabled && inActiveObject_; }
    // Creation order over the whole engine: systems keep their lists sorted by it.
    std::uint64_t order() const { return order_; }
    // Its object is being freed (see Engine::Release).
    bool released() const { return released_; }

    bool enabled : 1 = true;

    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    // A component without a per-frame hook of its own lands here once, and the engine stops
    // calling it, so the frame loop only visits components with work to do.
    virtual void Update() { noUpdate_ = true; }
    // The same for the contact hooks: physics stops reporting to a component that has none.
    // (So an override never calls these.)
    virtual void OnTriggerEnter(BoxCollider&) { noTriggerEnter_ = true; }
    virtual void OnTriggerStay(BoxCollider&) { noTriggerStay_ = true; }
    virtual void OnClick() {}
    // Its object became active or inactive in the hierarchy; unlike OnEnable/OnDisable this is
    // heard by switched-off components too, for systems that track objects rather than hooks.
    virtual void OnObjectActiveChanged(bool /*active*/) {}

private:
    friend class GameObject;
    friend class Engine;
    friend class Physics;
    bool started_ : 1 = false;
    bool noUpdate_ : 1 = false;
    bool noTriggerEnter_ : 1 = false;
    bool noTriggerStay_ : 1 = false;
    bool listed_ : 1 = false;  // on one of the engine's frame lists, or waiting to rejoin one
    bool released_ : 1 = false;
    // The object's ActiveInHierarchy, kept here by the object so the frame loop reads one place.
    bool inActiveObject_ : 1 = false;
};
static_assert(sizeof(Component) <= 24, "a component's own fields take three words");

}  // namespace hexfront
