#include "feedback/Confetti.h"

#include <array>
#include <cmath>
#include <string>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"

namespace hexfront {

namespace {
constexpr Vec2 kBitSize{26.0f, 16.0f};
const std::array<Color, 6> kColours{{{1.0f, 0.82f, 0.2f, 1.0f},
                                     {0.25f, 0.6f, 1.0f, 1.0f},
                                     {1.0f, 0.35f, 0.4f, 1.0f},
                                     {0.35f, 0.85f, 0.45f, 1.0f},
                                     {0.8f, 0.45f, 1.0f, 1.0f},
                                     {1.0f, 1.0f, 1.0f, 1.0f}}};
}  // namespace

Confetti::Confetti(Engine& engine, GameObject* canvas, const Camera& camera, int bits)
    : engine_(engine), camera_(camera) {
    bits_.resize(static_cast<std::size_t>(bits));
    for (std::size_t i = 0; i < bits_.size(); ++i) {
        Bit& b = bits_[i];
        b.object = engine.CreateObject("Confetti " + std::to_string(i), canvas);
        b.rect = b.object->AddComponent<UIRect>(kBitSize);
        b.image = b.object->AddComponent<UIImage>("confetti", kColours[i % kColours.size()]);
        b.object->SetActive(false);
    }
}

void Confetti::Launch() {
    if (reduced_) return;
    // Cosmetic draws only: the game's own generator is never touched.
    Random& random = engine_.cosmeticRandom();
    const float width = camera_.screenWidth;
    for (Bit& b : bits_) {
        b.x = random.Range(0.0f, width);
        b.y = -random.Range(10.0f, 420.0f);
        b.fall = random.Range(360.0f, 720.0f);
        b.drift = random.Range(-60.0f, 60.0f);
        b.sway = random.Range(10.0f, 40.0f);
        b.flip = random.Range(5.0f, 11.0f);
        b.phase = random.Range(0.0f, 6.28f);
        b.object->SetActive(true);
    }
    start_ = engine_.time();
    Update();
}

void Confetti::Update() {
    if (start_ < 0.0) return;
    const auto t = static_cast<float>(engine_.time() - start_);
    const float bottom = camera_.screenHeight + kBitSize.x;
    bool any = false;
    for (Bit& b : bits_) {
        if (!b.object->activeSelf()) continue;
        const float y = b.y + b.fall * t;
        if (y > bottom || t > kSeconds) {
            b.object->SetActive(false);
            continue;
        }
        any = true;
        const float x = b.x + b.drift * t + b.sway * std::sin(t * 3.0f + b.phase);
        b.object->SetLocalPosition({x, y, 0.0f});
        // Turning paper: its width swings through zero and back.
        b.object->SetLocalScale({std::fabs(std::cos(t * b.flip + b.phase)) * 0.9f + 0.1f, 1.0f, 1.0f});
    }
    if (!any) start_ = -1.0;
}

void Confetti::StopAll() {
    for (Bit& b : bits_) b.object->SetActive(false);
    start_ = -1.0;
}

int Confetti::BitsShown() const {
    int n = 0;
    for (const Bit& b : bits_)
        if (b.object->activeSelf()) ++n;
    return n;
}

}  // namespace hexfront
