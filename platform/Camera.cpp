/*
 * Projects world points to pixels and turns pixels back into rays. Both ways use the same eye,
 * field of view, aspect and lens shift, so change them together.
 */
#include "platform/Camera.h"

#include <cmath>

#include "platform/GameObject.h"

namespace hexfront {

namespace {
float TanHalfFov(float degrees) { return std::tan(degrees * 0.5f * 3.14159265358979f / 180.0f); }
}  // namespace

Vec3 Camera::EyePosition() const {
    const Vec3 at = gameObject().WorldPosition();
    return framed ? at + eyeOffset : at;
}

Quat Camera::EyeRotation() const { return framed ? eyeRotation : gameObject().WorldRotation(); }

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    Quat inv = EyeRotation().Inverse();
    Vec3 v = inv.Rotate(world - EyePosition());  // camera space, +z forward
    float t = TanHalfFov(verticalFovDegrees);
    // At or behind the eye the divide would blow up or mirror the point, so callers must check the
    // depth.
    if (v.z <= 1e-6f) return {0.0f, 0.0f, v.z};
    float ndcX = v.x / (v.z * t * Aspect());
    float ndcY = v.y / (v.z * t) + lensShiftY;
    // y flips because pixel rows grow downward: ndcY 0.5 on 1920 rows gives row 480.
    return {(ndcX * 0.5f + 0.5f) * screenWidth, (0.5f - ndcY * 0.5f) * screenHeight, v.z};
}

Ray Camera::ScreenPointToRay(float pixelX, float pixelY) const {
    float t = TanHalfFov(verticalFovDegrees);
    float ndcX = (pixelX / screenWidth) * 2.0f - 1.0f;
    float ndcY = 1.0f - (pixelY / screenHeight) * 2.0f - lensShiftY;
    Vec3 dir{ndcX * t * Aspect(), ndcY * t, 1.0f};
    return {EyePosition(), Normalized(EyeRotation().Rotate(dir))};
}

// Turns the object only; a framed eye keeps eyeRotation.
void Camera::LookAt(const Vec3& target) {
    gameObject().SetWorldRotation(Quat::LookRotation(target - gameObject().WorldPosition()));
}

}  // namespace hexfront
