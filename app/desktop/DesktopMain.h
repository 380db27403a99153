// DesktopMain: the desktop front end: a GLFW window with an OpenGL ES 3.0 context, the mouse as
// the finger, the file store in the data folder, OpenAL sound, and optional scripted taps and a
// screenshot for checks under Xvfb. The scene to run is a parameter, so the game and the crowd
// benchmark share one window loop.
#pragma once

#include <functional>

#include "render/GameView.h"

namespace hexfront {

// Exit codes: 0 done, 1 the game could not start, 2 bad arguments or no display.
int RunDesktop(int argc, const char* const* argv, const char* title,
               const std::function<SceneRoots(Engine&)>& buildScene);

}  // namespace hexfront
