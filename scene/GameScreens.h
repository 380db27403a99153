// GameScreens: the interface content of the game: the canvas, the five screens with their coin
// labels and coin icons, the buttons (settings on the start and play screens, next level on the
// won screen, restart on the lost screen, the two switches, "Copy replay" and the close button on
// the settings screen), the coin template and one progress bar for each stage count from 1 to 5. Only the play
// screen lets taps through to the board; the others take every tap themselves. Every element
// has a place for phones held upright and one for phones held sideways (see UIAnchor). It fills
// the scene-set fields of the UIManager that it creates and binds every button to its operation.
#pragma once

#include "platform/Vec3.h"

namespace hexfront {

class Engine;
class GameObject;
class UIButton;
class UIManager;
class UIText;

struct GameScreens {
    GameObject* canvas = nullptr;        // the interface root (UICanvas)
    UIManager* uiManager = nullptr;      // on the canvas object
    UIButton* startSettingsButton = nullptr;
    UIButton* playSettingsButton = nullptr;
    UIButton* nextLevelButton = nullptr;
    UIButton* restartButton = nullptr;
    UIButton* soundSwitch = nullptr;
    UIButton* hapticSwitch = nullptr;
    UIButton* closeSettingsButton = nullptr;
    UIButton* copyReplayButton = nullptr;  // on the settings screen: a bug report in one tap
    UIText* problemMessage = nullptr;    // over every screen: why a level could not be built
};

inline constexpr int kProgressBarVariants = 5;  // bars for 1 to 5 stages
// The interface's two designs, in interface pixels: held upright and held sideways.
inline constexpr float kScreenWidth = 1080.0f;
inline constexpr float kScreenHeight = 1920.0f;
inline constexpr float kLandscapeWidth = 1920.0f;
inline constexpr float kLandscapeHeight = 1080.0f;
inline constexpr float kMinButtonPixels = 48.0f;     // smallest a button may show, in CSS pixels
inline constexpr float kSmallestButtonSide = 165.0f;  // a little under the shortest button side (170)
// The least room each arrangement needs so that nothing covers anything else.
inline constexpr float kPortraitMinimumHeight = 1600.0f;
inline constexpr float kLandscapeMinimumWidth = 1500.0f;
// Rows at the top that the coin counter, the settings button and the progress bar take; the
// board is shown below them.
inline constexpr float kPortraitTopBar = 300.0f;
inline constexpr float kLandscapeTopBar = 210.0f;

GameScreens BuildGameScreens(Engine& engine);

}  // namespace hexfront
