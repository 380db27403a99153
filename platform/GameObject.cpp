#include "platform/GameObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Engine.h"

namespace hexfront {

namespace {
// Most holders neither turn nor scale, and such a holder leaves a point's bits as they are.
bool Turns(const Quat& q) { return !(q == Quat{}); }
bool Scales(const Vec3& s) { return !(s == Vec3{1.0f, 1.0f, 1.0f}); }
// One test for both, without a branch between them.
bool Plain(const GameObject& o) {
    return !(static_cast<int>(Turns(o.localRotation())) | static_cast<int>(Scales(o.localScale())));
}
}  // namespace

Engine& Component::engine() const { return object_->engine(); }

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(engine), name_(engine.names_.Take(std::move(name))) {}

GameObject::~GameObject() {
    // The components first, as they may still ask for their object's name.
    components_.Clear(engine_.listArena_);
    engine_.names_.Give(name_);
}

void GameObject::SetName(std::string name) {
    const std::string* old = name_;
    name_ = engine_.names_.Take(std::move(name));
    engine_.names_.Give(old);
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
    if (parent == parent_) return;
    Vec3 world = WorldPosition();
    bool wasActive = activeInHierarchy_;
    const std::uint32_t holdersBefore = parent_ ? parent_->TransformVersion() : 0;
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    // The new holders' versions add up to another sum: this one makes up the difference, so the
    // transform version of this object and everything below it moves on by exactly one.
    const std::uint32_t holdersAfter = parent_ ? parent_->TransformVersion() : 0;
    version_ += holdersBefore - holdersAfter + 1u;
    if (keepWorldPosition) SetWorldPosition(world);
    bool nowActive = ComputeActive();
    if (wasActive != nowActive) PropagateActive(nowActive);
}

Vec3 GameObject::TransformPoint(const Vec3& local) const {
    // Up the chain of holders, one at a time. Most do not turn: skip the rotation for them. A
    // unit scale multiplies exactly, which costs less than testing for it.
    Vec3 p = local;
    for (const GameObject* o = this; o; o = o->parent_) {
        Vec3 scaled = Scale(o->localScale_, p);
        p = o->localPosition_ + (Turns(o->localRotation_) ? o->localRotation_.Rotate(scaled) : scaled);
    }
    return p;
}

Vec3 GameObject::InverseTransformPoint(const Vec3& world) const {
    Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vec3 unrotated = localRotation_.Inverse().Rotate(inParent - localPosition_);
    // Dividing by one gives the same bits: no need to wait for the division.
    auto safeDiv = [](float a, float b) { return b == 1.0f ? a : b != 0.0f ? a / b : 0.0f; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
            safeDiv(unrotated.z, localScale_.z)};
}

Vec3 GameObject::WorldPosition() const {
    if (!parent_) return localPosition_;
    // Crowds and tiles hang under a plain root holder: a sum is all it takes.
    const GameObject& p = *parent_;
    if (!p.parent_ && Plain(p))
        return p.localPosition_ + localPosition_;
    return p.TransformPoint(localPosition_);
}

void GameObject::SetWorldPosition(const Vec3& world) {
    if (parent_ && !parent_->parent_ && Plain(*parent_)) {
        // Under a plain root holder the inverse turn only adds zeros, which leave every finite
        // non-zero coordinate as it is; a zero, infinite or NaN one goes the whole way, for its
        // sign or its NaN.
        const Vec3 shifted = world - parent_->localPosition_;
        auto plainly = [](float v) { return v != 0.0f && std::fabs(v) <= std::numeric_limits<float>::max(); };
        if (plainly(shifted.x) && plainly(shifted.y) && plainly(shifted.z)) {
            SetLocalPosition(shifted);
            return;
        }
    }
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Quat GameObject::WorldRotation() const {
    if (!parent_) return localRotation_;
    // The same products from the root down, without a call for the usual root holder.
    return (parent_->parent_ ? parent_->WorldRotation() : parent_->localRotation_) * localRotation_;
}

void GameObject::SetWorldRotation(const Quat& world) {
    if (!parent_) {
        SetLocalRotation(world);
        return;
    }
    const Quat holder = parent_->parent_ ? parent_->WorldRotation() : parent_->localRotation_;
    SetLocalRotation(holder.Inverse() * world);
}

Vec3 GameObject::LossyScale() const {
    return parent_ ? Scale(parent_->LossyScale(), localScale_) : localScale_;
}


void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool was = activeInHierarchy_;
    activeSelf_ = active;
    bool now = ComputeActive();
    if (was != now) PropagateActive(now);
}

void GameObject::MarkActive(bool nowActive) {
    activeInHierarchy_ = nowActive;
    for (const auto& c : components_) {
        c->inActiveObject_ = nowActive;
        c->OnObjectActiveChanged(nowActive);
        if (nowActive) engine_.Reenter(c.get());
    }
    for (GameObject* child : children_)
        if (child->activeSelf_) child->MarkActive(nowActive);
}

void GameObject::PropagateActive(bool nowActive) {
    // The whole subtree's flags first, so every hook sees the new state everywhere.
    MarkActive(nowActive);
    FireActiveHooks(nowActive);
}

void GameObject::FireActiveHooks(bool nowActive) {
    // Index loops: a hook may add components or children.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->enabled) continue;
        if (nowActive)
            c->OnEnable();
        else
            c->OnDisable();
    }
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->activeSelf_) children_[i]->FireActiveHooks(nowActive);
}

void* GameObject::RoomFor(const std::type_info& kind, std::size_t size, std::size_t align) {
    return engine_.ComponentRoom(kind, size, align);
}

void GameObject::GiveRoom(const std::type_info& kind, void* room) { engine_.GiveComponentRoom(kind, room); }

void ComponentRelease::operator()(Component* component) const {
    Engine& engine = component->engine();
    const std::type_info& kind = typeid(*component);
    void* room = dynamic_cast<void*>(component);
    component->~Component();
    engine.GiveComponentRoom(kind, room);
}

void GameObject::Attach(OwnedComponent component, bool frameHooks) {
    Component* raw = component.get();
    raw->object_ = this;
    raw->inActiveObject_ = activeInHierarchy_;
    components_.push_back(std::move(component), engine_.listArena_);
    engine_.RegisterComponent(raw, frameHooks);
    if (ActiveInHierarchy() && raw->enabled) raw->OnEnable();
}

GameObject* GameObject::FindChild(const std::string& name) const {
    for (GameObject* child : children_) {
        if (*child->name_ == name) return child;
        if (GameObject* found = child->FindChild(name)) return found;
    }
    return nullptr;
}

}  // namespace hexfront
