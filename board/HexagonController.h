// HexagonController: the board controller. It keeps the stage objects of the run, builds and
// reuses them from the level's stage records, makes one stage at a time current, and plays that
// stage in turns: the player's tap, the computer's answer 1.5 s later chosen by path cost, the
// claims, the fight when the fronts meet, and the win or loss at a base. It tells the rest of the
// game what to do only through its events. A computer with no tile it may claim passes the move
// back to the player; a player whose move comes with no tile to tap (a front on an edge of the
// last row, or walled in by black tiles) is never left watching the computer walk alone to the
// blue base: the fronts meet where they stand and the battle starts at once.
//
// The long operations are written as named stages: stage switching in StageSetup steps, the
// computer's move as ChooseRedTile / DropCandidates / PlayAI.
#pragma once

#include <string>
#include <vector>

#include "common/HexagonKinds.h"
#include "common/WhoEnum.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Prefab.h"
#include "platform/Vec3.h"

namespace hexfront {

class AIPathFinder;
class GameObject;
class Hexagon;
class WrapperHexagonController;
struct Material;
struct TypeOfHexagon;

class HexagonController : public Component {
public:
    static constexpr float kRaisedScale = 1.55f;
    static constexpr float kLoweredScale = 1.0f;
    static constexpr double kComputerDelaySeconds = 1.5;
    static constexpr float kCrowdStopSeconds = 1.15f;
    static constexpr float kMaxPathCost = 50.0f;
    static constexpr float kMaxTargetDistance = 50.0f;

    // Scene-set.
    Prefab<WrapperHexagonController> WrapperHexagonControllerPref;
    const Material* BlackMat = nullptr;             // all materials: owned by the scene's materials
    const Material* HexagonBlueMat = nullptr;
    const Material* HexagonLightBlueMat = nullptr;
    const Material* HexagonRedMat = nullptr;
    const Material* HexagonLightRedMat = nullptr;
    const Material* DefaultMat = nullptr;

    // Events (the game controller is their one subscriber).
    Event<SpecialHexagonStatusEnum, WhoEnum, Hexagon*> QueueEditorAction;
    Event<Vec3, WhoEnum, float> SetCharacterDestinationAction;
    Event<> FightStartedAction;
    Event<> HexagonRaisedAction;
    Event<> WinAction;
    Event<> FailAction;
    Event<int, WhoEnum, const std::vector<GameObject*>&> StartCharacterActiviteAction;
    Event<Vec3, Vec3, int, int> ChangedCheckpointAction;
    Event<int, Hexagon*> lejyonerActivateAction;

    // Turn flags other parts read and write.
    bool OneRun = false;           // a move is under way; taps are ignored
    bool IsFail = false;           // the level is lost; no move starts
    bool BakeMeshCanWork = false;  // armed per move; the first claim end hands the turn over

    // Properties.
    void SetWhoIsNext(WhoEnum v) { whoIsNext = v; }
    // Writes the full-blue flag only (the game clears it); SetWhoIsNextFullBlue() switches the mode on.
    void SetWhoIsNextFullBlueFlag(bool v) { whoIsNextFullBlue = v; }
    Hexagon* SelectedBlueHexagon() const { return selectedBlueHexagon; }
    void SetSelectedBlueHexagon(Hexagon* v) { selectedBlueHexagon = v; }
    Hexagon* SelectedRedHexagon() const { return selectedRedHexagon; }
    void SetSelectedRedHexagon(Hexagon* v) { selectedRedHexagon = v; }
    // The stage list; the game empties it when a level needs all stages built anew.
    std::vector<WrapperHexagonController*>& ListWrapperHexagons() { return listWrapperHexagons; }
    int CurrentWrapperHexagon() const { return currentWrapperHexagon; }
    void SetCurrentWrapperHexagon(int v) { currentWrapperHexagon = v; }
    Hexagon* BaseBlueHexagon() const { return baseBlueHexagon; }
    Hexagon* BaseRedHexagon() const { return baseRedHexagon; }
    GameObject* IronDoor() const { return ironDoor; }
    // The mystery-box kinds still to draw on this stage (by kind number), and a fresh shuffle of
    // all of them (kMysteryBoxKinds) from the game's generator.
    std::vector<int>& CurrentStageRandomBoxesList() { return currentStageRandomBoxesList; }
    void RefillRandomBoxes();
    // The current stage object, or none before the first stage switch.
    WrapperHexagonController* CurrentStage() const;
    // The player's candidates: the tiles a tap may claim, once they have risen.
    const std::vector<Hexagon*>& PlayerCandidates() const { return tempBlueHexagon; }
    // The player may move: the last move is over and nothing has ended the stage's turns.
    bool IsPlayersMove() const;
    // It is the player's move and the red base may be claimed. The base never rises: the scene
    // shows it as a candidate in its own way.
    bool RedBaseIsCandidate() const;
    // The tiles of the current stage a tap would claim now, as the player sees the board, in the
    // stage's order with the red base last: the player's candidates shown risen in the player's
    // colour (a tile still on its way up is not offered yet), unclaimed and not black, and the
    // red base when it may be claimed. None while a move is under way or the computer is to move.
    std::vector<Hexagon*> TappableTiles() const;

