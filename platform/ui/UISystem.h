// UISystem: routes pointer presses to the interface before the board sees them.
//
// A press that lands on a shown, interactable button is taken by that button (the board's tap
// handling never sees it); the button fires when the press is released over it. While a panel
// that takes every tap is shown, every press is the interface's, on a button or not. A tap is the
// interface's when its press or its release finds it so: a screen that comes up while a finger is
// down still keeps that finger's tap from the board. The system keeps the buttons in the order
// they were first enabled; where two overlap, the later one is on top. The pointer itself belongs
// to Input, which asks the system first at every press and release. A fired button is raised as
// an event first, named by its path of objects, so traces and replays name a button the same way
// on every window size.
#pragma once

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Event.h"
#include "platform/Vec3.h"

namespace hexfront {

class UIButton;
class UIPanel;

class UISystem : public EngineSystem {
public:
    // Registers itself as the first-asked interceptor of Input.
    explicit UISystem(Engine& engine);

    void Register(UIButton* button);
    void Register(UIPanel* panel);

    // The topmost shown, interactable button under the pixel, or none.
    UIButton* HitTest(Vec2 pixel) const;

    // A shown panel that takes every tap, or none.
    const UIPanel* CoveringPanel() const;

    // Whether a press here is the interface's: on a button, or on a screen that takes every tap.
    bool TakesPress(Vec2 down) const;

    // A press and release: fires the button under the press if the release is over it too.
    // True when the press landed on a button or a screen that takes every tap is shown.
    bool Tap(Vec2 down, Vec2 up);

    const std::vector<UIButton*>& Buttons() const { return buttons_; }
    void OnComponentsReleased() override;

    // Raised just before a button's onClick.
    Event<UIButton*> ButtonFired;
    // Replays: fires the button in the input phase of the next frame, in order with the
    // pointer's other queued taps, whether or not it is shown.
    void QueueFire(UIButton& button);

    // The names of the button's object and its parents, root first, joined by '/'.
    static std::string PathOf(const UIButton& button);

private:
    void Fire(UIButton& button);

    std::vector<UIButton*> buttons_;  // not owned; released ones are dropped
    std::vector<UIPanel*> panels_;    // not owned; the same
};

}  // namespace hexfront
