/*
 * Builds one text object on the canvas and hands its empty label, together with the screens, to
 * the SaveNotice component on the same object.
 */
#include "scene/SaveNoticeLine.h"

#include "platform/Engine.h"
#include "platform/ui/UIAnchor.h"
#include "platform/ui/UIText.h"
#include "scene/GameScreens.h"
#include "ui/SaveNotice.h"

namespace hexfront {

namespace {
constexpr float kPortraitFromBottom = 200.0f;   // between the bottom buttons and the start hint
constexpr float kLandscapeFromBottom = 60.0f;   // the bottom buttons keep to the right corner
constexpr float kPixels = 40.0f;
}  // namespace

SaveNotice* BuildSaveNoticeLine(Engine& engine, GameObject* canvas, const UIManager* screens) {
    GameObject* o = engine.CreateObject("Save Notice", canvas);
    // The same spot as the upright anchor below: half of 1080 is 540, and 1920 less 200 is 1720.
    // The anchor's offsets are negative because y grows downwards.
    o->SetLocalPosition({kScreenWidth * 0.5f, kScreenHeight - kPortraitFromBottom, 0.0f});
    o->AddComponent<UIAnchor>(UIPlace{{0.5f, 1.0f}, {0.0f, -kPortraitFromBottom}},
                              UIPlace{{0.5f, 1.0f}, {0.0f, -kLandscapeFromBottom}});
    auto* label = o->AddComponent<UIText>("", kPixels);
    label->color = {1.0f, 0.85f, 0.35f, 1.0f};
    auto* notice = o->AddComponent<SaveNotice>();
    notice->Label = label;
    notice->Screens = screens;
    return notice;
}

}  // namespace hexfront
