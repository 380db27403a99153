/*
 * Enrols a panel with the UISystem at its first enabling; later ones change nothing.
 */
#include "platform/ui/UIPanel.h"

#include "platform/Engine.h"
#include "platform/ui/UISystem.h"

namespace hexfront {

void UIPanel::OnEnable() {
    if (registered_) return;
    registered_ = true;
    engine().System<UISystem>().Register(this);
}

}  // namespace hexfront
