#include "ui/UIManager.h"

#include "common/Saturating.h"
#include "crowd/Character.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "ui/FrameController.h"
#include "ui/ProgressBarCheckPoint.h"
#include "ui/ProgressBarController.h"

namespace hexfront {

namespace {
constexpr const char* kHapticKey = "IsHapticEnabled";
constexpr const char* kSoundKey = "IsSoundEnabled";
const Vec3 kCoinShrinkScale{0.1f, 0.1f, 0.1f};
const Vec3 kCoinLandScale{0.5f, 0.6f, 1.0f};
}  // namespace

// ---- Start-up and the start-screen press ----

void UIManager::Start() {
    ReadSwitches();
    // Hears every press as it goes down, before a button can fire on its release: a press and
    // its release may come in one frame, so the screen the press belongs to is noted here.
    engine().System<Input>().PointerPressed.Add(this, "NotePress", [this] { NotePress(); });
}

void UIManager::NotePress() {
    // Presses on the settings screen are its own: the screen it was opened from keeps waiting.
    if (currentFrame && currentFrameIndex != kSettingsFrame) pressForStartScreen = true;
}

void UIManager::ReadSwitches() {
    IntStore& store = engine().services().store();
    HapticEnabled = true;
    if (store.HasKey(kHapticKey)) {
        HapticEnabled = store.GetInt(kHapticKey) != 0;
        ChangeHapticButtonImage(HapticButtonImage);
    } else {
        HapticEnabled = true;
        store.SetInt(kHapticKey, 1);
    }
    if (store.HasKey(kSoundKey)) {
        SoundEnabled = store.GetInt(kSoundKey) != 0;
        SoundButtonAux(SFXButtonImage);
    } else {
        SoundEnabled = true;
        store.SetInt(kSoundKey, 1);
    }
}

void UIManager::Update() {
    const bool pressed = pressForStartScreen;
    pressForStartScreen = false;
    if (currentFrame && OneClickable && pressed) ChangeFrameDelay();
}

void UIManager::ChangeFrameDelay() {
    engine().scheduler().StartRoutine(this, kChangeFrameDelaySeconds,
                                      [this] { FinishChangeFrameDelay(); });
}

void UIManager::FinishChangeFrameDelay() {
    if (adjustingSettings) {  // this press opened the settings screen
        adjustingSettings = false;
        return;
    }
    // While the settings screen is shown, the screen it was opened from keeps waiting: closing
    // the settings over the start screen leaves it ready for the press that starts the game.
    if (currentFrameIndex == kSettingsFrame) return;
    if (currentFrameIndex == kStartFrame) ChangeFrame(kPlayFrame);
    OneClickable = false;
}

// ---- Screens and coin labels ----

void UIManager::ChangeFrame(int WillBeActivateFrameIndex) {
    if (WillBeActivateFrameIndex < 0 ||
        WillBeActivateFrameIndex >= static_cast<int>(FrameControllers.size()))
        return;  // a caller error; the shown screen stays
    if (currentFrame) currentFrame->gameObject().SetActive(false);
    currentFrameIndex = WillBeActivateFrameIndex;
    currentFrame = FrameControllers[static_cast<std::size_t>(WillBeActivateFrameIndex)];
    currentFrame->gameObject().SetActive(true);
    ChangeCoinCount(NumberOfCoin);
    FrameShownAction.Raise(currentFrameIndex);
}

void UIManager::ChangeCoinCount(int numberOfCoinPrameters) {
    const std::string text = std::to_string(numberOfCoinPrameters);
    if (currentFrame && currentFrame->CointText) currentFrame->CointText->text = text;
    NumberOfCoin = numberOfCoinPrameters;
    if (currentFrame && currentFrame->SecondCointText) currentFrame->SecondCointText->text = text;
}

// ---- Flying coins ----

void UIManager::PlayTheFinishCoinAnimation(const std::vector<Character*>& currentBlueCharacters) {
    freeCoinFrom = 0;
    for (Character* soldier : currentBlueCharacters) {
        GameObject* coin = TakeCoin();
        if (!coin) return;  // no coin template in the scene
        Vec3 at = soldier->gameObject().WorldPosition();
        coin->SetWorldPosition(MainCamera ? MainCamera->WorldToScreenPoint(at) : Vec3{});
        CoinMovement(coin);
    }
}

GameObject* UIManager::TakeCoin() {
    // A landed coin is hidden; it flies again instead of a new copy, so the list stays as long as
    // the largest payout so far. No coin lands while a payout takes its coins, so the search goes
    // on from the last one taken rather than from the front each time.
    ++coinsInFlight;
    for (; freeCoinFrom < instantiatedCoins.size(); ++freeCoinFrom) {
        GameObject* coin = instantiatedCoins[freeCoinFrom];
        if (coin->activeSelf()) continue;
        coin->SetLocalScale(coinStartScale);
        coin->SetActive(true);
        currentUsingCoin = coin;
        ++freeCoinFrom;
        return coin;
    }
    GameObject* coin = CoinImagePref.Instantiate(engine(), &gameObject());
    if (!coin) {
        --coinsInFlight;
        return nullptr;
    }
    if (instantiatedCoins.empty()) coinStartScale = coin->localScale();
    instantiatedCoins.push_back(coin);
    freeCoinFrom = instantiatedCoins.size();
    currentUsingCoin = coin;
    return coin;
}

void UIManager::CoinMovement(GameObject* willBeMoveCoin) {
    Random& random = engine().random();
    float shrinkSeconds = random.Range(0.05f, 0.35f);
    engine().tweens().Scale(*willBeMoveCoin, kCoinShrinkScale, shrinkSeconds, [this, willBeMoveCoin] {
        float flySeconds = engine().random().Range(1.0f, 1.8f);
        Vec3 target = willBeMoveCoin->WorldPosition();
        if (currentFrame && currentFrame->CoinImagePos)
            target = currentFrame->CoinImagePos->WorldPosition();
        engine().tweens().Scale(*willBeMoveCoin, kCoinLandScale, flySeconds);
        engine().tweens().Move(*willBeMoveCoin, target, flySeconds,
                               [this, willBeMoveCoin] { LandCoin(willBeMoveCoin); });
    });
}

void UIManager::LandCoin(GameObject* coin) {
    coin->SetActive(false);
    // A hoard at the largest int stays there rather than wrapping round to a debt.
    ChangeCoinCount(SaturatingAdd(NumberOfCoin, 1));
    if (--coinsInFlight == 0) ReleaseCoinSurplus();
}

void UIManager::ReleaseCoinSurplus() {
    // Once every coin has landed, the copies a huge payout made beyond kCoinHighWater go.
    while (instantiatedCoins.size() > kCoinHighWater) {
        GameObject* coin = instantiatedCoins.back();
        instantiatedCoins.pop_back();
        if (coin == currentUsingCoin) currentUsingCoin = instantiatedCoins.back();
        engine().Release(coin);
    }
    if (instantiatedCoins.capacity() > 2 * kCoinHighWater) instantiatedCoins.shrink_to_fit();
}

void UIManager::NextLevelButtonClicked() { NextLevelButtonClickedAction.Raise(); }

void UIManager::RestartLevelButtonCliced() { RestartLevelButtonClicedAction.Raise(); }

// ---- Progress bars ----

void UIManager::ChangeLevlelIndex(int levelIndexPrameters, int howMuchStageActivated) {
    if (howMuchStageActivated < 0 ||
        howMuchStageActivated >= static_cast<int>(ProgressBarControllers.size()))
        return;  // no bar for that many stages; the level validator keeps levels within the bars
    if (currentActivateProgressBar) currentActivateProgressBar->gameObject().SetActive(false);
    currentActivateProgressBar =
        ProgressBarControllers[static_cast<std::size_t>(howMuchStageActivated)];
    currentActivateProgressBar->gameObject().SetActive(true);
    if (auto* first = currentActivateProgressBar->InitalCheckPoint; first && first->LevelIndexText)
        first->LevelIndexText->text = std::to_string(levelIndexPrameters);
    if (auto* last = currentActivateProgressBar->EndCheckPoint; last && last->LevelIndexText)
        last->LevelIndexText->text = std::to_string(SaturatingAdd(levelIndexPrameters, 1));
}

void UIManager::ChangeStage(int CurrentStage) {
    if (currentActivateProgressBar) currentActivateProgressBar->ChangeStage(CurrentStage);
}

void UIManager::ResetProgressBar() {
    for (ProgressBarController* bar : ProgressBarControllers) bar->ResetProgressBarCheckPoints();
}

// ---- Settings switches ----

void UIManager::SettingsButtonClicked() {
    adjustingSettings = true;
    beforeFrameIndex = currentFrameIndex;
    ChangeFrame(kSettingsFrame);
}

void UIManager::CopyReplayButtonClicked() { CopyReplayButtonClickedAction.Raise(); }

void UIManager::ExitSettingsButtonCliced() {
    if (currentFrameIndex == kSettingsFrame) ChangeFrame(beforeFrameIndex);
}

void UIManager::HapticButtonCliced(UIImage* buttonImage) {
    ButtonSettingsChangedAction.Raise();
    HapticEnabled = !HapticEnabled;
    engine().services().store().SetInt(kHapticKey, HapticEnabled ? 1 : 0);
    ChangeHapticButtonImage(buttonImage);
}

void UIManager::SoundButtonCliced(UIImage* buttonImage) {
    ButtonSettingsChangedAction.Raise();
    SoundEnabled = !SoundEnabled;
    engine().services().store().SetInt(kSoundKey, SoundEnabled ? 1 : 0);
    SoundButtonAux(buttonImage);
}

void UIManager::ChangeHapticButtonImage(UIImage* buttonImage) {
    if (buttonImage) buttonImage->sprite = HapticEnabled ? ButtonOnSprite : ButtonOffSprite;
}

void UIManager::SoundButtonAux(UIImage* buttonImage) {
    if (buttonImage) buttonImage->sprite = SoundEnabled ? ButtonOnSprite : ButtonOffSprite;
}

}  // namespace hexfront
