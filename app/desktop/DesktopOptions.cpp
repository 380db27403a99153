/*
 * Turns the command line into DesktopOptions in one pass from left to right, and builds the usage
 * text. An option with a value takes the next argument, and small parsers check the numbers, sizes
 * and taps. The first bad argument ends the pass with a message and no options. A repeated option
 * replaces its earlier value, except --tap, which adds another tap.
 */
#include "app/desktop/DesktopOptions.h"

#include <cstdio>
#include <cstdlib>

namespace hexfront {

namespace {

// The whole text has to be a number: "3s" fails because strtod stops at the 's'. Exponents are
// taken, so "1e2" is 100. Range limits are left to the callers, and out may be changed even when
// the result is false.
bool ParseNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end && *end == '\0';
}

// Splits at the first 'x', so "540x960" gives 540 and 960; a fraction is dropped, making
// "540.9x960" the same size. On failure w and h keep their values.
bool ParseSize(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    double a = 0, b = 0;
    if (x == std::string::npos || !ParseNumber(text.substr(0, x), a) || !ParseNumber(text.substr(x + 1), b))
        return false;
    // Both limits are themselves allowed. The test is made on the doubles, so a value such as 1e12
    // is turned away before the cast to int.
    if (a < 64 || b < 64 || a > 8192 || b > 8192) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

bool ParseTap(const std::string& text, ScriptedTap& tap) {
    auto comma = text.find(',');
    auto at = text.find('@');
    if (comma == std::string::npos || at == std::string::npos || at < comma) return false;
    double x = 0, y = 0, s = 0;
    if (!ParseNumber(text.substr(0, comma), x) || !ParseNumber(text.substr(comma + 1, at - comma - 1), y) ||
        !ParseNumber(text.substr(at + 1), s) || s < 0)
        return false;
    tap = {static_cast<float>(x), static_cast<float>(y), s};
    return true;
}

}  // namespace

// The defaults and limits quoted here are plain text, so they must be changed together with
// DesktopOptions and the checks in the parser.
std::string DesktopUsage(const std::string& program) {
    return "usage: " + program +
           " [--data-dir DIR] [--size WxH] [--screenshot FILE.png] [--seconds S] [--tap X,Y@S]... [--replay-out FILE] [--timing]\n"
           "       [--reduced-motion]\n"
           "  --data-dir DIR        folder of the saved progress and the event log\n"
           "                        (default $HEXFRONT_DATA_DIR, $XDG_DATA_HOME/hexfront or ~/.local/share/hexfront)\n"
           "  --size WxH            window size in pixels, each 64 to 8192 (default 540x960)\n"
           "  --screenshot FILE.png run on a simulated clock, save a picture after --seconds and exit\n"
           "  --seconds S           when the screenshot is taken (default 3)\n"
           "  --tap X,Y@S           a tap at window pixel X,Y after S simulated seconds; may be repeated\n"
           "  --replay-out FILE     write the replay of the game to FILE too when the window closes\n"
           "                        (it always goes to replay.json in the data folder)\n"
           "  --timing              print frame times when the window closes\n"
           "  --reduced-motion      less motion: no camera shake or confetti, shorter glides\n"
           "  --help                print this and exit\n";
}

std::optional<DesktopOptions> ParseDesktopOptions(int argc, const char* const* argv, std::string& problem) {
    DesktopOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Moves the loop's own index forward, so the value is not read again as an option. The
        // next argument is taken as it stands, even one that starts with a dash.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                problem = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--data-dir" || arg == "--data") {  // --data: the older spelling
            if (!value(v)) return std::nullopt;
            o.dataFolder = v;
        } else if (arg == "--size") {
            if (!value(v)) return std::nullopt;
            if (!ParseSize(v, o.width, o.height)) {
                problem = "--size " + v + ": expected WIDTHxHEIGHT, each 64 to 8192";
                return std::nullopt;
            }
        } else if (arg == "--screenshot") {
            if (!value(v)) return std::nullopt;
            o.screenshot = v;
        } else if (arg == "--seconds") {
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, o.seconds) || o.seconds < 0 || o.seconds > 3600) {
                problem = "--seconds " + v + ": expected a number of seconds from 0 to 3600";
                return std::nullopt;
            }
        } else if (arg == "--tap") {
            if (!value(v)) return std::nullopt;
            ScriptedTap tap;
            if (!ParseTap(v, tap)) {
                problem = "--tap " + v + ": expected X,Y@SECONDS";
                return std::nullopt;
            }
            // Kept in command-line order; RunDesktop sorts its own copy by time.
            o.taps.push_back(tap);
        } else if (arg == "--replay-out") {
            if (!value(v)) return std::nullopt;
            if (v.empty()) {
                problem = "--replay-out needs a file";
                return std::nullopt;
            }
            o.replayOut = v;
        } else if (arg == "--timing") {
            o.timing = true;
        } else if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a bad argument further along is still reported in
            // place of the help.
            o.help = true;
        } else if (arg == "--reduced-motion") {
            o.reducedMotion = true;
        } else {
            problem = "unknown argument " + arg;
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace hexfront
