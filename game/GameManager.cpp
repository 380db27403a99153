/*
 * Runs the flow of play by answering events from the board, the crowd and the interface. Start
 * subscribes the handlers and builds the first level through LevelCreate, which the next and
 * restart buttons use again later. Tile events enter at RunQueueEditor; win and loss reports enter
 * at NextCheckpoint and RestartLevel, where wonStage and levelEnded drop the repeats. Delayed
 * steps are scheduler routines owned by this object, so a fight, a win or a loss can cancel those
 * still waiting.
 */
#include "game/GameManager.h"

#include <cstdio>

#include "board/Hexagon.h"
#include "board/HexagonController.h"
#include "board/Tnt.h"
#include "board/WrapperHexagonController.h"
#include "crowd/Character.h"
#include "crowd/CharacterController.h"
#include "level/LayoutChoice.h"
#include "level/LevelLoader.h"
#include "level/WrappersHexagon.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/NavMeshAgent.h"
#include "platform/ParticleEffect.h"
#include "platform/ui/UIText.h"
#include "ui/CameraController.h"
#include "ui/UIManager.h"

namespace hexfront {

namespace {
constexpr const char* kCoinKey = "CoinCount";

// SendLevelEvents names the first two in its switch and treats any other value as a completed
// level, so a new status needs a case of its own there.
enum LevelEvent { kLevelStart, kLevelFail, kLevelComplete };
}  // namespace

// Pads with zeros to at least five characters and never cuts: 7 gives "00007", 123456 stays
// "123456", and -3 gives "-0003" because the sign counts towards the width. The buffer holds any
// 32-bit int with its sign and the closing zero. The words around the number are added by
// SendLevelEvents.
std::string GameManager::PaddedNumber(int number) {
    char text[24];
    std::snprintf(text, sizeof text, "%05d", number);
    return text;
}

// ---- Creation and start-up ----

void GameManager::Awake() {
    // Start calls Awake again in case the scene has not done so. Without this guard the second
    // call would subscribe each handler twice and replace the level reader.
    if (awake) return;
    awake = true;
    jsonModel = std::make_unique<JsonHexModel>();
    engine().services().analytics().Initialize();
    SubscribeHandlers();
}

// Board, crowd and interface must be set by now, since all three pointers are dereferenced here.
// Both the board and the crowd can report a win or a loss, and both reports lead to the same two
// handlers, so one outcome may arrive twice; the guards in NextCheckpoint and RestartLevel absorb
// that.
void GameManager::SubscribeHandlers() {
    auto& board = *HexagonController;
    auto& crowd = *CharacterController;
    auto& ui = *UIManager;
    board.StartCharacterActiviteAction.Add(this, "StartCharacterActivator",
        [this](int count, WhoEnum side, const std::vector<GameObject*>& points) {
            StartCharacterActivator(count, side, points);
        });
    board.QueueEditorAction.Add(this, "RunQueueEditor",
        [this](SpecialHexagonStatusEnum kind, WhoEnum side, Hexagon* tile) {
            RunQueueEditor(kind, side, tile);
        });
    board.SetCharacterDestinationAction.Add(this, "SetCharacterDestination",
        [this](Vec3 position, WhoEnum side, float seconds) {
            SetCharacterDestination(position, side, seconds);
        });
    board.ChangedCheckpointAction.Add(this, "ChangedCheckpoint",
        [this](Vec3 blue, Vec3 red, int enemies, int defenders) {
            ChangedCheckpoint(blue, red, enemies, defenders);
        });
    board.FightStartedAction.Add(this, "FightHasBegunOnTheHexagonController",
                                 [this] { FightHasBegunOnTheHexagonController(); });
    board.lejyonerActivateAction.Add(this, "LejyonerCharacterActivator",
        [this](int count, Hexagon* tile) { LejyonerCharacterActivator(count, tile); });
    board.WinAction.Add(this, "NextCheckpoint", [this] { NextCheckpoint(); });
    board.FailAction.Add(this, "RestartLevel", [this] { RestartLevel(); });
    board.HexagonRaisedAction.Add(this, "HexagonRaisedSFXPlay", [this] { HexagonRaisedSFXPlay(); });
    crowd.WinAction.Add(this, "NextCheckpoint", [this] { NextCheckpoint(); });
    crowd.FailAction.Add(this, "RestartLevel", [this] { RestartLevel(); });
    crowd.PauseTheExplosionAction.Add(this, "PauseTheExplosion", [this] { PauseTheExplosion(); });
    crowd.CheckPointFightStarted.Add(this, "CheckPointFightStarted", [this] { CheckPointFightStarted(); });
    ui.NextLevelButtonClickedAction.Add(this, "NextLevelButtonClicked", [this] { NextLevelButtonClicked(); });
    ui.RestartLevelButtonClicedAction.Add(this, "RestartLevelButtonCliced",
                                          [this] { RestartLevelButtonCliced(); });
    ui.ButtonSettingsChangedAction.Add(this, "ButtonSettingsChangedAction",
                                       [this] { ButtonSettingsChangedAction(); });
}

// The crowd gets its camera before LevelCreate because that call already places the first
// characters. The level numbers must also be chosen first, as LevelCreate only reads them.
void GameManager::Start() {
    Awake();
    mainCamera = cameraController->MainCamera;
    CharacterController->MainCamera = mainCamera;
    ChooseLevelAtStart();
    LevelCreate();
    UIManager->MainCamera = mainCamera;
}

// The level number is what the player sees and what analytics count; the other number picks the
// layout that ReadLevel loads. The two are set together here and in NextLevelButtonClicked.
void GameManager::ChooseLevelAtStart() {
    LevelNumbers numbers = ChooseLevelNumbersAtStart(engine().services().store(), engine().random());
    levelTextOfNumber = numbers.levelTextOfNumber;
    levelDataCount = numbers.levelDataCount;
}

// ---- Level creation ----

bool GameManager::LevelCreate() {
    LevelCreating.Raise();
    // Sent before the text is read, so a level that then cannot be built has still been reported
    // as started.
    SendLevelEvents(kLevelStart);
    std::string problem;
    std::unique_ptr<WrappersHexagon> level = ReadLevel(problem);
    // Leaving here keeps the records, stages, crowd and end-of-level flags of the level before,
    // because nothing has been replaced yet. Callers must check the result before they move the
    // camera or show the play frame.
    if (!level) {
        ReportLevelProblem(problem);
        return false;
    }
    wrappersHexagon = std::move(level);
    // Makes the follow-up of a mystery box opened in the level before recognise that it is late
    // and do nothing.
    ++levelGeneration;
    levelProblem.clear();
    if (levelProblemText) levelProblemText->text.clear();
    // Both guards open again for the new level. A wonStage left at 0 would make NextCheckpoint
    // ignore the win of the new first stage.
    levelEnded = false;
    wonStage = -1;

    const int stageCount = static_cast<int>(wrappersHexagon->ListWrapperHexagon.size());
    // The order matters: the old crowd goes first, then the board returns to stage 0, the stages
    // are built, and only after the checkpoint change is the board asked for its blue base, where
    // the starting crowd appears. Without a base tile the level starts with no blue crowd from
    // here.
    CharacterController->ResetAllCharacters();
    ResetBoardForLevel(stageCount);
    BuildStages();
    HexagonController->CheckpointChangeController();
    if (Hexagon* base = HexagonController->BaseBlueHexagon())
        StartCharacterActivator(kStartCrowd, WhoEnum::bluePlayer, base->CharacterSpawnPositions);
    ShowNewLevel(stageCount);
    return true;
}

// Fills a fresh object, so a text that fails halfway never touches the current level. The caller
// owns the result; null means the reason is in problem.
std::unique_ptr<WrappersHexagon> GameManager::ReadLevel(std::string& problem) const {
    auto level = std::make_unique<WrappersHexagon>();
    if (!TryLoadValidLevel(engine().services().resources(), levelDataCount, *level, problem))
        return nullptr;
    return level;
}

// Keeps the full reason for LevelProblem until a later creation succeeds and clears it. The label
// is optional, so the log entry and the stored text must carry the message without it.
void GameManager::ReportLevelProblem(const std::string& problem) {
    levelProblem = problem;
    engine().services().eventLog().Append({{"source", "game"},
                                           {"call", "LevelCreateFailed"},
                                           {"level", levelTextOfNumber},
                                           {"layout", levelDataCount},
                                           {"problem", problem}});
    // The screen gets one short line a phone shows at full size; the faults themselves, one a
    // line, go to the event log (the console in the browser, stderr from the command line).
    if (levelProblemText)
        levelProblemText->text = "Level " + std::to_string(levelTextOfNumber) + " cannot be built";
    // At start-up nothing is shown yet: the start screen carries the message.
    if (!UIManager->CurrentFrame()) UIManager->ChangeFrame(UIManager::kStartFrame);
}

// Stage controllers are reused from level to level and are dropped only when the new level has
// fewer stages. With three on the board and two needed, all three are reset, hidden and forgotten;
// with two on the board and three needed, the list stays as it is. Leftover stages would also
// spoil NextCheckpoint, which takes the list's size as the number of stages.
void GameManager::ResetBoardForLevel(int stageCount) {
    HexagonController->SetCurrentWrapperHexagon(0);
    HexagonController->IsFail = false;
    if (stageCount < static_cast<int>(HexagonController->ListWrapperHexagons().size())) {
        ResetAndHideStages();
        HexagonController->ListWrapperHexagons().clear();
    }
}

// The controllers stay in the list, so a caller that wants them gone must clear it afterwards.
// Clearing first would leave nothing here to reset or hide.
void GameManager::ResetAndHideStages() {
    for (WrapperHexagonController* stage : HexagonController->ListWrapperHexagons()) {
        stage->ResetHexagons();
        stage->gameObject().SetActive(false);
    }
}

// The index passed last ties each record to its stage. The enemy count goes out one lower than the
// record says: a stage with NumbersOfEnemies 10 is created with 9.
void GameManager::BuildStages() {
    auto& stages = wrappersHexagon->ListWrapperHexagon;
    for (std::size_t i = 0; i < stages.size(); ++i)
        HexagonController->HexagonWrapperCreator(stages[i].NumbersOfEnemies - 1,
                                                 stages[i].NumbersOfEnemiesAtCheckpoints,
                                                 stages[i].typesOfHexagon, static_cast<int>(i));
}

// The interface gets the index of the last stage, not the count, so a level of three stages passes
// 2.
void GameManager::ShowNewLevel(int stageCount) {
    UIManager->ChangeFrame(UIManager::kStartFrame);
    UIManager->ChangeLevlelIndex(levelTextOfNumber, stageCount - 1);
    UIManager->ChangeStage(HexagonController->CurrentWrapperHexagon());
    IntStore& store = engine().services().store();
    // Before the first save there is no key, and the interface then keeps the count it already
    // has.
    if (store.HasKey(kCoinKey)) UIManager->ChangeCoinCount(store.GetInt(kCoinKey));
    UIManager->OneClickable = true;
}

// Level 7 on layout 12 is reported as "Level00007" and "Json Level:00012". A completed level adds
// ":CharacterCount" to the layout name and sends the size of the blue crowd as its value, so the
// call must come while the winners are still counted.
void GameManager::SendLevelEvents(int status) {
    Analytics& analytics = engine().services().analytics();
    Tamarin& tamarin = engine().services().tamarin();
    const std::string level = "Level" + PaddedNumber(levelTextOfNumber);
    const std::string layout = "Json Level:" + PaddedNumber(levelDataCount);
    switch (status) {
        case kLevelStart:
            analytics.ProgressionEvent(ProgressionStatus::Start, level);
            tamarin.LevelStarted(levelTextOfNumber);
            analytics.DesignEvent(layout);
            break;
        case kLevelFail:
            analytics.ProgressionEvent(ProgressionStatus::Fail, level);
            tamarin.LevelFailed(levelTextOfNumber);
            analytics.DesignEvent(layout);
            break;
        default: {
            analytics.ProgressionEvent(ProgressionStatus::Complete, level);
            tamarin.LevelCompleted(levelTextOfNumber);
            auto blue = static_cast<float>(CharacterController->CurrentBlueCharacters().size());
            analytics.DesignEvent(layout + ":CharacterCount", blue);
            break;
        }
    }
}

// ---- Level lost, next level, restart ----

void GameManager::RestartLevel() {
    // A level ends once. A report that the blue base of a stage already won was taken is late,
    // but a wiped-out blue crowd is a loss at any time, also on its way to the next stage, which
    // would otherwise start with nobody to play it.
    if (levelEnded) return;
    // If stage 1 has just been won and 12 blue soldiers are left, a loss reported while stage 1 is
    // still current is ignored. With none left the same report ends the level.
    const bool wipedOut = CharacterController->CurrentBlueCharacters().empty();
    if (!wipedOut && wonStage == HexagonController->CurrentWrapperHexagon()) return;
    // Set before the calls below, so a second report raised by one of them stops at the guard
    // above.
    levelEnded = true;
    SendLevelEvents(kLevelFail);
    // Drops a stage change or walking stop still waiting; otherwise CheckpointChangeDelay could
    // move a lost level on to its next stage.
    engine().scheduler().StopAllRoutines(this);
    HexagonController->IsFail = true;
    UIManager->ChangeFrame(UIManager::kLostFrame);
    PlaySFX(DefeatSFX);
    PlayHaptic(HapticKind::Failure);
    CharacterController->CharacterStopControl(WhoEnum::bluePlayer);
    LevelLostAction.Raise();
}

void GameManager::NextLevelButtonClicked() {
    // The level number stops at the largest int rather than wrapping round; the layout follows
    // the level (drawn from level 15 on).
    const LevelNumbers next =
        NextLevelNumbers({levelTextOfNumber, levelDataCount}, engine().random());
    // The members change before the save and before LevelCreate, as both read them. If the level
    // then cannot be built, the new numbers are already in force and saved.
    levelTextOfNumber = next.levelTextOfNumber;
    levelDataCount = next.levelDataCount;
    UIManager->ResetProgressBar();
    // Drawn levels start from an empty board whatever their stage count, while LevelCreate by
    // itself clears the list only when there are fewer stages. The stages are hidden here and the
    // list is cleared below, before the new level is built.
    if (IsDrawnLevel(levelTextOfNumber)) ResetAndHideStages();
    // One write for the three, so a kill can never keep the new level with the old coins.
    engine().services().store().SetInts({{kLevelTextOfNumberKey, levelTextOfNumber},
                                         {kLevelDataCountKey, levelDataCount},
                                         {kCoinKey, UIManager->NumberOfCoin}});
    if (IsDrawnLevel(levelTextOfNumber)) HexagonController->ListWrapperHexagons().clear();
    if (!LevelCreate()) return;
    cameraController->LevelChanged();
    UIManager->ChangeFrame(UIManager::kPlayFrame);
}

// The level numbers stay as they are, so the same layout is read and built again, and nothing is
// written to the store.
void GameManager::RestartLevelButtonCliced() {
    if (!LevelCreate()) return;
    cameraController->LevelChanged();
    UIManager->ChangeFrame(UIManager::kPlayFrame);
    UIManager->ResetProgressBar();
}

void GameManager::ButtonSettingsChangedAction() { engine().services().audio().Play(ClickUISFX); }

void GameManager::PlaySFX(const Sound& sound) {
    if (UIManager->SoundEnabled) engine().services().audio().Play(sound);
}

void GameManager::PlayHaptic(HapticKind kind) {
    if (UIManager->HapticEnabled) engine().services().haptics().Play(kind);
}

// ---- Stage progression ----

void GameManager::SetCharacterDestination(Vec3 position, WhoEnum side, float seconds) {
    // The stop is a routine of this object. A fight, a win or a loss that comes before the time is
    // up cancels it, and the crowd is then under the control of whatever came instead.
    CharacterController->SetCharacterDestination(position, side);
    // FreezCharacters: the crowd stops after its walking time.
    engine().scheduler().StartRoutine(this, seconds, [this, side] {
        CharacterController->CharacterStopControl(side);
    });
}

// The two base positions are part of the event but are not needed here; only the enemy counts go
// on to the crowd.
void GameManager::ChangedCheckpoint(Vec3, Vec3, int enemies, int enemiesAtCheckpoints) {
    CharacterController->ChangeCurrentCharacters(enemies, enemiesAtCheckpoints);
}

void GameManager::FightHasBegunOnTheHexagonController() {
    // Cancels the stop that SetCharacterDestination left waiting, which would otherwise halt
    // soldiers in the middle of the fight.
    engine().scheduler().StopAllRoutines(this);
    CharacterController->Fight();
    PlaySFX(SwordSFX);
    PlayHaptic(HapticKind::HeavyImpact);
}

// Gives the sound and haptic only. Waiting routines go on, and the crowd, which raised the event,
// is not told to fight.
void GameManager::CheckPointFightStarted() {
    PlaySFX(SwordSFX);
    PlayHaptic(HapticKind::HeavyImpact);
}

void GameManager::PauseTheExplosion() {
    // PauseTheExplosionDelay: the blast area is switched off a moment after it caught someone.
    engine().scheduler().StartRoutine(this, kPauseExplosionSeconds, [this] {
        // The tile is looked up when the routine fires, so it is the one that SetOffTnt remembered
        // last.
        if (currentHavingDynamiteHexagon) currentHavingDynamiteHexagon->Boom(false);
    });
}

void GameManager::HexagonRaisedSFXPlay() {
    PlaySFX(StoneSideSFX);
    PlayHaptic(HapticKind::MediumImpact);
}

void GameManager::NextCheckpoint() {
    // A stage is won once, whichever controller reports it first; nothing is won after the end.
    const int stage = HexagonController->CurrentWrapperHexagon();
    if (levelEnded || wonStage == stage) return;
    // Recorded before anything else is called, so the second controller's report of the same win
    // ends at the guard above.
    wonStage = stage;
    // Must come before WinLevel or MoveToNextStage, since both start routines of this object that
    // would be cancelled too.
    engine().scheduler().StopAllRoutines(this);
    CharacterController->OneWin = false;
    HexagonController->SetWhoIsNextFullBlueFlag(false);
    // Indexes start at 0: with three stages, winning stage 2 ends the level because 2 + 1 equals
    // the list's size.
    const bool last = stage + 1 == static_cast<int>(HexagonController->ListWrapperHexagons().size());
    if (last)
        WinLevel();
    else
        MoveToNextStage();
    StageWonAction.Raise(stage, last);
}

// Setting levelEnded first closes both guards, so neither a late loss nor a further win can act
// while the coin animation runs and the won frame waits its two seconds.
void GameManager::WinLevel() {
    levelEnded = true;
    UIManager->ChangeStage(HexagonController->CurrentWrapperHexagon());
    UIManager->PlayTheFinishCoinAnimation(CharacterController->CurrentBlueCharacters());
    PlaySFX(CoinAddSFX);
    PlayHaptic(HapticKind::Failure);
    engine().scheduler().StartRoutine(this, kNextLevelPanelSeconds, [this] { NextLevelPanelDelay(); });
    SendLevelEvents(kLevelComplete);
    CharacterController->CharacterStopControl(WhoEnum::bluePlayer);
    CharacterController->CharacterAnimController(WhoEnum::bluePlayer, "Win", true);
}

void GameManager::NextLevelPanelDelay() {
    UIManager->ChangeFrame(UIManager::kWonFrame);
    PlaySFX(VictorySFX);
    PlayHaptic(HapticKind::Failure);
}

// Called only when another stage follows, which is what keeps the index of the next stage inside
// the list. The crowd walks towards the next blue base and is stopped after 2.25 seconds; the
// board changes checkpoint at 5 seconds, so the walk is over 2.75 seconds before the change.
void GameManager::MoveToNextStage() {
    cameraController->MoveCameraNextCheckpoint();
    // A stage may have no door; the rest of the move goes on without it.
    if (GameObject* door = HexagonController->IronDoor())
        engine().tweens().ScaleY(*door, kIronDoorHeight, kIronDoorSeconds);
    PlaySFX(CastleDoorSFX);
    PlayHaptic(HapticKind::Success);
    const auto& stages = HexagonController->ListWrapperHexagons();
    const auto next = static_cast<std::size_t>(HexagonController->CurrentWrapperHexagon() + 1);
    SetCharacterDestination(stages[next]->BaseBlueHexagon->gameObject().WorldPosition(),
                            WhoEnum::bluePlayer, static_cast<float>(kCrowdStopAfterWinSeconds));
    engine().scheduler().StartRoutine(this, kCheckpointChangeSeconds, [this] { CheckpointChangeDelay(); });
}

void GameManager::CheckpointChangeDelay() {
    HexagonController->CheckpointChangeController();
    // Brings each soldier back to the normal walking speed for the new stage; those without an
    // agent are passed over.
    for (Character* soldier : CharacterController->CurrentBlueCharacters())
        if (soldier->agent) soldier->agent->speed = kBlueWalkSpeed;
    UIManager->ChangeStage(HexagonController->CurrentWrapperHexagon());
}

// ---- Special tile effects ----

void GameManager::RunQueueEditor(SpecialHexagonStatusEnum kind, WhoEnum side, Hexagon* tile) {
    using K = SpecialHexagonStatusEnum;
    // Raised before the effect itself, for kinds without an effect too. A mystery box raises it
    // twice: once as cucumber, and again with the revealed kind when CucumberHexagonClickedDelay
    // comes back through here.
    TileEffectAppliedAction.Raise(kind, side, tile);
    switch (kind) {
        case K::x2:
        case K::x3:
            Multiply(kind, side);
            break;
        case K::cucumber:
            RevealCucumber(side, tile);
            break;
        case K::lejyoner:
            CharacterController->ChangeCharacterStatus(side, tile);
            PlaySFX(X1SFX);
            PlayHaptic(HapticKind::HeavyImpact);
            PlayHaptic(HapticKind::Success);
            break;
        case K::tnt:
            SetOffTnt(tile);
            break;
        case K::subtract:
            // Without a tile the amount is 0.
            CharacterController->ResetAFewCharacters(side, tile ? tile->SpecialHexagonStatusInfo() : 0);
            PlaySFX(SubstackSFX);
            PlayHaptic(HapticKind::SoftImpact);
            break;
        case K::none:
        case K::black:
        case K::portal:
            break;
    }
}

// The crowd is told to multiply within this call; only the sound and haptic wait a second.
void GameManager::Multiply(SpecialHexagonStatusEnum kind, WhoEnum side) {
    if (kind == SpecialHexagonStatusEnum::x2) {
        engine().scheduler().StartRoutine(this, kMultiplySoundSeconds,
                                          [this] { CharactersMultiplyed(X2SFX); });
        CharacterController->MultiplyCharactersDelay(2, side);
    } else {
        engine().scheduler().Invoke(this, "Play3X", kMultiplySoundSeconds, [this] { Play3X(); });
        CharacterController->MultiplyCharactersDelay(3, side);
    }
}

void GameManager::CharactersMultiplyed(const Sound& sound) {
    PlaySFX(sound);
    PlayHaptic(HapticKind::Warning);
}

void GameManager::Play3X() {
    PlaySFX(X3SFX);
    PlayHaptic(HapticKind::Failure);
}

void GameManager::RevealCucumber(WhoEnum side, Hexagon* tile) {
    if (!tile || !tile->CucumberTypeOfHexagon()) return;  // no record to reveal: a data error
    // A reference to the stage's own list, so taking a number here uses it up for later boxes as
    // well. The refill must fill this same list, because its front is read next.
    std::vector<int>& draws = HexagonController->CurrentStageRandomBoxesList();
    // Every kind drawn once already: a further reveal draws from a fresh shuffle.
    if (draws.empty()) HexagonController->RefillRandomBoxes();
    // With 4, 1, 6 in the list this box becomes 4, and 1, 6 remain for the next ones.
    randomHexagonStatusArrayNumber = draws.front();
    draws.erase(draws.begin());
    // The old props go off before the record is selected; in the other order, a prop switched on
    // for the revealed kind would be hidden again.
    if (GameObject* box = tile->MysteryBox()) box->SetActive(false);
    if (Tnt* charge = tile->Tnt()) charge->gameObject().SetActive(false);
    if (Tnt* dynamite = tile->Dynamite()) dynamite->gameObject().SetActive(false);
    TypeOfHexagon& record = *tile->CucumberTypeOfHexagon();
    // Changes the tile's record in place, so the tile keeps its revealed kind after this call.
    record.HexagonStatusArrayNumber = randomHexagonStatusArrayNumber;
    const auto stage = static_cast<std::size_t>(HexagonController->CurrentWrapperHexagon());
    HexagonController->ListWrapperHexagons()[stage]->SelectTypeOfHexagon(record);
    // Kept in members because CucumberHexagonClickedDelay takes no arguments.
    RunQueueEditorWhoIsNext = side;
    RunQueueEditorSelectedHexagon = tile;
    // The follow-up is never cancelled, but it belongs to this level: a level built meanwhile
    // has new records and props, and the remembered tile is no longer a mystery box of it.
    engine().scheduler().Invoke(this, "CucumberHexagonClickedDelay", kCucumberFollowUpSeconds,
                                [this, generation = levelGeneration] {
                                    // The first value is the copy taken when the box was opened.
                                    // Opened in generation 3, the follow-up does nothing once a
                                    // restart has made the member 4.
                                    if (generation == levelGeneration) CucumberHexagonClickedDelay();
                                });
}

void GameManager::CucumberHexagonClickedDelay() {
    const auto& stages = HexagonController->ListWrapperHexagons();
    const auto stage = static_cast<std::size_t>(HexagonController->CurrentWrapperHexagon());
    // The stage list can be empty or shorter by the time this runs, so the index is checked before
    // use.
    if (stage >= stages.size()) return;
    RunQueueEditor(stages[stage]->SpecialHexagonStatusEnum(), RunQueueEditorWhoIsNext,
                   RunQueueEditorSelectedHexagon);
}

void GameManager::SetOffTnt(Hexagon* tile) {
    PlaySFX(BoomSFX);
    PlayHaptic(HapticKind::Failure);
    if (!tile) return;
    // The effect takes its place from the dynamite, so this comes before the dynamite is hidden.
    if (TNTFX && tile->Dynamite()) {
        TNTFX->gameObject().SetWorldPosition(tile->Dynamite()->gameObject().WorldPosition());
        TNTFX->Play();
    }
    if (Tnt* charge = tile->Tnt()) charge->gameObject().SetActive(false);
    if (Tnt* dynamite = tile->Dynamite()) dynamite->gameObject().SetActive(false);
    // The blast belongs to the tile that holds the dynamite, not to the tnt tile that set it off.
    // It is remembered below so that PauseTheExplosion can switch the blast off again.
    Hexagon* dynamiteTile = tile->HavingDynamiteHexagon;
    if (!dynamiteTile) return;  // a tnt tile without its dynamite: a data error
    dynamiteTile->Boom(true);
    currentHavingDynamiteHexagon = dynamiteTile;
}

void GameManager::StartCharacterActivator(int count, WhoEnum side,
                                          const std::vector<GameObject*>& spawnPoints) {
    CharacterController->StartCharacterActivitor(count, side, spawnPoints, nullptr);
}

// These soldiers have no side yet: they are created with none and with the tile they stand on,
// while StartCharacterActivator passes a side and no tile.
void GameManager::LejyonerCharacterActivator(int count, Hexagon* tile) {
    if (!tile) return;
    CharacterController->StartCharacterActivitor(count, WhoEnum::none, tile->CharacterSpawnPositions, tile);
}

}  // namespace hexfront
