// Vec3, Vec2 and Quat: the plain value types of positions, sizes and rotations.
// World coordinates are three 32-bit floats; y is up and z is the depth axis along the stages.
#pragma once

#include <cmath>

namespace hexfront {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3& operator+=(const Vec3& o) { return *this = *this + o; }
    Vec3& operator-=(const Vec3& o) { return *this = *this - o; }
    friend bool operator==(const Vec3&, const Vec3&) = default;
};

// The same vector with one coordinate replaced, for setting one coordinate of a transform.
inline Vec3 WithX(Vec3 v, float x) { return {x, v.y, v.z}; }
inline Vec3 WithY(Vec3 v, float y) { return {v.x, y, v.z}; }
inline Vec3 WithZ(Vec3 v, float z) { return {v.x, v.y, z}; }

inline Vec3 Scale(const Vec3& a, const Vec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Length(const Vec3& v) { return std::sqrt(Dot(v, v)); }
// Straight-line distance; sqrt is exactly rounded, so the result is the same on every build.
inline float Distance(const Vec3& a, const Vec3& b) { return Length(a - b); }
inline Vec3 Normalized(const Vec3& v) {
    float len = Length(v);
    return len > 0.0f ? v / len : Vec3{};
}
inline Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }

// Unit quaternion (x, y, z, w).
struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static Quat Identity() { return {}; }
    // Rotation about the up axis; 0 and 180 degrees are exact.
    static Quat FromYawDegrees(float degrees) {
        if (degrees == 0.0f) return {};
        if (degrees == 180.0f) return {0.0f, 1.0f, 0.0f, 0.0f};
        float half = degrees * 0.5f * 3.14159265358979f / 180.0f;
        return {0.0f, std::sin(half), 0.0f, std::cos(half)};
    }
    // Rotation whose forward (+z) looks along dir, with +y as up.
    static Quat LookRotation(const Vec3& dir);
    // The same for a direction on the ground, (x, 0, z), with fewer steps and the same bits.
    static Quat LookRotationFlat(float x, float z);

    Quat operator*(const Quat& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    Vec3 Rotate(const Vec3& v) const {
        Vec3 u{x, y, z};
        Vec3 t = Cross(u, v) * 2.0f;
        return v + t * w + Cross(u, t);
    }
    Quat Inverse() const { return {-x, -y, -z, w}; }
    // Yaw in degrees, for display and tests.
    float YawDegrees() const;
    friend bool operator==(const Quat&, const Quat&) = default;
};

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace hexfront
