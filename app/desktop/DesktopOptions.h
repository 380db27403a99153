// DesktopOptions: the desktop window's command line.
//
//   hexfront-desktop [--data-dir DIR] [--size WxH] [--screenshot FILE.png] [--seconds S]
//                    [--tap X,Y@S]... [--replay-out FILE] [--timing] [--reduced-motion] [--help]
//
// With --screenshot the window runs on a simulated clock of exactly 1/60 s per picture, takes the
// picture after S seconds (default 3) and exits, so shots are the same on every machine. Taps are
// given in window pixels at simulated seconds; they play the game as the mouse would.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace hexfront {

struct ScriptedTap {
    float x = 0.0f;
    float y = 0.0f;
    double seconds = 0.0;
};

struct DesktopOptions {
    std::optional<std::string> dataFolder;
    int width = 540;
    int height = 960;
    std::optional<std::string> screenshot;
    double seconds = 3.0;
    std::vector<ScriptedTap> taps;
    std::optional<std::string> replayOut;  // where the last game's replay goes too, at exit
    bool timing = false;  // print frame times at exit
    bool help = false;    // print the usage and exit
    bool reducedMotion = false;  // less motion: no shake or confetti, shorter glides
};

// What the command line takes, one option a line; program is the name it was started by.
std::string DesktopUsage(const std::string& program);

// Parses argv; on a bad argument returns nullopt and says what is wrong in problem.
std::optional<DesktopOptions> ParseDesktopOptions(int argc, const char* const* argv, std::string& problem);

}  // namespace hexfront
