// UICanvas: the root of the interface. Its children are drawn over the 3D scene in their creation
// order, in a pixel space of width × height (the size the camera projects to); render/ scales that
// space to the real window.
#pragma once

#include "platform/Component.h"

namespace hexfront {

class UICanvas : public Component {
public:
    UICanvas() = default;
    UICanvas(float w, float h) : width(w), height(h) {}
    float width = 1080.0f;
    float height = 1920.0f;
};

}  // namespace hexfront
