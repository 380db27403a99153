// WebHaptics: the game's haptic patterns through the browser's vibration API. Phones without a
// motor, desktop browsers and pages that may not vibrate simply do nothing. The game decides
// whether to play at all (the haptics switch); this only turns a kind into a pattern.
#pragma once

#include "platform/Services.h"

namespace hexfront {

class WebHaptics : public HapticOutput {
public:
    void Play(HapticKind kind) override;
};

}  // namespace hexfront
