#include "platform/Vec3.h"

#include <limits>

namespace hexfront {

namespace {
// a / s for a positive s. A zero numerator comes back as it is, the very bits the division
// would give: a turn about the up axis has zero parts at every stage, and each division spared
// is a long wait on the way to a soldier's facing.
inline float Over(float a, float s) { return a == 0.0f && s > 0.0f ? a : a / s; }
inline Vec3 Over(const Vec3& v, float s) { return {Over(v.x, s), Over(v.y, s), Over(v.z, s)}; }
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

Quat Quat::LookRotationFlat(float x, float z) {
    // The general steps with the up part zero, each kept where it can change a bit: the parts
    // known to be zero are still summed and multiplied for their signs, but never divided.
    constexpr float kMax = std::numeric_limits<float>::max();
    if (!(std::fabs(x) <= kMax && std::fabs(z) <= kMax)) return LookRotation({x, 0.0f, z});
    const float length = std::sqrt(x * x + z * z);
    if (!(length > 0.0f)) return {};
    if (!(length <= kMax)) return LookRotation({x, 0.0f, z});
    const float fx = Over(x, length), fz = Over(z, length);
    if (fx == 0.0f && fz == 0.0f) return {};
    // Across the up axis: (fz, 0 fx - 0 fz, 0 - fx).
    const float ry = 0.0f * fx - 0.0f * fz;
    const float rz = 0.0f - fx;
    const float rLength = std::sqrt(fz * fz + rz * rz);
    if (rLength < 1e-6f) return LookRotation({x, 0.0f, z});
    const float m00 = Over(fz, rLength), m10 = ry, m20 = Over(rz, rLength);
    // Across f = (fx, 0, fz) and r.
    const float m01 = 0.0f * m20 - fz * m10;
    const float m11 = fz * m00 - fx * m20;
    const float m21 = fx * m10 - 0.0f * m00;
    const float m02 = fx, m12 = 0.0f, m22 = fz;
    const float trace = m00 + m11 + m22;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        return {m21 - m12, Over(m02 - m20, s), m10 - m01, 0.25f * s};
    }
    // Below, a zero part is divided only by a positive s, which leaves it as it is; any other s
    // takes the general steps.
    if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        if (!(s > 0.0f)) return LookRotation({x, 0.0f, z});
        return {0.25f * s, m01 + m10, Over(m02 + m20, s), m21 - m12};
    }
    if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        if (!(s > 0.0f)) return LookRotation({x, 0.0f, z});
        return {m01 + m10, 0.25f * s, m12 + m21, Over(m02 - m20, s)};
    }
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    if (!(s > 0.0f)) return LookRotation({x, 0.0f, z});
    return {Over(m02 + m20, s), m12 + m21, 0.25f * s, m10 - m01};
}

float Quat::YawDegrees() const {
    Vec3 f = Rotate({0.0f, 0.0f, 1.0f});
    return std::atan2(f.x, f.z) * 180.0f / 3.14159265358979f;
}

}  // namespace hexfront
