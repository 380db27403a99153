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

class Component {
private:
    // Declared first, so the flags below (and `enabled`) pack into one word after them.
    GameObject* object_ = nullptr;  // owner; set when the component is added
    std::uint64_t order_ = 0;       // creation order, kept by the engine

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

    bool enabled = true;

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
    bool started_ = false;
    bool noUpdate_ = false;
    bool noTriggerEnter_ = false;
    bool noTriggerStay_ = false;
    bool listed_ = false;  // on one of the engine's frame lists, or waiting to rejoin one
    bool released_ = false;
    // The object's ActiveInHierarchy, kept here by the object so the frame loop reads one place.
    bool inActiveObject_ = false;
};

}  // namespace hexfront