    // Stage construction.
    void HexagonWrapperCreator(int numbersOfEnemies, int numbersOfEnemiesAtCheckpoints,
                               std::vector<TypeOfHexagon>& typesOfHexagon, int loopCounter);
    void CheckpointChangeController();
    void lejyonerCharacterActivator(int howManyCharacterActivate, Hexagon* toBeProcessedHexagon);

    // Turns.
    void OnClickActionHandler(Hexagon* hexagon);
    void QueueEditor();
    void PlayPlayer();
    void PlayAI();
    void PlayAIDelay();
    void BakeMesh(Hexagon* hexagon);
    void SetNavigableNeighbors(const std::vector<Hexagon*>& tempHexagon, float hexagonYScale,
                               const Material* navigableMat);
    void Fight();
    void SetWhoIsNextFullBlue();

    // The computer's target.
    void CalculateAIPathFinder(bool goingToBlueBase);

    // Every stage object this controller ever made, in the list or not (never destroyed).
    const std::vector<WrapperHexagonController*>& AllStageObjects() const { return madeStages; }

    // The board's rules (platform/Invariant.h), checked in the debug build as each claim ends:
    // the first one a tile of the current stage breaks, or "" while they all hold. A tile's look
    // agrees with its owner (a claimed one never looks unclaimed or the other side's, an unclaimed
    // one never looks claimed), a black tile stays black and unclaimed, only a lejyoner tile has
    // soldiers waiting on it, the board hears a tile's claim end at most once, and each side's
    // candidates are tiles of this stage, each listed once.
    std::string StageFault() const;
    std::string TileFault(const Hexagon& tile) const;

private:
    friend class HexagonControllerProbe;

    // The name the claim-end handler is subscribed by.
    static constexpr const char* kBakeMesh = "BakeMesh";

    // Stage building and switching steps.
    WrapperHexagonController* ReuseStage(int loopCounter);
    WrapperHexagonController* MakeStage();
    void ChooseStage();
    void CleanUpPreviousStage();
    void TakeStage(WrapperHexagonController& stage);
    void CollectPathFinders();
    // The board's handlers on stages and tiles, each added in one place and removed in one (see
    // the .cpp for when and why).
    void ListenForClaimEnd(Hexagon& tile);
    void StopListeningForClaimEnd(Hexagon* tile);
    void ListenForLejyoners(WrapperHexagonController& stage);
    // Drops what the board listened to on a stage in its last use: its lejyoners, its claim ends.
    void StopListeningToStage(WrapperHexagonController& stage);
    void SubscribeTaps(Hexagon* tile);

    // Move steps.
    void PlayComputerMove();
    void PlayPlayerMove();
    bool ChooseRedTile();
    void DropRedCandidates();
    void PassComputerMove();
    bool PlayerCanMove() const;
    void StandOff();
    void RaiseBlueCandidates();
    Hexagon* FindTarget() const;

    static bool Contains(const std::vector<Hexagon*>& list, const Hexagon* tile);
    static void AppendUnique(std::vector<Hexagon*>& list, const std::vector<Hexagon*>& tiles);

    // Stage fields.
    std::vector<WrapperHexagonController*> listWrapperHexagons;  // children of this object
    std::vector<WrapperHexagonController*> madeStages;            // every stage ever made
    int currentWrapperHexagon = 0;
    bool changedLevel = false;
    Hexagon* baseBlueHexagon = nullptr;   // tiles of the current stage
    Hexagon* baseRedHexagon = nullptr;
    GameObject* ironDoor = nullptr;       // of the current stage
    const std::vector<Hexagon*>* hexagons = nullptr;  // the current stage's list (not a copy)
    std::vector<int> currentStageRandomBoxesList;

    // Turn fields.
    WhoEnum whoIsNext = WhoEnum::bluePlayer;
    bool isFight = false;
    bool whoIsNextFullBlue = false;
    Hexagon* selectedBlueHexagon = nullptr;
    Hexagon* selectedRedHexagon = nullptr;
    Hexagon* currentBluePlayerHexagon = nullptr;
    Hexagon* currentRedPlayerHexagon = nullptr;
    std::vector<Hexagon*> tempBlueHexagon;
    std::vector<Hexagon*> tempRedHexagon;
    std::vector<Hexagon*> removes;

    // Path costs of every tile of every stage made current (each component once).
    std::vector<AIPathFinder*> aiPathFinders;
};

}  // namespace hexfront
