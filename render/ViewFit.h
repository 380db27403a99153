// ViewFit: how the game's 1080 x 1920 design fits a real window of any shape.
//
// The interface is laid out for a portrait design size. The window shows it scaled uniformly so
// the whole design fits, centred. Taps, the camera's screen and the interface all use one pixel
// space (the window's pixels divided by the scale), so the canvas root is moved by the centring
// offset and a projected world point still lands on the interface element over it. The camera's
// vertical field of view widens on screens narrower than the design so the board's width stays in
// view; wider screens keep the design's vertical view and see more ground at the sides.
#pragma once

#include "platform/Vec3.h"
#include "platform/ui/UIText.h"

namespace hexfront {

struct ViewFit {
    float scale = 1.0f;           // window pixels per design pixel
    Vec2 screenSize{};            // window in design pixels (the camera's and the taps' space)
    Vec2 canvasOffset{};          // where the design's top-left corner sits in that space
    float verticalFovDegrees = 60.0f;
    // On windows taller than the design, the widened view is shifted so the design's view of the
    // board sits on the bottom edge and the extra height shows the road ahead, not bare ground.
    float lensShiftY = 0.0f;

    // Window pixel to the shared design-pixel space.
    Vec2 ToScreen(Vec2 windowPixel) const { return {windowPixel.x / scale, windowPixel.y / scale}; }
};

// designFov is the vertical field of view the scene sets for the design's aspect.
ViewFit FitView(float windowWidth, float windowHeight, Vec2 designSize, float designFovDegrees);

// The widest an interface text placed at x with this alignment may be and stay on a screen
// screenWidth wide, keeping a small margin from both edges.
float TextRoom(float screenWidth, float x, TextAlign align);

}  // namespace hexfront
