// UISystem: routes pointer presses to interface buttons before the board sees them.
//
// A press that lands on a shown, interactable button is taken by that button (the board's tap
// handling never sees it); the button fires when the press is released over it. The system keeps
// the buttons in the order they were first enabled; where two overlap, the later one is on top.
// The pointer itself (press this frame, position) belongs to Input; the system only answers
// "is this press mine" and "this press ended".
#pragma once

#include <vector>

#include "platform/Engine.h"
#include "platform/Vec3.h"

namespace hexfront {

class UIButton;

class UISystem : public EngineSystem {
public:
    explicit UISystem(Engine& engine) : EngineSystem(engine) {}

    void Register(UIButton* button);

    // The topmost shown, interactable button under the pixel, or none.
    UIButton* HitTest(Vec2 pixel) const;

    // A press went down at pixel: true when a button took it.
    bool PointerDown(Vec2 pixel);
    // The press went up at pixel: fires the pressed button if the release is over it. True when
    // the press belonged to a button.
    bool PointerUp(Vec2 pixel);

    UIButton* Pressed() const { return pressed_; }
    const std::vector<UIButton*>& Buttons() const { return buttons_; }

private:
    std::vector<UIButton*> buttons_;  // not owned; their objects live for the whole run
    UIButton* pressed_ = nullptr;     // the button holding the current press
};

}  // namespace hexfront
