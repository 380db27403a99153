/*
 * Replays queued pointer events and actions in order and turns a press and release on the same
 * collider into a click. ProcessInput hands each event to Route; Press asks the interceptors
 * before casting a ray, and Release clicks only if neither half was taken. What Press stores
 * (held_, pressTaken_, pressed_, downPosition_) lasts until the release, which may come in a later
 * call.
 */
#include "platform/Input.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/Collider.h"

namespace hexfront {

void Input::AddInterceptor(const void* owner, Interceptor interceptor) {
    interceptors_.push_back({owner, std::move(interceptor)});
}

void Input::RemoveInterceptors(const void* owner) {
    std::erase_if(interceptors_, [owner](const Entry& e) { return e.owner == owner; });
}

BoxCollider* Input::ColliderAt(Vec2 pixel) {
    if (!mainCamera_ || !mainCamera_->IsActiveAndEnabled()) return nullptr;
    RaycastHit hit;
    if (!raycaster_.Cast(mainCamera_->ScreenPointToRay(pixel.x, pixel.y), hit, clickableLayers))
        return nullptr;
    return hit.collider;
}

void Input::QueueAction(std::function<void()> action) {
    // The event carries the action's index, so both lists must be filled and swapped together.
    queue_.push_back({PointerEvent::Kind::Action, {}, nullptr, actions_.size()});
    actions_.push_back(std::move(action));
}

void Input::ProcessInput() {
    wentDown_ = false;
    // Swapping first lets handlers queue more while the replay runs: it lands in the emptied lists
    // and waits for the next call.
    replay_.swap(queue_);
    queue_.clear();
    runningActions_.swap(actions_);
    actions_.clear();
    for (const PointerEvent& event : replay_) Route(event);
    replay_.clear();
    runningActions_.clear();
}

void Input::Route(const PointerEvent& event) {
    switch (event.kind) {
        case PointerEvent::Kind::Down:
            Press(event.pixel);
            break;
        case PointerEvent::Kind::Up:
            Release(event.pixel);
            break;
        case PointerEvent::Kind::Press:
            // Unlike Down, this holds nothing, so no release or click follows from it.
            wentDown_ = true;
            PointerPressed.Raise();
            break;
        case PointerEvent::Kind::Click:
            if (event.collider) Click(*event.collider);
            break;
        case PointerEvent::Kind::Action:
            runningActions_[event.action]();
            break;
    }
}

void Input::Press(Vec2 pixel) {
    wentDown_ = true;
    held_ = true;
    downPosition_ = pixel;
    pressTaken_ = PressIntercepted(pixel);
    pressed_ = pressTaken_ ? nullptr : ColliderAt(pixel);
    // Raised last, so listeners find the press fully recorded.
    PointerPressed.Raise();
}

void Input::Release(Vec2 pixel) {
    if (!held_) return;  // a release without its press
    held_ = false;
    BoxCollider* pressed = pressed_;
    pressed_ = nullptr;
    // The interface hears the release even when it took the press: a button fires on it.
    const bool releaseTaken = ReleaseIntercepted(downPosition_, pixel);
    if (pressTaken_ || releaseTaken) return;
    // The null test matters: a press and release over empty space both give null and would
    // otherwise match.
    if (pressed && ColliderAt(pixel) == pressed) Click(*pressed);
}

bool Input::PressIntercepted(Vec2 down) const {
    // Every interceptor hears every press, so one may note it without taking it.
    bool taken = false;
    for (const Entry& entry : interceptors_)
        if (entry.interceptor.press && entry.interceptor.press(down)) taken = true;
    return taken;
}

bool Input::ReleaseIntercepted(Vec2 down, Vec2 up) const {
    // Stops at the first taker, so later interceptors do not hear that release, unlike a press.
    for (const Entry& entry : interceptors_)
        if (entry.interceptor.release && entry.interceptor.release(down, up)) return true;
    return false;
}

void Input::Click(BoxCollider& collider) {
    ColliderClicked.Raise(&collider);
    GameObject& object = collider.gameObject();
    // Index loop: a handler may add components to the object.
    const std::size_t count = object.components().size();
    // The count is taken after ColliderClicked: components its listeners add get this click, those
    // added by OnClick do not.
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = object.components()[i].get();
        if (component->IsActiveAndEnabled()) component->OnClick();
    }
    ClickDelivered.Raise(&collider);
}

void Input::OnComponentsReleased() {
    // Only the click is lost; held_ stays set, so the interceptors still hear the release.
    if (pressed_ && pressed_->released()) pressed_ = nullptr;
}

}  // namespace hexfront
