#include "board/HexagonController.h"

#include <algorithm>
#include <cmath>

#include "board/AIPathFinder.h"
#include "board/Hexagon.h"
#include "board/WrapperHexagonController.h"
#include "level/ListExtensions.h"
#include "level/TypeOfHexagon.h"
#include "platform/Engine.h"
#include "platform/Invariant.h"
#include "platform/MeshRenderer.h"

namespace hexfront {

namespace {

constexpr const char* kOnClickActionHandler = "OnClickActionHandler";
constexpr const char* kLejyonerCharacterActivator = "lejyonerCharacterActivator";

// Nearest whole number, halves to the even neighbour (12.5 gives 12, 13.5 gives 14), whatever
// the floating-point rounding mode.
float RoundHalfToEven(float value) {
    const float down = std::floor(value);
    const float fraction = value - down;
    if (fraction < 0.5f) return down;
    if (fraction > 0.5f) return down + 1.0f;
    return std::fmod(down, 2.0f) == 0.0f ? down : down + 1.0f;
}

}  // namespace

bool HexagonController::Contains(const std::vector<Hexagon*>& list, const Hexagon* tile) {
    return std::find(list.begin(), list.end(), tile) != list.end();
}

void HexagonController::AppendUnique(std::vector<Hexagon*>& list,
                                     const std::vector<Hexagon*>& tiles) {
    for (Hexagon* tile : tiles)
        if (!Contains(list, tile)) list.push_back(tile);
}

WrapperHexagonController* HexagonController::CurrentStage() const {
    if (currentWrapperHexagon < 0 ||
        static_cast<std::size_t>(currentWrapperHexagon) >= listWrapperHexagons.size())
        return nullptr;
    return listWrapperHexagons[static_cast<std::size_t>(currentWrapperHexagon)];
}

// ---- Stage construction -------------------------------------------------------------------

void HexagonController::HexagonWrapperCreator(int numbersOfEnemies,
                                              int numbersOfEnemiesAtCheckpoints,
                                              std::vector<TypeOfHexagon>& typesOfHexagon,
                                              int loopCounter) {
    if (loopCounter < 0) return;
    WrapperHexagonController* stage =
        static_cast<std::size_t>(loopCounter) < listWrapperHexagons.size() ? ReuseStage(loopCounter)
                                                                           : MakeStage();
    if (!stage) return;
    whoIsNextFullBlue = false;
    changedLevel = true;
    stage->gameObject().SetWorldPosition(
        {0.0f, 0.0f, WrapperHexagonController::kStageLength * static_cast<float>(loopCounter)});
    stage->SetNumbersOfEnemies(numbersOfEnemies);
    stage->SetNumbersOfEnemiesAtCheckpoints(numbersOfEnemiesAtCheckpoints);
    stage->SetBlackMat(BlackMat);
    ListenForLejyoners(*stage);
    for (TypeOfHexagon& record : typesOfHexagon) stage->SelectTypeOfHexagon(record);
    if (!StartCharacterActiviteAction.HasSubscribers()) return;
    if (stage->BaseRedHexagon)
        StartCharacterActiviteAction.Raise(numbersOfEnemies, WhoEnum::redPlayer,
                                           stage->BaseRedHexagon->CharacterSpawnPositions);
    StartCharacterActiviteAction.Raise(numbersOfEnemiesAtCheckpoints, WhoEnum::redPlayer,
                                       stage->CharacterCheckpointSpawnPositions);
}

WrapperHexagonController* HexagonController::ReuseStage(int loopCounter) {
    WrapperHexagonController* stage = listWrapperHexagons[static_cast<std::size_t>(loopCounter)];
    stage->ResetHexagons();
    StopListeningToStage(*stage);
    return stage;
}

// A new stage at the end of the list. A stage object that an earlier level dropped from the list
// is taken again (reset, as good as a new copy, and still subscribed once per tile); only when
// there is none is the template copied.
WrapperHexagonController* HexagonController::MakeStage() {
    for (WrapperHexagonController* made : madeStages) {
        if (std::find(listWrapperHexagons.begin(), listWrapperHexagons.end(), made) !=
            listWrapperHexagons.end())
            continue;
        made->ResetHexagons();
        made->ForgetRecords();
        StopListeningToStage(*made);
        listWrapperHexagons.push_back(made);
        return made;
    }
    WrapperHexagonController* stage =
        WrapperHexagonControllerPref.Instantiate(engine(), &gameObject());
    if (!stage) return nullptr;
    madeStages.push_back(stage);
    listWrapperHexagons.push_back(stage);
    // The red base takes the player's last claim, so it listens for taps like every tile.
    for (Hexagon* tile : stage->hexagons) SubscribeTaps(tile);
    SubscribeTaps(stage->BaseBlueHexagon);
    SubscribeTaps(stage->BaseRedHexagon);
    return stage;
}

void HexagonController::SubscribeTaps(Hexagon* tile) {
    if (tile)
        tile->OnClickAction.Add(this, kOnClickActionHandler,
                                [this](Hexagon* tapped) { OnClickActionHandler(tapped); });
}

// The end of a tile's claim animation is where the turn goes over (BakeMesh). The board listens
// for it on a tile from the moment the tile rises or sinks as a side's candidate, as that tile may
// be the one claimed, until the move it was raised for is over (the claim ended, the computer
// passed, the stage was left or is used again). Listening is the one place that subscribes and
// stopping the one place that unsubscribes, and a tile is listened to at most once, so a claim
// end reaches the board once however often its tile rose and sank, and subscriptions never pile
// up on reused tiles.
void HexagonController::ListenForClaimEnd(Hexagon& tile) {
    if (tile.TweenOnComplateAction.Count(this, kBakeMesh) == 0)
        tile.TweenOnComplateAction.Add(this, kBakeMesh, [this](Hexagon* claimed) { BakeMesh(claimed); });
}

void HexagonController::StopListeningForClaimEnd(Hexagon* tile) {
    if (tile) tile->TweenOnComplateAction.Remove(this, kBakeMesh);
}

// A stage tells of the lejyoner soldiers its records ask for while the board builds it. The board
// listens from that build on, and stops when the stage is taken for another level (reused or
// taken back into the list), which builds it again: a stage is never listened to twice.
void HexagonController::ListenForLejyoners(WrapperHexagonController& stage) {
    stage.lejyonerActivateAction.Add(this, kLejyonerCharacterActivator,
                                     [this](int n, Hexagon* t) { lejyonerCharacterActivator(n, t); });
}

void HexagonController::StopListeningToStage(WrapperHexagonController& stage) {
    stage.lejyonerActivateAction.Remove(this, kLejyonerCharacterActivator);
    for (Hexagon* tile : stage.hexagons) StopListeningForClaimEnd(tile);
    StopListeningForClaimEnd(stage.BaseBlueHexagon);
    StopListeningForClaimEnd(stage.BaseRedHexagon);
}

void HexagonController::lejyonerCharacterActivator(int howManyCharacterActivate,
                                                   Hexagon* toBeProcessedHexagon) {
    if (lejyonerActivateAction.HasSubscribers())
        lejyonerActivateAction.Raise(howManyCharacterActivate, toBeProcessedHexagon);
}

void HexagonController::CheckpointChangeController() {
    ChooseStage();
    WrapperHexagonController* stage = CurrentStage();
    if (!stage || !stage->BaseBlueHexagon || !stage->BaseRedHexagon) return;
    if (currentWrapperHexagon > 0 || changedLevel) CleanUpPreviousStage();
    whoIsNext = WhoEnum::bluePlayer;
    OneRun = false;
    TakeStage(*stage);
    RefillRandomBoxes();
    ChangedCheckpointAction.Raise(baseBlueHexagon->gameObject().WorldPosition(),
                                  baseRedHexagon->gameObject().WorldPosition(),
                                  stage->NumbersOfEnemies(), stage->NumbersOfEnemiesAtCheckpoints());
    for (Hexagon* tile : currentBluePlayerHexagon->forwardNeighbors) tempBlueHexagon.push_back(tile);
    SetNavigableNeighbors(tempBlueHexagon, kRaisedScale, HexagonBlueMat);
    for (Hexagon* tile : currentRedPlayerHexagon->backNeighbors) tempRedHexagon.push_back(tile);
    CollectPathFinders();
    CalculateAIPathFinder(false);
    HEXFRONT_INVARIANT(StageFault());
}

// Moves on by one stage, except right after a level was built. Never past the last stage.
void HexagonController::ChooseStage() {
    const int count = static_cast<int>(listWrapperHexagons.size());
    if (!changedLevel && currentWrapperHexagon < count && currentWrapperHexagon + 1 < count)
        ++currentWrapperHexagon;
}

void HexagonController::CleanUpPreviousStage() {
    for (Hexagon* tile : tempBlueHexagon) StopListeningForClaimEnd(tile);
    for (Hexagon* tile : tempRedHexagon) StopListeningForClaimEnd(tile);
    tempBlueHexagon.clear();
    tempRedHexagon.clear();
    isFight = false;
    changedLevel = false;
}

void HexagonController::TakeStage(WrapperHexagonController& stage) {
    baseBlueHexagon = stage.BaseBlueHexagon;
    baseRedHexagon = stage.BaseRedHexagon;
    ironDoor = stage.IronDoor;
    hexagons = &stage.hexagons;
    currentBluePlayerHexagon = baseBlueHexagon;
    currentRedPlayerHexagon = baseRedHexagon;
}

void HexagonController::RefillRandomBoxes() {
    currentStageRandomBoxesList.clear();
    for (SpecialHexagonStatusEnum kind : kMysteryBoxKinds) currentStageRandomBoxesList.push_back(static_cast<int>(kind));
    ListExtensions::Shuffle(currentStageRandomBoxesList, engine().random());
}

// Black tiles leave the computer's candidates; every other tile's path cost joins the list
// (each component once, so replaying levels does not lengthen it).
void HexagonController::CollectPathFinders() {
    for (Hexagon* tile : *hexagons) {
        if (tile->SpecialHexagonStatus() == SpecialHexagonStatusEnum::black) {
            auto it = std::find(tempRedHexagon.begin(), tempRedHexagon.end(), tile);
            if (it != tempRedHexagon.end()) tempRedHexagon.erase(it);
            continue;
        }
        AIPathFinder* finder = tile->PathFinder ? tile->PathFinder
                                                : tile->gameObject().GetComponent<AIPathFinder>();
        if (finder && std::find(aiPathFinders.begin(), aiPathFinders.end(), finder) ==
                          aiPathFinders.end())
            aiPathFinders.push_back(finder);
    }
}

// ---- Turns --------------------------------------------------------------------------------

void HexagonController::OnClickActionHandler(Hexagon* hexagon) {
    if (OneRun) return;
    if (whoIsNext != WhoEnum::bluePlayer) return;
    if (!Contains(tempBlueHexagon, hexagon)) return;
    selectedBlueHexagon = hexagon;
    if (!IsFail) QueueEditor();
    OneRun = true;
}

void HexagonController::QueueEditor() {
    removes.clear();
    if (!whoIsNextFullBlue && whoIsNext == WhoEnum::redPlayer)
        PlayComputerMove();
    else if (whoIsNext == WhoEnum::bluePlayer && !isFight && currentBluePlayerHexagon &&
             selectedBlueHexagon != currentBluePlayerHexagon)
        PlayPlayerMove();
    HEXFRONT_INVARIANT(StageFault());
}

void HexagonController::PlayComputerMove() {
    CalculateAIPathFinder(false);
    if (!ChooseRedTile()) {
        PassComputerMove();
        return;
    }
    BakeMeshCanWork = true;
    QueueEditorAction.Raise(selectedRedHexagon->SpecialHexagonStatus(), WhoEnum::redPlayer,
                            selectedRedHexagon);
    DropRedCandidates();
    PlayAI();
}

// The cheapest back neighbour of the red front below a cost of 50, never black, earlier tiles
// winning ties; when none is that cheap, the cheapest non-black one whatever its cost. False: no
// tile at all, and the computer passes. It never claims again the tile it stands on: that would
// apply the tile's kind once more, and a multiplier would grow the red crowd on every move.
bool HexagonController::ChooseRedTile() {
    if (!currentRedPlayerHexagon) return false;
    float best = kMaxPathCost;
    bool found = false;
    Hexagon* cheapest = nullptr;
    float cheapestCost = 0.0f;
    for (Hexagon* tile : currentRedPlayerHexagon->backNeighbors) {
        const float cost = tile->PathFindingFCost();
        if (tile->SpecialHexagonStatus() == SpecialHexagonStatusEnum::black) continue;
        if (cost < best) {
            selectedRedHexagon = tile;
            best = cost;
            found = true;
        }
        if (!cheapest || cost < cheapestCost) {
            cheapest = tile;
            cheapestCost = cost;
        }
    }
    if (found) return true;
    if (!cheapest) return false;
    selectedRedHexagon = cheapest;
    return true;
}

void HexagonController::DropRedCandidates() {
    for (std::size_t i = 0; i < tempRedHexagon.size(); ++i) {
        Hexagon* tile = tempRedHexagon[i];
        if (tile != currentRedPlayerHexagon)
            SetNavigableNeighbors(tempRedHexagon, kLoweredScale, DefaultMat);
        removes.push_back(tile);
    }
    for (Hexagon* tile : removes) {
        auto it = std::find(tempRedHexagon.begin(), tempRedHexagon.end(), tile);
        if (it != tempRedHexagon.end()) tempRedHexagon.erase(it);
    }
}

// The computer has no tile to claim: its candidates go down and the move goes back to the player,
// unless the player has none either.
void HexagonController::PassComputerMove() {
    DropRedCandidates();
    for (Hexagon* tile : removes) StopListeningForClaimEnd(tile);
    BakeMeshCanWork = false;
    OneRun = false;
    whoIsNext = WhoEnum::bluePlayer;
    AppendUnique(tempBlueHexagon, currentBluePlayerHexagon->forwardNeighbors);
    if (isFight) return;
    RaiseBlueCandidates();
    if (!PlayerCanMove() && !whoIsNextFullBlue) StandOff();
}

void HexagonController::RaiseBlueCandidates() {
    SetNavigableNeighbors(tempBlueHexagon, kRaisedScale, HexagonBlueMat);
}

void HexagonController::PlayPlayerMove() {
    if (!currentBluePlayerHexagon->forwardNeighbors.empty()) BakeMeshCanWork = true;
    if (!Contains(currentBluePlayerHexagon->forwardNeighbors, selectedBlueHexagon)) return;
    QueueEditorAction.Raise(selectedBlueHexagon->SpecialHexagonStatus(), WhoEnum::bluePlayer,
                            selectedBlueHexagon);
    for (std::size_t i = 0; i < tempBlueHexagon.size(); ++i) {
        Hexagon* tile = tempBlueHexagon[i];
        if (Contains(selectedBlueHexagon->forwardNeighbors, tile)) continue;
        if (tile != currentBluePlayerHexagon)
            SetNavigableNeighbors(tempBlueHexagon, kLoweredScale, DefaultMat);
        removes.push_back(tile);
    }
    for (Hexagon* tile : removes) {
        auto it = std::find(tempBlueHexagon.begin(), tempBlueHexagon.end(), tile);
        if (it != tempBlueHexagon.end()) tempBlueHexagon.erase(it);
    }
    PlayPlayer();
}

void HexagonController::PlayPlayer() {
    selectedBlueHexagon->ChangeHexagon(HexagonStatusEnum::blue, HexagonLightBlueMat);
    currentBluePlayerHexagon = selectedBlueHexagon;
    const bool baseTaken = currentBluePlayerHexagon == baseRedHexagon;
    if (baseTaken) WinAction.Raise();
    AppendUnique(tempRedHexagon, currentRedPlayerHexagon->backNeighbors);
    for (Hexagon* tile : currentBluePlayerHexagon->forwardNeighbors)
        if (tile->HexagonStatus() == HexagonStatusEnum::red) Fight();
    // A won stage sees no more moves, so the computer's candidates do not rise (each with its
    // stone sound) for an answer that never comes.
    if (isFight || IsFail || baseTaken) return;
    if (!whoIsNextFullBlue) {
        SetNavigableNeighbors(tempRedHexagon, kRaisedScale, HexagonRedMat);
        PlayAIDelay();
        return;
    }
    for (Hexagon* tile : currentBluePlayerHexagon->forwardNeighbors) tempBlueHexagon.push_back(tile);
    if (!isFight) RaiseBlueCandidates();
}

void HexagonController::PlayAI() {
    selectedRedHexagon->ChangeHexagon(HexagonStatusEnum::red, HexagonLightRedMat);
    currentRedPlayerHexagon = selectedRedHexagon;
    if (currentRedPlayerHexagon == baseBlueHexagon) FailAction.Raise();
    AppendUnique(tempBlueHexagon, currentBluePlayerHexagon->forwardNeighbors);
    for (Hexagon* tile : currentRedPlayerHexagon->backNeighbors)
        if (tile->HexagonStatus() == HexagonStatusEnum::blue) Fight();
    if (!isFight) RaiseBlueCandidates();
}

void HexagonController::PlayAIDelay() {
    engine().scheduler().StartRoutine(this, kComputerDelaySeconds, [this] {
        if (!IsFail) QueueEditor();
    });
}

void HexagonController::BakeMesh(Hexagon* hexagon) {
    if (!BakeMeshCanWork || !hexagon || !hexagon->CanBeCooked()) return;
    HEXFRONT_INVARIANT(StageFault());
    bool computerClaimEnded = false;
    const bool lejyoner = hexagon->SpecialHexagonStatus() == SpecialHexagonStatusEnum::lejyoner;
    if (whoIsNextFullBlue || whoIsNext == WhoEnum::bluePlayer) {
        if (selectedBlueHexagon) selectedBlueHexagon->SetHexagonWalkable();
        whoIsNext = WhoEnum::redPlayer;
        if (!isFight && !lejyoner)
            SetCharacterDestinationAction.Raise(currentBluePlayerHexagon->gameObject().WorldPosition(),
                                                WhoEnum::bluePlayer, kCrowdStopSeconds);
        if (whoIsNextFullBlue) {
            OneRun = false;
            whoIsNext = WhoEnum::bluePlayer;
            if (!IsFail) QueueEditor();
        }
    } else if (whoIsNext == WhoEnum::redPlayer) {
        computerClaimEnded = true;
        if (selectedRedHexagon) selectedRedHexagon->SetHexagonWalkable();
        OneRun = false;
        whoIsNext = WhoEnum::bluePlayer;
        if (!isFight && !lejyoner)
            SetCharacterDestinationAction.Raise(currentRedPlayerHexagon->gameObject().WorldPosition(),
                                                WhoEnum::redPlayer, kCrowdStopSeconds);
    }
    if (isFight) FightStartedAction.Raise();
    for (Hexagon* tile : removes) StopListeningForClaimEnd(tile);
    BakeMeshCanWork = false;
    // Every candidate of the player is black, or there is none (a front on an edge of the last
    // row): the player could never tap again. Rather than watch the computer walk alone to the
    // blue base, the fronts meet where they stand.
    if (!computerClaimEnded || isFight || IsFail || whoIsNextFullBlue || PlayerCanMove()) return;
    StandOff();
}

bool HexagonController::PlayerCanMove() const {
    for (const Hexagon* tile : tempBlueHexagon)
        if (tile->SpecialHexagonStatus() != SpecialHexagonStatusEnum::black) return true;
    return false;
}

// The player has no tile left to claim and the fronts have not met: the crowds fight where they
// stand, as if they had, so that the stage ends as every stage does, in a battle.
void HexagonController::StandOff() {
    isFight = true;
    FightStartedAction.Raise();
}

void HexagonController::SetNavigableNeighbors(const std::vector<Hexagon*>& tempHexagon,
                                              float hexagonYScale, const Material* navigableMat) {
    // Index loop: a raise handler may not change the list, but the list may be a member.
    for (std::size_t i = 0; i < tempHexagon.size(); ++i) {
        Hexagon* tile = tempHexagon[i];
        if (tile == baseBlueHexagon || tile == baseRedHexagon) continue;
        ListenForClaimEnd(*tile);
        tile->SetMaterialAndYScale(hexagonYScale, 0.0f, navigableMat, false);
        if (hexagonYScale == kRaisedScale) HexagonRaisedAction.Raise();
    }
}

bool HexagonController::IsPlayersMove() const {
    return whoIsNext == WhoEnum::bluePlayer && !OneRun && !isFight && !IsFail;
}

bool HexagonController::RedBaseIsCandidate() const {
    return IsPlayersMove() && baseRedHexagon &&
           baseRedHexagon->HexagonStatus() == HexagonStatusEnum::none &&
           baseRedHexagon->CanBeCooked() && Contains(tempBlueHexagon, baseRedHexagon);
}

std::vector<Hexagon*> HexagonController::TappableTiles() const {
    std::vector<Hexagon*> tappable;
    const WrapperHexagonController* stage = CurrentStage();
    if (!stage || OneRun || whoIsNext != WhoEnum::bluePlayer) return tappable;
    for (Hexagon* tile : stage->hexagons)
        if (Contains(tempBlueHexagon, tile) && tile->HexagonStatus() == HexagonStatusEnum::none &&
            tile->SpecialHexagonStatus() != SpecialHexagonStatusEnum::black && tile->CanBeCooked() &&
            tile->meshRenderer && tile->meshRenderer->material() == HexagonBlueMat && tile->StandsRaised())
            tappable.push_back(tile);
    if (stage->BaseRedHexagon == baseRedHexagon && RedBaseIsCandidate()) tappable.push_back(baseRedHexagon);
    return tappable;
}

void HexagonController::Fight() {
    isFight = true;
    const bool blueLejyoner =
        selectedBlueHexagon &&
        selectedBlueHexagon->SpecialHexagonStatus() == SpecialHexagonStatusEnum::lejyoner;
    const bool redLejyoner =
        selectedRedHexagon &&
        selectedRedHexagon->SpecialHexagonStatus() == SpecialHexagonStatusEnum::lejyoner;
    if (blueLejyoner || redLejyoner) FightStartedAction.Raise();
}

void HexagonController::SetWhoIsNextFullBlue() {
    whoIsNextFullBlue = true;
    removes.clear();
    whoIsNext = WhoEnum::bluePlayer;
    OneRun = false;
    DropRedCandidates();
    if (!currentBluePlayerHexagon) return;
    for (Hexagon* tile : currentBluePlayerHexagon->forwardNeighbors) tempBlueHexagon.push_back(tile);
    if (!isFight) RaiseBlueCandidates();
    BakeMesh(currentBluePlayerHexagon);
}

// ---- The computer's target ----------------------------------------------------------------

void HexagonController::CalculateAIPathFinder(bool goingToBlueBase) {
    Hexagon* target = goingToBlueBase ? nullptr : FindTarget();
    if (!target) target = baseBlueHexagon;
    if (!target || !currentRedPlayerHexagon) return;
    const Vec3 front = currentRedPlayerHexagon->gameObject().WorldPosition();
    const Vec3 aim = target->gameObject().WorldPosition();
    for (AIPathFinder* finder : aiPathFinders) {
        finder->SetBaseHexagonPos(front);
        finder->SetTargetHexagonPos(aim);
    }
}

// The nearest free multiplier within 50 units of the red front, x3 preferred on equal whole
// distances; searched from the last tile down to tile 1.
Hexagon* HexagonController::FindTarget() const {
    if (!hexagons || !currentRedPlayerHexagon) return nullptr;
    const Vec3 front = currentRedPlayerHexagon->gameObject().WorldPosition();
    Hexagon* x2 = nullptr;
    Hexagon* x3 = nullptr;
    float bestX2 = kMaxTargetDistance;
    float bestX3 = kMaxTargetDistance;
    for (std::size_t i = hexagons->size(); i-- > 1;) {
        Hexagon* tile = (*hexagons)[i];
        const float distance = Distance(front, tile->gameObject().WorldPosition());
        const SpecialHexagonStatusEnum kind = tile->SpecialHexagonStatus();
        if (kind == SpecialHexagonStatusEnum::x2 && distance < bestX2) {
            x2 = tile;
            bestX2 = distance;
        }
        if (kind == SpecialHexagonStatusEnum::x3 && distance < bestX3) {
            x3 = tile;
            bestX3 = distance;
        }
    }
    if (x2 && x2->HexagonStatus() != HexagonStatusEnum::none) {
        x2 = nullptr;
        bestX2 = kMaxTargetDistance;
    }
    if (x3 && x3->HexagonStatus() != HexagonStatusEnum::none) {
        x3 = nullptr;
        bestX3 = kMaxTargetDistance;
    }
    return RoundHalfToEven(bestX3) <= RoundHalfToEven(bestX2) ? x3 : x2;
}

}  // namespace hexfront
