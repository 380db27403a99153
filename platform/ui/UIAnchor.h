// UIAnchor: where an interface element sits on the window, in each arrangement of the interface.
//
// Phones are held upright or sideways, so the interface has two arrangements: portrait (top bar
// above, buttons below, the board between) and landscape (top bar items in the corners, buttons
// to the sides, the board in the middle). An element's place in each is a point of the window's
// safe area (clear of notches and rounded corners) given as a fraction of its size (0 is the left or top edge, 1 the right or bottom) plus an
// offset in interface pixels, so corner items keep to their corners on every window shape. The
// front end re-places every anchored element whenever the window changes; a place depends only
// on the window, so placing again never drifts.
//
// Anchored elements are children of objects at the interface origin (the canvas and its screens).
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Vec3.h"

namespace hexfront {

enum class UIArrangement { Portrait, Landscape };

struct UIPlace {
    Vec2 anchor{};       // fraction of the window's width and height
    Vec2 offset{};       // interface pixels from that point
    float scale = 1.0f;  // the element's size there; a title beside the board is drawn smaller
};

class UIAnchor : public Component {
public:
    UIAnchor() = default;
    UIAnchor(UIPlace portraitPlace, UIPlace landscapePlace) : portrait(portraitPlace), landscape(landscapePlace) {}

    UIPlace portrait;
    UIPlace landscape;

    // area: the part of the window the interface keeps to (clear of notches), in interface pixels.
    void Apply(UIArrangement arrangement, Vec2 areaOrigin, Vec2 areaSize) {
        const UIPlace& p = arrangement == UIArrangement::Landscape ? landscape : portrait;
        Vec3 at = gameObject().localPosition();
        at.x = areaOrigin.x + p.anchor.x * areaSize.x + p.offset.x;
        at.y = areaOrigin.y + p.anchor.y * areaSize.y + p.offset.y;
        gameObject().SetLocalPosition(at);
        // Only an element sized by its places has its scale set, so tweens on others are left alone.
        if (portrait.scale != 1.0f || landscape.scale != 1.0f) gameObject().SetLocalScale({p.scale, p.scale, 1.0f});
    }
};

// Places every anchored element under root (root included).
inline void ApplyAnchors(GameObject& root, UIArrangement arrangement, Vec2 areaOrigin, Vec2 areaSize) {
    if (auto* anchor = root.GetComponent<UIAnchor>()) anchor->Apply(arrangement, areaOrigin, areaSize);
    for (GameObject* child : root.children()) ApplyAnchors(*child, arrangement, areaOrigin, areaSize);
}

}  // namespace hexfront
