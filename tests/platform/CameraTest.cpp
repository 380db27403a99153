#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace hexfront {
namespace {

// A tap on the pixel a world point projects to sends its ray through that point, with or without
// the picture shifted, and a downward shift moves the point down the screen.
TEST(CameraProjection, TapRaysPassThroughTheProjectedPointUnderAnyLensShift) {
    Engine engine{1};
    GameObject* o = engine.CreateObject("Camera");
    o->SetLocalPosition({0.0f, 10.0f, -8.0f});
    auto* camera = o->AddComponent<Camera>();
    camera->SetScreenSize(1080.0f, 2337.0f);
    camera->LookAt({0.0f, 0.0f, 4.0f});
    const Vec3 point{1.5f, 0.5f, 3.0f};
    float unshiftedY = camera->WorldToScreenPoint(point).y;
    for (float shift : {0.0f, -0.18f, 0.25f}) {
        camera->lensShiftY = shift;
        Vec3 s = camera->WorldToScreenPoint(point);
        EXPECT_NEAR(s.y - unshiftedY, -shift * 0.5f * camera->screenHeight, 0.05f) << shift;
        Ray r = camera->ScreenPointToRay(s.x, s.y);
        Vec3 toPoint = point - r.origin;
        float along = Dot(toPoint, r.direction);
        Vec3 closest = r.origin + r.direction * along;
        EXPECT_NEAR(Length(closest - point), 0.0f, 1e-3f) << shift;
    }
}

}  // namespace
}  // namespace hexfront
