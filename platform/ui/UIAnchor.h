// UIAnchor: keeps an interface element at the top or the bottom edge of the window.
//
// The layout is drawn for one portrait size and shown centred on windows of other shapes. On a
// taller window that would leave the coin counter and the bottom buttons floating inside the
// screen with empty strips beyond them, so the front end moves anchored elements by the strip's
// height whenever the window changes. The element's laid-out position is kept so that moving it
// again never drifts.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace hexfront {

enum class UIEdge { Top, Bottom };

class UIAnchor : public Component {
public:
    UIAnchor() = default;
    explicit UIAnchor(UIEdge e) : edge(e) {}

    UIEdge edge = UIEdge::Top;

    // spare: how much taller the window is than the layout, in layout pixels, split evenly above
    // and below by the centring. Top elements move up by one half, bottom ones down by it.
    void Apply(float spare) {
        if (!captured_) {
            laidOutY_ = gameObject().localPosition.y;
            captured_ = true;
        }
        float half = spare * 0.5f;
        gameObject().localPosition.y = laidOutY_ + (edge == UIEdge::Top ? -half : half);
    }

private:
    float laidOutY_ = 0.0f;
    bool captured_ = false;
};

// Applies every anchor under root (root included).
inline void ApplyAnchors(GameObject& root, float spare) {
    if (auto* anchor = root.GetComponent<UIAnchor>()) anchor->Apply(spare);
    for (GameObject* child : root.children()) ApplyAnchors(*child, spare);
}

}  // namespace hexfront
