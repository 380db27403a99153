/*
 * Answers taps by writing the draw fields of a tile's mesh and label from a fixed set of slots.
 * Press and Shake get a slot from SlotFor and pass it to Start, which stores the tile and draws
 * the first look. Update then redraws each live slot from the engine's clock until Animate finds
 * it over and calls Finish, which resets the draw fields. A tile has at most one live slot, so two
 * animations do not fight over its look.
 */
#include "feedback/TileTouches.h"

#include <cmath>
#include <string>

#include "feedback/Motion.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/TextLabel.h"

namespace hexfront {

namespace {
constexpr float kTileTop = 0.5f;       // a tile mesh's height at scale 1
constexpr float kShakeWidth = 0.13f;   // world units to each side
constexpr float kShakeSwings = 3.0f;   // times there and back
}  // namespace

TileTouches::TileTouches(Engine& engine, GameObject* parent, int slots) : engine_(engine) {
    touches_.resize(static_cast<std::size_t>(slots));
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        GameObject* o = engine.CreateObject("Tap Ring " + std::to_string(i), parent);
        touches_[i].ring = o->AddComponent<MeshRenderer>(MeshKind::Ring, &ringLook_);
        o->SetActive(false);
    }
}

TileTouches::Touch& TileTouches::SlotFor(GameObject& tile) {
    // front() needs at least one slot, so the constructor must be given a count above zero.
    Touch* oldest = &touches_.front();
    for (Touch& t : touches_) {
        if (t.live && t.tile == &tile) return t;
        // A free slot is only noted and the search goes on, because a later slot may already be
        // live for this very tile and has to be reused.
        if (!t.live) oldest = &t;
    }
    // Still live here means that no slot was free. The earliest start then gives way: of starts
    // 2.0, 1.5 and 1.8 the second slot is taken.
    if (oldest->live) {
        for (Touch& t : touches_)
            if (t.start < oldest->start) oldest = &t;
    }
    return *oldest;
}

void TileTouches::Start(Touch& touch, Kind kind, GameObject& tile, MeshRenderer& look, TextLabel* label) {
    // Finish works through the slot's old pointers, so the other tile must get its look back
    // before they are overwritten below.
    if (touch.live && touch.tile != &tile) Finish(touch);
    touch.tile = &tile;
    touch.look = &look;
    touch.label = label;
    touch.kind = kind;
    touch.start = engine_.time();
    touch.live = true;
    // The first look is set at once, so the tap is answered in the frame it lands.
    Animate(touch, touch.start);
}

void TileTouches::Press(GameObject& tile, MeshRenderer& look, TextLabel* label) {
    Start(SlotFor(tile), Kind::Press, tile, look, label);
}

void TileTouches::Shake(GameObject& tile, MeshRenderer& look, TextLabel* label) {
    Start(SlotFor(tile), Kind::Shake, tile, look, label);
}

// The pointers stay in the slot afterwards; live alone says whether they are in use.
void TileTouches::Finish(Touch& touch) {
    if (touch.look) {
        touch.look->drawOffset = {};
        touch.look->drawScale = {1.0f, 1.0f, 1.0f};
        touch.look->drawGlow = 0.0f;
    }
    if (touch.label) touch.label->drawOffset = {};
    touch.ring->gameObject().SetActive(false);
    touch.live = false;
}

void TileTouches::Animate(Touch& touch, double now) {
    using namespace motion;
    if (touch.kind == Kind::Shake) {
        const float u = Progress(now, touch.start, kShakeSeconds);
        // Three full sine swings that shrink to nothing. At u = 0.25 the sine is -1 and the offset
        // -0.13 * 0.75, about -0.1; at u = 1 it is 0, so Finish causes no jump.
        const float x = kShakeWidth * std::sin(u * kShakeSwings * 2.0f * kPi) * (1.0f - u);
        touch.look->drawOffset = {x, 0.0f, 0.0f};
        touch.look->drawGlow = -0.3f * (1.0f - u);  // a moment's shadow: not now
        if (touch.label) touch.label->drawOffset = {x, 0.0f, 0.0f};
        if (u >= 1.0f) Finish(touch);
        return;
    }
    // Press: the tile dips and widens, lit up, and comes back; the ring spreads from its rim.
    const float u = Progress(now, touch.start, kPressSeconds);
    const float dip = Bump(u);
    // Halfway through the press dip is 1, which makes the tile 1.08 wide and 0.84 high; at both
    // ends the scale is 1.
    touch.look->drawScale = {1.0f + 0.08f * dip, 1.0f - 0.16f * dip, 1.0f + 0.08f * dip};
    touch.look->drawGlow = 0.6f * (1.0f - u);
    const float r = Progress(now, touch.start, kRingSeconds);
    GameObject& ring = touch.ring->gameObject();
    ring.SetActive(r < 1.0f);
    if (r < 1.0f) {
        const Vec3 at = touch.tile->WorldPosition();
        const Vec3 size = touch.tile->LossyScale();
        // The mesh's top follows the tile's own height scale; the extra 0.02 holds the ring just
        // above that surface.
        ring.SetWorldPosition({at.x, at.y + kTileTop * size.y + 0.02f, at.z});
        // At r = 0.5 EaseOut gives 0.75, so the ring is 1.45 times the tile's width and half its
        // full thickness.
        const float grow = 1.0f + 0.6f * EaseOut(r);
        // Thinner as it spreads, so it fades out without blending.
        ring.SetLocalScale({size.x * grow, 1.0f - r, size.z * grow});
    }
    // The dip ends after 0.3 seconds and the ring after 0.45, so the slot stays live for the
    // longer one while the tile is already drawn at scale 1 with no glow.
    if (u >= 1.0f && r >= 1.0f) Finish(touch);
}

void TileTouches::Update() {
    const double now = engine_.time();
    for (Touch& t : touches_)
        if (t.live) Animate(t, now);
}

void TileTouches::StopAll() {
    for (Touch& t : touches_)
        if (t.live) Finish(t);
}

int TileTouches::Playing() const {
    int n = 0;
    for (const Touch& t : touches_)
        if (t.live) ++n;
    return n;
}

}  // namespace hexfront
