#include "feedback/CameraMotion.h"

#include <cmath>

#include "feedback/Motion.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace hexfront {

void CameraMotion::Shake(float amplitude) {
    if (reduced_) return;
    shakeStart_ = engine_.time();
    amplitude_ = amplitude;
    Update();
}

void CameraMotion::GlideStarted(float depth, double seconds) {
    if (!reduced_) return;
    glideStart_ = engine_.time();
    glideSeconds_ = seconds;
    glideFromZ_ = camera_.gameObject().WorldPosition().z;
    glideDepth_ = depth;
}

void CameraMotion::SetReducedMotion(bool reduced) {
    if (reduced == reduced_) return;
    reduced_ = reduced;
    StopAll();
}

void CameraMotion::Update() {
    using namespace motion;
    const double now = engine_.time();
    Vec3 offset{};
    if (shakeStart_ >= 0.0) {
        const float u = Progress(now, shakeStart_, kShakeSeconds);
        const float t = static_cast<float>(now - shakeStart_);
        // A few unrelated sines read as a jolt rather than a sway.
        const float fade = amplitude_ * (1.0f - u) * (1.0f - u);
        offset.x += fade * (std::sin(t * 71.0f) + 0.5f * std::sin(t * 113.0f + 1.3f));
        offset.y += fade * 0.6f * std::sin(t * 89.0f + 0.4f);
        if (u >= 1.0f) shakeStart_ = -1.0;
    }
    if (glideStart_ >= 0.0) {
        const float shown = glideFromZ_ + glideDepth_ * EaseOut(Progress(now, glideStart_, kShortGlideSeconds));
        const float actual = camera_.gameObject().WorldPosition().z;
        offset.z += shown - actual;
        if (now - glideStart_ >= glideSeconds_) glideStart_ = -1.0;
    }
    camera_.drawOffset = offset;
}

void CameraMotion::StopAll() {
    shakeStart_ = -1.0;
    glideStart_ = -1.0;
    camera_.drawOffset = {};
}

int CameraMotion::Playing() const { return (shakeStart_ >= 0.0 ? 1 : 0) + (glideStart_ >= 0.0 ? 1 : 0); }

}  // namespace hexfront
