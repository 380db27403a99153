// UISystem: routes pointer presses to interface buttons before the board sees them.
//
// A press that lands on a shown, interactable button is taken by that button (the board's tap
// handling never sees it); the button fires when the press is released over it. The system keeps
// the buttons in the order they were first enabled; where two overlap, the later one is on top.
// The pointer itself belongs to Input, which offers every finished press to the system first.
// A fired button is raised as an event first, named by its path of objects, so traces and
// replays name a button the same way on every window size.
#pragma once

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Event.h"
#include "platform/Vec3.h"

namespace hexfront {

class UIButton;

class UISystem : public EngineSystem {
public:
    // Registers itself as the first-asked interceptor of Input.
    explicit UISystem(Engine& engine);

    void Register(UIButton* button);

    // The topmost shown, interactable button under the pixel, or none.
    UIButton* HitTest(Vec2 pixel) const;

    // A press and release: fires the button under the press if the release is over it too.
    // True when the press landed on a button, so the board never sees it.
    bool Tap(Vec2 down, Vec2 up);

    const std::vector<UIButton*>& Buttons() const { return buttons_; }

    // Raised just before a button's onClick.
    Event<UIButton*> ButtonFired;
    // Replays: fires the button in the input phase of the next frame, in order with the
    // pointer's other queued taps, whether or not it is shown.
    void QueueFire(UIButton& button);

    // The names of the button's object and its parents, root first, joined by '/'.
    static std::string PathOf(const UIButton& button);

private:
    void Fire(UIButton& button);

    std::vector<UIButton*> buttons_;  // not owned; their objects live for the whole run
};

}  // namespace hexfront
