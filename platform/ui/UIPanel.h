// UIPanel: one screen of the interface (start, play, won, lost, settings). A panel is shown and
// hidden by activating its object; its children are the screen's elements. The background colour
// covers the whole screen when its alpha is above zero. A panel that takes every tap keeps the
// world behind it from the pointer while it is shown (a screen over the board that the board must
// not hear); panels register with the UISystem when first enabled, as buttons do. A panel whose
// texts stand over the board's room asks the view, while it is shown, to keep the board clear of
// a few rows at the top and the bottom of the window.
#pragma once

#include "platform/Component.h"
#include "platform/Vec3.h"

namespace hexfront {

// Interface pixels from the top and the bottom of the window's safe area.
struct UIBoardMargins {
    float top = 0.0f;
    float bottom = 0.0f;
    friend bool operator==(const UIBoardMargins&, const UIBoardMargins&) = default;
};

class UIPanel final : public Component {
public:
    UIPanel() = default;
    explicit UIPanel(Color bg) : background(bg) {}
    Color background{0.0f, 0.0f, 0.0f, 0.0f};
    bool takesEveryTap = false;
    UIBoardMargins portraitBoardMargins;  // kept clear of the board while shown, upright
    UIBoardMargins landscapeBoardMargins; // and sideways
    // Drawing only (a screen sliding in): the screen's elements are drawn this far from their
    // places, interface pixels, while taps keep to the places, so a button is where it will rest.
    Vec2 drawOffset{};

    void OnEnable() override;

private:
    bool registered_ = false;
};

}  // namespace hexfront
