// DesktopMain: the desktop front end: a GLFW window with an OpenGL ES 3.0 context, the mouse as
// the finger, the file store in the data folder, OpenAL sound, the system clipboard, and optional
// scripted taps and a screenshot for checks under Xvfb. The scene to run is a parameter, so the
// game and the crowd benchmark share one window loop; the game also hears when the window closes.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "app/desktop/DesktopOptions.h"
#include "app/view/GameView.h"

namespace hexfront {

// Called as the window closes, while the game still stands, with the data folder; returns what
// went wrong ("" when nothing did).
using DesktopClosing = std::function<std::string(const std::filesystem::path& dataFolder, const DesktopOptions& options)>;

// Exit codes: 0 done, 1 the game could not start (or what closing does failed), 2 bad arguments
// or no display.
int RunDesktop(int argc, const char* const* argv, const char* title,
               const std::function<SceneRoots(Engine&)>& buildScene, const DesktopClosing& closing = {});

}  // namespace hexfront
