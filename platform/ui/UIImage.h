// UIImage: a picture drawn in its object's UIRect. The picture is named by a sprite name
// ("coin", "button_on", ...) that render/ maps to its own artwork; the game swaps names to show
// state (switch on or off, a progress mark's look).
#pragma once

#include <string>
#include <utility>

#include "platform/Component.h"
#include "platform/Vec3.h"

namespace hexfront {

class UIImage final : public Component {
public:
    UIImage() = default;
    explicit UIImage(std::string spriteName, Color tint = {}) : sprite(std::move(spriteName)), color(tint) {}

    std::string sprite;  // empty draws a plain rectangle in color
    Color color{};
};

}  // namespace hexfront
