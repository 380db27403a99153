#include "platform/Vec3.h"

namespace hexfront {

namespace {
// a / s for a positive s. A zero numerator comes back as it is, the very bits the division
// would give: a turn about the up axis has zero parts at every stage, and each division spared
// is a long wait on the way to a soldier's facing.
float Over(float a, float s) { return a == 0.0f && s > 0.0f ? a : a / s; }
Vec3 Over(const Vec3& v, float s) { return {Over(v.x, s), Over(v.y, s), Over(v.z, s)}; }
}  // namespace

Quat Quat::LookRotation(const Vec3& dirIn) {
    // Normalised as Normalized does it.
    const float length = Length(dirIn);
    if (!(length > 0.0f)) return {};
    Vec3 f = Over(dirIn, length);
    // A normalised vector is either all zero or about unit long: no need to measure it again.
    if (f == Vec3{}) return {};
    Vec3 up{0.0f, 1.0f, 0.0f};
    Vec3 r = Cross(up, f);
    // Normalised with the length just measured (exactly what Normalized would compute).
    float rLength = Length(r);
    if (rLength < 1e-6f) {
        r = {1.0f, 0.0f, 0.0f};
        rLength = 1.0f;
    }
    r = rLength > 0.0f ? Over(r, rLength) : Vec3{};
    Vec3 u = Cross(f, r);
    // Rotation matrix columns r, u, f to quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {Over(m21 - m12, s), Over(m02 - m20, s), Over(m10 - m01, s), 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, Over(m01 + m10, s), Over(m02 + m20, s), Over(m21 - m12, s)};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {Over(m01 + m10, s), 0.25f * s, Over(m12 + m21, s), Over(m02 - m20, s)};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {Over(m02 + m20, s), Over(m12 + m21, s), 0.25f * s, Over(m10 - m01, s)};
    }
    return q;
}

float Quat::YawDegrees() const {
    Vec3 f = Rotate({0.0f, 0.0f, 1.0f});
    return std::atan2(f.x, f.z) * 180.0f / 3.14159265358979f;
}

}  // namespace hexfront
