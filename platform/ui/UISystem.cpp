/*
 * Answers Input's questions about presses and taps from two lists, which buttons and panels join
 * when enabled and leave once released. A button under the press goes first; a covering panel only
 * swallows what no button took.
 */
#include "platform/ui/UISystem.h"

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRect.h"

namespace hexfront {

UISystem::UISystem(Engine& engine) : EngineSystem(engine) {
    engine.System<Input>().AddInterceptor(
        this, {[this](Vec2 down) { return TakesPress(down); }, [this](Vec2 down, Vec2 up) { return Tap(down, up); }});
}

void UISystem::Register(UIButton* button) { buttons_.push_back(button); }

void UISystem::Register(UIPanel* panel) { panels_.push_back(panel); }

const UIPanel* UISystem::CoveringPanel() const {
    for (const UIPanel* panel : panels_)
        if (panel->takesEveryTap && panel->IsActiveAndEnabled()) return panel;
    return nullptr;
}

bool UISystem::TakesPress(Vec2 down) const { return CoveringPanel() != nullptr || HitTest(down) != nullptr; }

UIButton* UISystem::HitTest(Vec2 pixel) const {
    for (auto it = buttons_.rbegin(); it != buttons_.rend(); ++it) {
        UIButton* b = *it;
        // A button passed over here lets the press through to one registered earlier beneath it.
        if (!b->interactable || !b->IsActiveAndEnabled()) continue;
        const UIRect* rect = b->Rect();
        if (rect && rect->Contains(pixel)) return b;
    }
    return nullptr;
}

bool UISystem::Tap(Vec2 down, Vec2 up) {
    UIButton* b = HitTest(down);
    if (!b) return CoveringPanel() != nullptr;
    // HitTest returns only buttons with a UIRect, so Rect() is not null here. A release elsewhere
    // fires nothing, yet the tap is still taken.
    if (b->Rect()->Contains(up)) Fire(*b);
    return true;
}

void UISystem::Fire(UIButton& button) {
    ButtonFired.Raise(&button);
    button.onClick.Raise();
}

void UISystem::QueueFire(UIButton& button) {
    // The action keeps a reference, so the button must still exist when Input runs it.
    engine().System<Input>().QueueAction([this, &button] { Fire(button); });
}

std::string UISystem::PathOf(const UIButton& button) {
    std::string path;
    // Climbs to the root, putting each name in front: "Play", then "Menu/Play", then
    // "Canvas/Menu/Play".
    for (const GameObject* o = &button.gameObject(); o; o = o->parent())
        path = o->name() + (path.empty() ? "" : "/" + path);
    return path;
}

void UISystem::OnComponentsReleased() {
    // The lists hold bare pointers, so released components must go before the next hit test reads
    // them.
    std::erase_if(buttons_, [](const UIButton* b) { return b->released(); });
    std::erase_if(panels_, [](const UIPanel* p) { return p->released(); });
}

}  // namespace hexfront
