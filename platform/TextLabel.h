// TextLabel: a text in the world (tile kinds, head counts) that render/ draws with the game font,
// on its object's position, facing the camera when billboard is set.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Vec3.h"

namespace hexfront {

class TextLabel final : public Component {
public:
    std::string text;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float size = 0.6f;  // world units of a capital letter's height
    bool billboard = true;
    // Moved up on the screen rather than cover another label (a head count, which follows its
    // king over tiles that carry labels of their own).
    bool givesWay = false;
    // Drawing only (a feedback effect's shake): the text is drawn this far from its object.
    Vec3 drawOffset{};
    // A word passing over the world (the feedback's rising "x2"): drawn where it is, neither
    // moved for other labels nor in their way, as it is gone in a moment.
    bool passing = false;
};

}  // namespace hexfront
