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
// When the scene frames its camera (CameraFraming), the view is fitted to the window: the eye
// looks down the board or across it, whichever shows the board larger (down it on upright phones,
// across on sideways ones), from as near as lets every framed point show within the room the
// interface leaves the board (below the top bar, and clear of the shown screens' board margins),
// with the board centred across that room and resting on its bottom when looking down the board
// (the road ahead shows above it on tall windows), centred when looking across. Without a framing, the camera's lens is fitted so that what the
// portrait design shows below its top bar shows below the top bar of the window's arrangement; on
// windows narrower than the design it widens to keep the design's width in view.
#pragma once

#include <vector>

#include "platform/Vec3.h"
#include "platform/ui/UIAnchor.h"
#include "platform/ui/UIPanel.h"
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
    // The framing, when the scene gives one (see CameraFraming).
    std::vector<Vec3> framePoints;     // relative to the camera object
    float downPitchDegrees = 70.0f;
    float acrossPitchDegrees = 68.0f;
    float framedFovDegrees = 18.0f;
};

// The design of a scene's interface and camera (its framing, when it has one).
ViewDesign DesignOf(const UICanvas& canvas, const Camera& camera);

struct ViewFit {
    UIArrangement arrangement = UIArrangement::Portrait;
    float scale = 1.0f;           // window pixels per interface pixel
    Vec2 screenSize{};            // window in interface pixels (the camera's and the taps' space)
    Vec2 safeOrigin{};            // the part of the window the interface keeps to
    Vec2 safeSize{};
    float topBar = 0.0f;          // interface rows from the window's top that the interface takes
    float verticalFovDegrees = 60.0f;
    float lensShiftY = 0.0f;      // moves the view down (negative) so the board sits in its band
    bool framed = false;          // the eye below is the camera's (see Camera)
    bool acrossTheBoard = false;  // the eye looks across the board, not down it
    Vec3 eyeOffset{};
    Quat eyeRotation{};

    // Window pixel to the shared interface-pixel space.
    Vec2 ToScreen(Vec2 windowPixel) const { return {windowPixel.x / scale, windowPixel.y / scale}; }
};

// Window pixels along each edge that the phone keeps for itself (a notch, rounded corners, the
// home bar): the interface stays inside them, the board may show under them.
struct SafeInsets {
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
};

// margins: what the shown screens keep clear of the board (see ShownBoardMargins); the way the
// eye looks is chosen without them, so a screen that comes and goes only moves the eye nearer.
ViewFit FitView(float windowWidth, float windowHeight, const ViewDesign& design, SafeInsets insets = {},
                UIBoardMargins margins = {});

// The largest board margins of the screens shown under the canvas, in the arrangement.
UIBoardMargins ShownBoardMargins(const GameObject& canvas, UIArrangement arrangement);

// Hands the fit to the camera and places the interface's anchored elements (canvas may be none).
void ApplyViewFit(const ViewFit& fit, Camera& camera, GameObject* canvas);

// The widest an interface text placed at x with this alignment may be and stay inside the area,
// keeping a small margin from both of its edges.
float TextRoom(Vec2 areaOrigin, Vec2 areaSize, float x, TextAlign align);

}  // namespace hexfront
