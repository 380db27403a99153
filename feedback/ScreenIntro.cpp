/*
 * Start borrows the panel's background alpha and draw offset, Update recomputes both from the
 * engine's clock, and StopAll writes back the saved alpha and a zero offset. A null panel_ means
 * nothing is running and turns Update and StopAll into no-ops.
 */
#include "feedback/ScreenIntro.h"

#include "feedback/Motion.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/ui/UIPanel.h"

namespace hexfront {

namespace {
constexpr float kSlideFraction = 0.18f;  // of the screen's height, from above
}

void ScreenIntro::Start(UIPanel& panel) {
    // Must come before dimAlpha_ is read: starting again on the same panel halfway through would
    // otherwise save a half-faded alpha as the panel's own.
    StopAll();
    panel_ = &panel;
    dimAlpha_ = panel.background.a;
    start_ = engine_.time();
    Update();
}

void ScreenIntro::Update() {
    using namespace motion;
    if (!panel_) return;
    const double now = engine_.time();
    const float dim = Progress(now, start_, reduced_ ? kReducedSeconds : kDimSeconds);
    const float slide = reduced_ ? 1.0f : Progress(now, start_, kSlideSeconds);
    panel_->background.a = dimAlpha_ * EaseOut(dim);
    // EaseOutBack runs from 0 to 1 and a little past it, so on a screen 1000 high the offset goes
    // from -180 to just over 0 and settles there.
    panel_->drawOffset = {0.0f, -kSlideFraction * camera_.screenHeight * (1.0f - EaseOutBack(slide))};
    if (dim >= 1.0f && slide >= 1.0f) StopAll();
}

void ScreenIntro::StopAll() {
    if (!panel_) return;
    panel_->background.a = dimAlpha_;
    panel_->drawOffset = {};
    panel_ = nullptr;
}

}  // namespace hexfront
