#include "platform/ui/UISystem.h"

#include "platform/GameObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIRect.h"

namespace hexfront {

void UISystem::Register(UIButton* button) { buttons_.push_back(button); }

UIButton* UISystem::HitTest(Vec2 pixel) const {
    for (auto it = buttons_.rbegin(); it != buttons_.rend(); ++it) {
        UIButton* b = *it;
        if (!b->interactable || !b->IsActiveAndEnabled()) continue;
        const UIRect* rect = b->Rect();
        if (rect && rect->Contains(pixel)) return b;
    }
    return nullptr;
}

bool UISystem::PointerDown(Vec2 pixel) {
    pressed_ = HitTest(pixel);
    return pressed_ != nullptr;
}

bool UISystem::PointerUp(Vec2 pixel) {
    UIButton* b = pressed_;
    pressed_ = nullptr;
    if (!b) return false;
    if (b->interactable && b->IsActiveAndEnabled() && b->Rect() && b->Rect()->Contains(pixel))
        b->onClick.Raise();
    return true;
}

}  // namespace hexfront
