// Input: the primary pointer of the phone (or the mouse), as the front ends report it.
//
// Front ends queue presses and releases with their pixel positions; in the frame's input phase
// the system replays them in order. It tells the interface whether the pointer went down this
// frame (and where), and offers every press and every release to the interceptors first (the
// interface's screens and buttons): a tap that an interceptor takes at its press or at its
// release never reaches the world. Otherwise a press and release that hit the same collider
// become OnClick on the components of that collider's object. Colliders are found by a ray from
// the screen point through the main camera, nearest box first. This is the one place that
// decides whether a tap reaches the world, for every front end alike.
//
// What the pointer did to the game (went down, clicked a collider) is raised as events, after the
// window's pixels are resolved, so a trace or a replay holds the same taps on every window size;
// a replay gives them back with the Queue calls that take no position.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Engine.h"
#include "platform/Event.h"
#include "platform/Raycast.h"
#include "platform/Vec3.h"

namespace hexfront {

class BoxCollider;
class Camera;

class Input : public EngineSystem {
public:
    // Asked when a press goes down and when it is released; true from either takes the whole
    // tap away from the world. Every interceptor hears every press (one may only note it); a
    // release is offered in order until one takes it. Either may be left empty.
    struct Interceptor {
        std::function<bool(Vec2 down)> press;
        std::function<bool(Vec2 down, Vec2 up)> release;
    };

    explicit Input(Engine& engine) : EngineSystem(engine), raycaster_(engine) {}

    // Front ends: one press or release of the primary pointer, in pixels from the top left.
    void QueuePointerDown(Vec2 pixel) { queue_.push_back({PointerEvent::Kind::Down, pixel}); }
    void QueuePointerUp(Vec2 pixel) { queue_.push_back({PointerEvent::Kind::Up, pixel}); }

    // Replays: what a tap did, without a position, in the input phase of the next frame in
    // queue order: the pointer went down; the collider was clicked; an action (a screen button).
    void QueuePress() { queue_.push_back({PointerEvent::Kind::Press, {}}); }
    void QueueClick(BoxCollider& collider) { queue_.push_back({PointerEvent::Kind::Click, {}, &collider}); }
    void QueueAction(std::function<void()> action);
    // Clicks the collider's object now (from a queued action, in the input phase).
    void Click(BoxCollider& collider);

    // Raised as the input phase routes the pointer; play never depends on who listens.
    Event<> PointerPressed;               // the pointer went down (PointerWentDown turns true)
    Event<BoxCollider*> ColliderClicked;  // just before the collider's object gets OnClick
    // Just after it got OnClick: the presentation answers the tap by what the game made of it.
    Event<BoxCollider*> ClickDelivered;

    // The camera that taps are cast through; not owned (it lives on a scene object).
    void SetMainCamera(Camera* camera) { mainCamera_ = camera; }
    Camera* MainCamera() const { return mainCamera_; }

    // Layers whose colliders take clicks (bit n for layer n).
    std::uint32_t clickableLayers = Raycaster::kAllLayers;

    // Interceptors are asked in the order they were added; owner identifies them for removal.
    void AddInterceptor(const void* owner, Interceptor interceptor);
    void RemoveInterceptors(const void* owner);

    // State of this frame, for the interface.
    bool PointerWentDown() const { return wentDown_; }
    Vec2 PointerDownPosition() const { return downPosition_; }
    bool PointerHeld() const { return held_; }

    // Nearest collider under a screen point through the main camera, or none.
    BoxCollider* ColliderAt(Vec2 pixel);

    void ProcessInput() override;
    void OnComponentsReleased() override;

private:
    struct PointerEvent {
        enum class Kind { Down, Up, Press, Click, Action } kind;
        Vec2 pixel;
        BoxCollider* collider = nullptr;  // Click; not owned
        std::size_t action = 0;           // Action: index into actions_
    };
    struct Entry {
        const void* owner;
        Interceptor interceptor;
    };

    void Press(Vec2 pixel);
    void Release(Vec2 pixel);
    void Route(const PointerEvent& event);
    bool PressIntercepted(Vec2 down) const;
    bool ReleaseIntercepted(Vec2 down, Vec2 up) const;

    Raycaster raycaster_;
    Camera* mainCamera_ = nullptr;  // not owned
    std::vector<PointerEvent> queue_;
    std::vector<PointerEvent> replay_;  // scratch, so handlers may queue for the next frame
    std::vector<std::function<void()>> actions_;  // the queued actions, by index
    std::vector<std::function<void()>> runningActions_;  // scratch, as replay_
    std::vector<Entry> interceptors_;
    bool wentDown_ = false;
    bool held_ = false;
    Vec2 downPosition_{};
    bool pressTaken_ = false;         // an interceptor took the current press
    BoxCollider* pressed_ = nullptr;  // collider under the current press; not owned
};

}  // namespace hexfront
