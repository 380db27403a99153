#include "render/Mat4.h"

#include <cmath>

namespace hexfront {

Mat4 ViewProjection(const Vec3& pos, const Quat& rot, float verticalFovDegrees, float aspect,
                    float nearPlane, float farPlane, float lensShiftY) {
    // View: camera space v = inverse(rot) * (p - pos).
    Quat inv = rot.Inverse();
    Vec3 rx = inv.Rotate({1, 0, 0});
    Vec3 ry = inv.Rotate({0, 1, 0});
    Vec3 rz = inv.Rotate({0, 0, 1});
    Vec3 t = inv.Rotate(-pos);
    Mat4 view;
    view.m = {rx.x, rx.y, rx.z, 0, ry.x, ry.y, ry.z, 0, rz.x, rz.y, rz.z, 0, t.x, t.y, t.z, 1};

    // Projection: the camera looks along +z, so w = z and depth grows with z.
    float f = 1.0f / std::tan(verticalFovDegrees * 0.5f * 3.14159265358979f / 180.0f);
    Mat4 proj;
    proj.m.fill(0.0f);
    proj.at(0, 0) = f / aspect;
    proj.at(1, 1) = f;
    proj.at(1, 2) = lensShiftY;  // after the divide by w = z, a constant vertical offset
    proj.at(2, 2) = (farPlane + nearPlane) / (farPlane - nearPlane);
    proj.at(2, 3) = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
    proj.at(3, 2) = 1.0f;
    return proj * view;
}

}  // namespace hexfront
