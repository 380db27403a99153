// CameraFraming: what every window must show through the camera, for the front ends' view
// fitting (render/ViewFit): points of the world that must all be in view, and the two ways to
// look at them, of which the fitting takes the one that shows them larger on the window. The
// points are given relative to the camera object's position, so the framing travels with the
// camera's glides from stage to stage.
//
// Down the board the eye looks along +z from behind the blue side (upright phones); across it
// the eye looks from the board's right, so the board runs from left (blue) to right (red) along
// a sideways window.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Vec3.h"

namespace hexfront {

class CameraFraming final : public Component {
public:
    std::vector<Vec3> points;          // relative to the camera object's world position
    float downPitchDegrees = 70.0f;    // below the horizon, looking down the board
    float acrossPitchDegrees = 68.0f;  // looking across it
    float fovDegrees = 18.0f;          // vertical, on every window
};

}  // namespace hexfront
