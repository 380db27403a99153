// UICanvas: the root of the interface. Its children are drawn over the 3D scene in their creation
// order, in a pixel space that render/ scales to the real window.
//
// The interface is drawn for a portrait design (width x height) and a landscape one; the window
// shows whichever fits it larger, scaled uniformly, never below minScale so the smallest button
// keeps a fingertip's size on small windows, unless the window is too small for even the least
// room an arrangement needs (its minimum): then the scale gives way so nothing leaves the screen.
// The top bar rows tell the view fitting how much of the window's top the interface takes in each
// arrangement, so the board is shown below them.
#pragma once

#include "platform/Component.h"
#include "platform/Vec3.h"

namespace hexfront {

class UICanvas : public Component {
public:
    UICanvas() = default;
    UICanvas(float w, float h) : width(w), height(h) {}
    float width = 1080.0f;   // portrait design, interface pixels
    float height = 1920.0f;
    Vec2 landscapeSize{1920.0f, 1080.0f};
    Vec2 portraitMinimum{1080.0f, 1920.0f};  // interface pixels
    Vec2 landscapeMinimum{1920.0f, 1080.0f};
    float minScale = 0.0f;        // window pixels per interface pixel, at least
    float portraitTopBar = 0.0f;  // interface pixels from the top
    float landscapeTopBar = 0.0f;
};

}  // namespace hexfront
