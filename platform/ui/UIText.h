// UIText: a text label on a screen, centred on its object's pixel position (or starting or
// ending there, by its alignment).
#pragma once

#include <string>
#include <utility>

#include "platform/Component.h"
#include "platform/Vec3.h"

namespace hexfront {

enum class TextAlign { Left, Center, Right };

class UIText final : public Component {
public:
    UIText() = default;
    explicit UIText(std::string t, float pixels = 48.0f) : text(std::move(t)), fontSize(pixels) {}

    std::string text;
    float fontSize = 48.0f;  // pixel height of a capital letter
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    TextAlign align = TextAlign::Center;
    // When above zero, the widest the text may be drawn, in interface pixels before its object's
    // scale: a longer text is drawn smaller to fit (a number inside its badge).
    float maxWidth = 0.0f;
};

}  // namespace hexfront
