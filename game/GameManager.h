// GameManager: the one object that ties the game together.
//
// It holds the board, crowd, interface and camera controllers, subscribes its sixteen handlers to
// their events when it is created, and from then on decides which level is played, builds it from
// its level text, moves play from stage to stage, applies the special tiles' effects, ends the
// level, keeps the level counters and coins in the store, reports to analytics and telemetry, and
// plays every sound and haptic of the game's flow behind the player's two switches.
//
// Beyond the plain flow it keeps two guards: a stage is won at most once and a level ends at most
// once, whichever controller reports it first; and a level text that is missing or does not pass
// the level validator stops the level creation before anything of the level is built.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/HexagonKinds.h"
#include "common/WhoEnum.h"
#include "level/JsonHexModel.h"
#include "level/WrappersHexagon.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Services.h"
#include "platform/Vec3.h"

namespace hexfront {

class Camera;
class CameraController;
class CharacterController;
class GameObject;
class Hexagon;
class HexagonController;
class ParticleEffect;
class UIManager;
class UIText;
struct TypeOfHexagon;

class GameManager : public Component {
public:
    static constexpr int kStartCrowd = 30;
    static constexpr double kCrowdStopAfterWinSeconds = 2.25;
    static constexpr double kCheckpointChangeSeconds = 5.0;
    static constexpr double kNextLevelPanelSeconds = 2.0;
    static constexpr double kPauseExplosionSeconds = 0.25;
    static constexpr double kMultiplySoundSeconds = 1.0;
    static constexpr double kCucumberFollowUpSeconds = 0.5;
    static constexpr double kIronDoorSeconds = 0.5;
    static constexpr float kIronDoorHeight = 0.5f;
    static constexpr float kBlueWalkSpeed = 3.0f;

    // Scene-set: the four controllers (scene objects owned by the engine), the blast effect and
    // the sounds.
    class UIManager* UIManager = nullptr;
    class HexagonController* HexagonController = nullptr;
    class CharacterController* CharacterController = nullptr;
    class CameraController* cameraController = nullptr;
    ParticleEffect* TNTFX = nullptr;
    Sound BoomSFX;
    Sound CastleDoorSFX;
    Sound ClickUISFX;
    Sound CoinAddSFX;
    Sound DefeatSFX;
    Sound SubstackSFX;
    Sound StoneSideSFX;
    Sound SwordSFX;
    Sound VictorySFX;
    Sound X1SFX;
    Sound X2SFX;
    Sound X3SFX;
    // Optional label over every screen that says when a level cannot be built.
    UIText* levelProblemText = nullptr;

    // Raised first thing in every level creation, before anything of the level is read, drawn or
    // built; traces and replays begin a level there. Play never depends on who listens.
    Event<> LevelCreating;
    // Raised for the presentation only (the feedback effects), never read by play: a special
    // tile's effect is applied (also the kind a mystery box revealed, when it takes effect); a
    // stage is won, with its index and whether it ended the level; the level is lost.
    Event<SpecialHexagonStatusEnum, WhoEnum, Hexagon*> TileEffectAppliedAction;
    Event<int, bool> StageWonAction;
    Event<> LevelLostAction;

    // The creation step: makes the level reader, initialises analytics and subscribes the
    // handlers. The scene calls it once, after it has set the fields above.
    void Awake();
    // Once before the first frame: camera hand-over, level choice, the first level.
    void Start() override;

    // Level lifecycle.
    bool LevelCreate();
    void RestartLevel();
    void NextLevelButtonClicked();
    void RestartLevelButtonCliced();
    void ButtonSettingsChangedAction();
    void PlaySFX(const Sound& sound);
    void PlayHaptic(HapticKind kind);

    // Stage progression and level end.
    void SetCharacterDestination(Vec3 position, WhoEnum side, float seconds);
    void ChangedCheckpoint(Vec3 blueBasePosition, Vec3 redBasePosition, int enemies,
                           int enemiesAtCheckpoints);
    void FightHasBegunOnTheHexagonController();
    void NextCheckpoint();
    void CheckPointFightStarted();
    void PauseTheExplosion();
    void HexagonRaisedSFXPlay();

    // Special tile effects.
    void RunQueueEditor(SpecialHexagonStatusEnum kind, WhoEnum side, Hexagon* tile);
    void CucumberHexagonClickedDelay();
    void Play3X();
    void StartCharacterActivator(int count, WhoEnum side, const std::vector<GameObject*>& spawnPoints);
    void LejyonerCharacterActivator(int count, Hexagon* tile);

    // State, read by tests, traces and the headless player.
    Camera* MainCamera() const { return mainCamera; }
    int LevelTextOfNumber() const { return levelTextOfNumber; }
    int LevelDataCount() const { return levelDataCount; }
    const WrappersHexagon* CurrentLevel() const { return wrappersHexagon.get(); }
    Hexagon* CurrentHavingDynamiteHexagon() const { return currentHavingDynamiteHexagon; }
    int RandomHexagonStatusArrayNumber() const { return randomHexagonStatusArrayNumber; }
    bool LevelEnded() const { return levelEnded; }
    // Why the last level creation stopped ("" when it built the level).
    const std::string& LevelProblem() const { return levelProblem; }

    // "Level" followed by the level number, zero-padded to five digits.
    static std::string PaddedNumber(int number);

private:
    // Start-up and level creation stages.
    void SubscribeHandlers();
    void ChooseLevelAtStart();
    std::unique_ptr<WrappersHexagon> ReadLevel(std::string& problem) const;
    void ReportLevelProblem(const std::string& problem);
    void ResetBoardForLevel(int stageCount);
    void BuildStages();
    void ShowNewLevel(int stageCount);
    void ResetAndHideStages();

    // Stage end stages.
    void WinLevel();
    void MoveToNextStage();
    void CheckpointChangeDelay();
    void NextLevelPanelDelay();
    void SendLevelEvents(int status);

    // Effects.
    void Multiply(SpecialHexagonStatusEnum kind, WhoEnum side);
    void RevealCucumber(WhoEnum side, Hexagon* tile);
    void SetOffTnt(Hexagon* tile);
    void CharactersMultiplyed(const Sound& sound);

    Camera* mainCamera = nullptr;                     // the camera controller's; not owned
    std::unique_ptr<WrappersHexagon> wrappersHexagon;  // the current level's records; owned
    std::unique_ptr<JsonHexModel> jsonModel;           // the level reader; owned
    int levelTextOfNumber = 0;
    int levelDataCount = 0;
    WhoEnum RunQueueEditorWhoIsNext = WhoEnum::none;
    Hexagon* RunQueueEditorSelectedHexagon = nullptr;  // a tile of a stage; not owned
    Hexagon* currentHavingDynamiteHexagon = nullptr;   // a tile of a stage; not owned
    int randomHexagonStatusArrayNumber = 0;
    bool awake = false;
    bool levelEnded = false;  // lost or won: the level ends once
    int wonStage = -1;        // the stage index already won in this level, -1 for none
    int levelGeneration = 0;  // counts the levels built, so a late follow-up knows its level
    std::string levelProblem;
};

}  // namespace hexfront
