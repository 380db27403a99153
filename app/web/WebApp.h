// WebApp: the browser front end. A WebGL 2 canvas that fills the page at the device's pixel
// ratio, touch and mouse as the finger (from html5.h, one press per touch), sound that starts with
// the first touch and stops while the page is hidden, the game paused while hidden, local storage,
// vibration, and a small read-only hook for the page's tests.
//
// The start is spread over the first display frames (scene, then the GL context on a one-pixel
// canvas once the page has warmed the GPU up, then the canvas's size, then the shaders start
// compiling and the game's first frame runs a frame later, then the renderer a step at a time),
// so the page never stops answering for long; a still picture is not drawn again. While a big
// crowd is on screen the canvas has fewer pixels than the screen (the renderer says how many).
//
// The hook: window.hexfront.state() on the page returns the game's state as JSON: the shown
// screens, their buttons in CSS pixels, the layout (portrait or landscape) and the safe area the
// interface keeps to (clear of a notch), the stored integers, frame timing and whatever the
// scene's own describer adds (the game adds its tiles with their screen positions). It only reads.
#pragma once

#include <functional>

#include <nlohmann/json.hpp>

#include "app/view/GameView.h"

namespace hexfront {

using StateDescriber = std::function<void(GameView& view, nlohmann::json& state)>;

// Runs the page's main loop; never returns.
void RunWeb(const std::function<SceneRoots(Engine&)>& buildScene, StateDescriber describe = {});

}  // namespace hexfront
