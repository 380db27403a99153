// UIRect: the on-screen rectangle of an interface element, in pixels.
//
// Interface objects use pixel coordinates (origin at the top left, y down), the same space that
// Camera::WorldToScreenPoint returns, so a projected world point can be used as an element's
// position. The element's object position is the rectangle's centre; its size is scaled by the
// object's world scale, so a coin tweened to a smaller scale also draws and hit-tests smaller.
#pragma once

#include "platform/Component.h"
#include "platform/Vec3.h"

namespace hexfront {

class UIRect final : public Component {
public:
    UIRect() = default;
    explicit UIRect(Vec2 s) : size(s) {}

    Vec2 size{100.0f, 100.0f};  // pixels, before the object's scale

    void SetSize(Vec2 s) { size = s; }
    // Pixel centre of the rectangle.
    Vec2 Center() const;
    // Size on screen: size times the object's world scale.
    Vec2 ScaledSize() const;
    bool Contains(Vec2 pixel) const;
};

}  // namespace hexfront
