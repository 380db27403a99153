// Mat4: the column-major 4x4 matrix the renderer hands to GL. Only what drawing needs: the model
// matrix of a scene object and the projection that matches Camera::WorldToScreenPoint.
#pragma once

#include <array>

#include "platform/Vec3.h"

namespace hexfront {

struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int col) { return m[static_cast<std::size_t>(col * 4 + row)]; }
    float at(int row, int col) const { return m[static_cast<std::size_t>(col * 4 + row)]; }

    Mat4 operator*(const Mat4& o) const {
        Mat4 r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                float s = 0.0f;
                for (int k = 0; k < 4; ++k) s += at(i, k) * o.at(k, j);
                r.at(i, j) = s;
            }
        return r;
    }

    // Translation * rotation * scale, the way a scene object places its mesh.
    static Mat4 Trs(const Vec3& t, const Quat& q, const Vec3& s) {
        Vec3 x = q.Rotate({s.x, 0, 0});
        Vec3 y = q.Rotate({0, s.y, 0});
        Vec3 z = q.Rotate({0, 0, s.z});
        Mat4 r;
        r.m = {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, t.x, t.y, t.z, 1};
        return r;
    }
};

// The world-to-clip matrix of a camera at pos with rotation rot (+z forward, +y up, +x right),
// the same mapping as Camera::WorldToScreenPoint so taps and pictures agree.
Mat4 ViewProjection(const Vec3& pos, const Quat& rot, float verticalFovDegrees, float aspect,
                    float nearPlane, float farPlane, float lensShiftY = 0.0f);

}  // namespace hexfront
