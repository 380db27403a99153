/*
 * Plays a blast's light from one start time shared by the ring and the screen wash. Flash places
 * the parts, starts the sparks and records the time; Update then derives the ring's size and the
 * wash's alpha from the time elapsed. A negative start_ means idle, and Update returns at once.
 */
#include "feedback/Flashes.h"

#include "feedback/Motion.h"
#include "feedback/Sparks.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleEffect.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"

namespace hexfront {

namespace {
constexpr float kRingReach = 4.2f;  // world units out from the blast at the ring's widest
constexpr SparkStyle kWhiteHot{.color = {1.0f, 0.9f, 0.55f, 1.0f}, .seconds = 0.36f,
                               .particles = 28, .speedMin = 5.0f, .speedMax = 11.0f, .lift = 0.2f,
                               .gravity = 3.0f, .size = 0.3f, .heat = 1.0f};
}

Flashes::Flashes(Engine& engine, GameObject* worldParent, GameObject* canvas, const Camera& camera)
    : engine_(engine), camera_(camera) {
    ring_ = engine.CreateObject("Blast Ring", worldParent);
    ring_->AddComponent<MeshRenderer>(MeshKind::Ring, &ringLook_);
    ring_->SetActive(false);
    GameObject* hot = engine.CreateObject("Blast Sparks", worldParent);
    hot_ = hot->AddComponent<ParticleEffect>();
    ApplySparkStyle(*hot_, kWhiteHot);
    wash_ = engine.CreateObject("Blast Wash", canvas);
    washRect_ = wash_->AddComponent<UIRect>();
    washImage_ = wash_->AddComponent<UIImage>("flash", Color{1.0f, 0.97f, 0.85f, 0.0f});
    wash_->SetActive(false);
}

// There is one ring and one wash, so a second blast moves them and starts them over. The closing
// Update sets their size and alpha at once, so they don't appear with values left from the last
// blast.
void Flashes::Flash(Vec3 at, bool gentle) {
    start_ = engine_.time();
    ring_->SetWorldPosition(at + Vec3{0.0f, 0.15f, 0.0f});
    ring_->SetActive(true);
    hot_->gameObject().SetWorldPosition(at + Vec3{0.0f, 0.5f, 0.0f});
    hot_->Play();
    washStrength_ = gentle ? 0.12f : 0.4f;
    wash_->SetActive(true);
    Update();
}

void Flashes::Update() {
    using namespace motion;
    if (start_ < 0.0) return;
    const double now = engine_.time();
    const float b = Progress(now, start_, kRingSeconds);
    // Races out and thins away (the world is drawn without blending, so it fades by shrinking).
    const float reach = 0.5f + (kRingReach - 0.5f) * EaseOut(b);
    ring_->SetLocalScale({reach, 2.0f * (1.0f - b), reach});
    ring_->SetActive(b < 1.0f);
    const float w = Progress(now, start_, kScreenSeconds);
    // Read each frame, so the wash still covers the screen if its size changes midway.
    const float width = camera_.screenWidth, height = camera_.screenHeight;
    wash_->SetLocalPosition({width * 0.5f, height * 0.5f, 0.0f});
    washRect_->size = {width, height};
    washImage_->color.a = washStrength_ * (1.0f - w);
    wash_->SetActive(w < 1.0f);
    // The wash ends at 0.22 s and the ring at 0.42 s; start_ is cleared only when both are done,
    // or the ring would freeze halfway.
    if (b >= 1.0f && w >= 1.0f) start_ = -1.0;
}

void Flashes::StopAll() {
    start_ = -1.0;
    hot_->lastPlayFrame = -1;
    ring_->SetActive(false);
    wash_->SetActive(false);
}

int Flashes::Playing() const { return start_ >= 0.0 ? 1 : 0; }

}  // namespace hexfront
