/*
 * Turns a haptic kind into a string of durations and passes it to JavaScript, which plays it with
 * navigator.vibrate once the page has been touched.
 */
#include "app/web/WebHaptics.h"

#include <emscripten.h>

namespace hexfront {

namespace {

// pattern: "on,off,on..." milliseconds.
EM_JS(void, hexfront_vibrate, (const char* pattern), {
    try {
        // Browsers refuse (and complain) before the player has touched the page.
        var touched = !navigator.userActivation || navigator.userActivation.hasBeenActive;
        // "20,60,35" becomes [20, 60, 35]: 20 ms on, 60 ms still, 35 ms on. A browser without
        // userActivation counts as touched.
        if (navigator.vibrate && touched) navigator.vibrate(UTF8ToString(pattern).split(',').map(Number));
    } catch (e) {
    }
});

const char* PatternOf(HapticKind kind) {
    switch (kind) {
        case HapticKind::Success:
            return "20,60,35";
        case HapticKind::Warning:
            return "40,80,40";
        case HapticKind::Failure:
            return "70,60,70,60,120";
        case HapticKind::MediumImpact:
            return "22";
        case HapticKind::HeavyImpact:
            return "45";
        case HapticKind::SoftImpact:
            return "10";
    }
    // Reached only by a value outside the cases above, which then gets the soft tap.
    return "10";
}

}  // namespace

void WebHaptics::Play(HapticKind kind) { hexfront_vibrate(PatternOf(kind)); }

}  // namespace hexfront
