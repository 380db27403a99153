// ViewFit: how the game's interface and its view of the board fit a real window of any shape.
//
// The interface has a portrait and a landscape arrangement (see UIAnchor); a window gets the one
// that shows it larger (landscape on windows wider than tall). The arrangement's design is scaled
// uniformly to fit the window's safe area (clear of a phone's notch), but never below the
// canvas's smallest scale, so a short window sideways keeps fingertip-sized buttons and the
// anchors spread the interface over the room there is; only a window smaller than the
// arrangement's minimum room at that scale (a tiny square one) gets a smaller scale, so that
// nothing leaves the screen or covers something else. Taps, the camera's screen and the interface
// all use one pixel space (the window's pixels divided by the scale), so a projected world point
// lands on the interface element over it.
//
// The camera's lens is fitted so that what the portrait design shows below its top bar (the whole
// board) shows below the top bar of the window's arrangement; on windows narrower than the design
// it widens to keep the design's width in view and shows the road ahead above the board.
#pragma once

#include "platform/Vec3.h"
#include "platform/ui/UIAnchor.h"
#include "platform/ui/UIText.h"

namespace hexfront {

class Camera;
class GameObject;
class UICanvas;

// What the scene says about its interface and its camera.
struct ViewDesign {
    Vec2 portrait{1080.0f, 1920.0f};   // interface pixels; the camera's design screen too
    Vec2 landscape{1920.0f, 1080.0f};
    Vec2 portraitMinimum{1080.0f, 1920.0f};   // the least room each arrangement needs
    Vec2 landscapeMinimum{1920.0f, 1080.0f};
    float minScale = 0.0f;             // window pixels per interface pixel, at least
    float portraitTopBar = 0.0f;       // interface rows the top bar takes in each arrangement
    float landscapeTopBar = 0.0f;
    float fovDegrees = 60.0f;          // the camera's vertical view for the portrait design
};

ViewDesign DesignOf(const UICanvas& canvas, float fovDegrees);

struct ViewFit {
    UIArrangement arrangement = UIArrangement::Portrait;
    float scale = 1.0f;           // window pixels per interface pixel
    Vec2 screenSize{};            // window in interface pixels (the camera's and the taps' space)
    Vec2 safeOrigin{};            // the part of the window the interface keeps to
    Vec2 safeSize{};
    float topBar = 0.0f;          // interface rows from the window's top that the interface takes
    float verticalFovDegrees = 60.0f;
    float lensShiftY = 0.0f;      // moves the view down (negative) so the board sits in its band

    // Window pixel to the shared interface-pixel space.
    Vec2 ToScreen(Vec2 windowPixel) const { return {windowPixel.x / scale, windowPixel.y / scale}; }
};

// Window pixels along each edge that the phone keeps for itself (a notch, rounded corners, the
// home bar): the interface stays inside them, the board may show under them.
struct SafeInsets {
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
};

ViewFit FitView(float windowWidth, float windowHeight, const ViewDesign& design, SafeInsets insets = {});

// Hands the fit to the camera and places the interface's anchored elements (canvas may be none).
void ApplyViewFit(const ViewFit& fit, Camera& camera, GameObject* canvas);

// The widest an interface text placed at x with this alignment may be and stay inside the area,
// keeping a small margin from both of its edges.
float TextRoom(Vec2 areaOrigin, Vec2 areaSize, float x, TextAlign align);

}  // namespace hexfront
