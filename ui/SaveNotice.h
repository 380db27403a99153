// SaveNotice: one line over every screen that tells the player when progress is not being kept.
//
// While the store's last write did not reach the device (a read-only or full disk, a browser
// that refuses its storage) it reads "Progress cannot be saved"; the game plays on meanwhile and
// the line goes once a write succeeds again. When the saved progress was found unreadable and the
// game began afresh, the first start screen says so. It only reads the store; play never
// depends on it.
#pragma once

#include "platform/Component.h"

namespace hexfront {

class UIManager;
class UIText;

class SaveNotice final : public Component {
public:
    static constexpr const char* kCannotSave = "Progress cannot be saved";
    static constexpr const char* kCouldNotRead = "Saved progress could not be read";

    // Scene-set: the line (on the interface canvas) and the interface controller, whose shown
    // screen says whether the first start screen was left. Both owned by the engine.
    UIText* Label = nullptr;
    const UIManager* Screens = nullptr;

    void Update() override;

private:
    bool startLeft_ = false;
};

}  // namespace hexfront
