/*
 * Enrols a button with the UISystem just once, however often it is enabled again, and looks up its
 * hit rectangle.
 */
#include "platform/ui/UIButton.h"

#include "platform/Engine.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"

namespace hexfront {

void UIButton::OnEnable() {
    if (registered_) return;
    registered_ = true;
    engine().System<UISystem>().Register(this);
}

UIRect* UIButton::Rect() const { return gameObject().GetComponent<UIRect>(); }

}  // namespace hexfront
