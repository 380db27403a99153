// UIButton: a tappable interface element. It fires onClick when a press that began on it is
// released on it (so a press can still be dragged away to cancel). Its hit area is the UIRect of
// the same object. Buttons register with the UISystem when first enabled; the system hit-tests
// them before a press can reach the board.
#pragma once

#include "platform/Component.h"
#include "platform/Event.h"

namespace hexfront {

class UIRect;

class UIButton : public Component {
public:
    Event<> onClick;
    bool interactable = true;

    void OnEnable() override;
    // The rectangle that takes presses; none means the button never takes one.
    UIRect* Rect() const;

private:
    bool registered_ = false;
};

}  // namespace hexfront
