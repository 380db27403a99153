// UIManager: the game's one interface controller.
//
// It shows one of the five screens at a time, keeps the coin total and writes it into the shown
// screen, lets the first press on the start screen begin play, flies one coin from every
// surviving blue soldier to the coin icon when a level is won, owns the stage progress bars and
// the sound and haptics switches, and reports its buttons as events. It never calls the game
// controller; the game controller calls it and subscribes to its events.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Prefab.h"
#include "platform/Vec3.h"

namespace hexfront {

class Camera;
class Character;
class FrameController;
class GameObject;
class ProgressBarController;
class UIImage;

class UIManager : public Component {
public:
    // Screen indexes in FrameControllers.
    static constexpr int kPlayFrame = 0;
    static constexpr int kWonFrame = 1;
    static constexpr int kLostFrame = 2;
    static constexpr int kStartFrame = 3;
    static constexpr int kSettingsFrame = 4;
    static constexpr double kChangeFrameDelaySeconds = 0.1;
    // Coin copies kept once a payout has landed: twice the design's largest crowd of 3,000, one
    // coin per soldier. A huge payout's extra copies are released.
    static constexpr std::size_t kCoinHighWater = 6000;

    // Scene-set. Screens, bars and images are objects of the interface, owned by the engine.
    std::vector<FrameController*> FrameControllers;  // the five screens, by index
    Prefab<GameObject> CoinImagePref;                // one copy per flying coin
    std::vector<ProgressBarController*> ProgressBarControllers;  // bar k serves k + 1 stages
    std::string ButtonOnSprite;
    std::string ButtonOffSprite;
    UIImage* SFXButtonImage = nullptr;
    UIImage* HapticButtonImage = nullptr;

    // Properties: plain reads and writes.
    Camera* MainCamera = nullptr;  // handed over by the game controller; not owned
    int NumberOfCoin = 0;
    bool OneClickable = false;
    bool HapticEnabled = true;
    bool SoundEnabled = true;
    const std::vector<GameObject*>& InstantiatedCoins() const { return instantiatedCoins; }

    Event<> NextLevelButtonClickedAction;
    Event<> RestartLevelButtonClicedAction;
    Event<> ButtonSettingsChangedAction;
    // The settings screen's "Copy replay" button; the front end that keeps a replay of the game
    // hears it (play never does).
    Event<> CopyReplayButtonClickedAction;

    // Raised with the index of every screen shown; traces and the feedback effects watch it, play
    // never depends on it.
    Event<int> FrameShownAction;

    // Screens and coins.
    void ChangeFrame(int WillBeActivateFrameIndex);
    void ChangeCoinCount(int numberOfCoinPrameters);
    void PlayTheFinishCoinAnimation(const std::vector<Character*>& currentBlueCharacters);
    void CoinMovement(GameObject* willBeMoveCoin);
    void NextLevelButtonClicked();
    void RestartLevelButtonCliced();
    // Starts the routine that dismisses the start screen 0.1 s later.
    void ChangeFrameDelay();

    // Progress bars.
    void ChangeLevlelIndex(int levelIndexPrameters, int howMuchStageActivated);
    void ChangeStage(int CurrentStage);
    void ResetProgressBar();

    // Settings.
    void SettingsButtonClicked();
    void ExitSettingsButtonCliced();
    void HapticButtonCliced(UIImage* buttonImage);
    void SoundButtonCliced(UIImage* buttonImage);
    void ChangeHapticButtonImage(UIImage* buttonImage);
    void SoundButtonAux(UIImage* buttonImage);
    void CopyReplayButtonClicked();

    FrameController* CurrentFrame() const { return currentFrame; }
    int CurrentFrameIndex() const { return currentFrameIndex; }
    ProgressBarController* CurrentActivateProgressBar() const { return currentActivateProgressBar; }
    GameObject* CurrentUsingCoin() const { return currentUsingCoin; }
    bool AdjustingSettings() const { return adjustingSettings; }
    int BeforeFrameIndex() const { return beforeFrameIndex; }

    // Engine hooks.
    void Start() override;
    void Update() override;

private:
    void ReadSwitches();
    void NotePress();
    void FinishChangeFrameDelay();
    GameObject* TakeCoin();
    void LandCoin(GameObject* coin);
    void ReleaseCoinSurplus();

    FrameController* currentFrame = nullptr;  // one of FrameControllers
    int currentFrameIndex = 0;
    std::vector<GameObject*> instantiatedCoins;  // children of this object, owned by the engine
    GameObject* currentUsingCoin = nullptr;      // the coin taken last
    std::size_t freeCoinFrom = 0;                // where the search for a landed coin goes on
    int coinsInFlight = 0;
    Vec3 coinStartScale{1.0f, 1.0f, 1.0f};      // a fresh copy's scale, given back to reused coins
    ProgressBarController* currentActivateProgressBar = nullptr;  // one of ProgressBarControllers
    bool adjustingSettings = false;
    int beforeFrameIndex = 0;
    bool pressForStartScreen = false;  // a press went down this frame off the settings screen
};

}  // namespace hexfront
