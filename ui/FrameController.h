// FrameController: one of the five screens. It only names the parts of its screen that the
// interface controller writes into: the coin labels and the coin icon where flying coins land.
#pragma once

#include "platform/Component.h"

namespace hexfront {

class GameObject;
class UIText;

class FrameController : public Component {
public:
    // Scene-set; the labels and the icon are children of this screen, owned by the engine.
    UIText* CointText = nullptr;        // every screen has one
    UIText* SecondCointText = nullptr;  // optional
    GameObject* CoinImagePos = nullptr; // the coin icon
};

}  // namespace hexfront
