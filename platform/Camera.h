// Camera: a perspective camera on its object (position and rotation from the transform), with the
// screen it draws to in pixels. Projects world points to screen pixels (origin top-left, depth as
// the third coordinate) and turns screen points into rays for taps.
//
// A front end may frame the view for its window's shape: the eye then stands a fixed offset from
// the camera's object and looks its own way. The game moves the object (a glide to the next stage
// carries the eye along) and never reads the framing; pictures, taps and projected points all go
// through the eye, so they agree.
#pragma once

#include "platform/Component.h"
#include "platform/Vec3.h"

namespace hexfront {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
};

class Camera : public Component {
public:
    float verticalFovDegrees = 60.0f;
    float nearPlane = 0.3f;
    float farPlane = 200.0f;
    float screenWidth = 1080.0f;   // pixels
    float screenHeight = 1920.0f;  // pixels
    // Moves the picture vertically, in normalised screen units (2 is the screen's height; negative
    // moves it down), without turning the camera: a tall window shows its extra view above.
    float lensShiftY = 0.0f;
    // Drawing only (a shake, a shortened glide): the picture is drawn from this far beside the
    // eye, while taps and projections keep to the eye itself.
    Vec3 drawOffset{};

    // The framing: when framed, the eye stands eyeOffset from the object and looks along
    // eyeRotation; otherwise it is the object.
    bool framed = false;
    Vec3 eyeOffset{};
    Quat eyeRotation{};
    Vec3 EyePosition() const;
    Quat EyeRotation() const;

    void SetScreenSize(float width, float height) {
        screenWidth = width;
        screenHeight = height;
    }
    float Aspect() const { return screenHeight > 0.0f ? screenWidth / screenHeight : 1.0f; }

    // World point to (pixel x, pixel y from the top, distance along the view direction).
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Ray ScreenPointToRay(float pixelX, float pixelY) const;

    // Orients the camera's object to look at a point.
    void LookAt(const Vec3& target);
};

}  // namespace hexfront
