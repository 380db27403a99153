// CharacterController: owns every soldier of the running level and decides the stage's battle.
//
// It keeps the pool of idle soldiers, the blue crowd, the current stage's red crowd and its
// checkpoint defenders, and the queue of red soldiers placed in advance for later stages. It
// spawns soldiers on spawn points, multiplies, recruits and subtracts crowds, hands the red side
// over at each stage change, crowns each side's king and refreshes its head count every 0.5 s.
// It sends crowds walking and stops them, pairs soldiers with enemies in a battle, resolves each
// contact one for one, rouses the defenders, removes soldiers caught in a blast, and tells the
// game controller the outcome only through its four events.
//
// Soldiers are made from the template only when the pool is empty. A pool that a huge crowd has
// swollen far past what the levels need is cut back to kPoolHighWater at the next level
// creation: the surplus is released, so later levels pay neither its memory nor its upkeep.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/WhoEnum.h"
#include "crowd/Character.h"
#include "crowd/CharacterQueue.h"
#include "crowd/SoldierList.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Prefab.h"
#include "platform/Vec3.h"

namespace hexfront {

class Camera;
class Character;
class GameObject;
class Hexagon;
struct Material;

class CharacterController : public Component {
public:
    static constexpr double kMultiplySeconds = 1.0;
    static constexpr double kCountRefreshSeconds = 0.5;
    static constexpr float kSpawnHeight = 0.3f;
    static constexpr float kDefenderChaseSpeed = 6.0f;
    // Soldiers kept in the pool at a level's creation: both sides' crowds at the design's budget
    // of 3,000 each. Levels within it never make a soldier twice; a pool swollen beyond it by a
    // huge crowd is cut back to it.
    static constexpr std::size_t kPoolHighWater = 6000;

    // Scene-set; the code reads them and never assigns them.
    Prefab<Character> CharacterPref;            // the soldier template
    const Material* CharacterBlueMat = nullptr;  // materials are owned by the scene content
    const Material* CharacterRedMat = nullptr;
    const Material* CrownBlueMat = nullptr;
    const Material* CrownRedMat = nullptr;
    const Material* CrownYellowMat = nullptr;

    // Scene-set: every soldier's default look and regalia, held here once for all of them.
    SoldierShared SharedBySoldiers;

    // Given by the game controller; handed to the soldiers (through SharedBySoldiers) as they are
    // spawned and multiplied. Not owned.
    Camera* MainCamera = nullptr;

    // Raised by the battle; the game controller subscribes each.
    Event<> WinAction;
    Event<> FailAction;
    Event<> PauseTheExplosionAction;
    Event<> CheckPointFightStarted;
    // Raised for the presentation only (a hit spark, a puff), never read by play: a soldier fell
    // at this place, of this side, in a contact (false) or a blast (true).
    Event<Vec3, WhoEnum, bool> SoldierFellAction;

    // A won contact may still raise WinAction; set by Fight, cleared by WinAction's handler.
    bool OneWin = false;

    // Roster and spawning.
    void StartCharacterActivitor(int howManyCharacterActivate, WhoEnum who,
                                 const std::vector<GameObject*>& SpawnPos,
                                 Hexagon* hexagonOfLejyonerCharacters);
    void MultiplyCharactersDelay(int howManyCharactersWillBeActive, WhoEnum who);
    void MultiplyResultCharacterActivitation(int howManyCharactersWillBeActive, WhoEnum who);
    void ChangeCharacterStatus(WhoEnum whoAdd, Hexagon* hexagonOfLejyonerCharacters);
    void ResetAFewCharacters(WhoEnum whoCharacterReset, int howManyCharacterReset);
    void ChangeCurrentCharacters(int numbersOfEnemies, int numbersOfEnemiesAtCheckpoints);
    void ResetAllCharacters();
    void ChangeCharactersCount(WhoEnum WhatCharacterChangeCount, int ChangedCount);
    // One refresh of the head-count labels, then the next one 0.5 s later, for ever.
    void ShowCharactersCount();

    // Walking and battle.
    void SetCharacterDestination(const Vec3& targetHexagon, WhoEnum who);
    void CharacterStopControl(WhoEnum whoIs);
    void CharacterAnimController(WhoEnum whoIs, const std::string& animName, bool animBool);
    void Fight();
    void AssigningEnemiesToCharacter(Character* enemyUnassignedCharacter,
                                     WhoEnum enemyUnassignedCharacterWho);
    void FightCollisionDetected(Character* collidingThisCharacter, Character* collidingOtherCharacter);
    void BoomCollisionDetected(Character* collidingThisCharacter);

    // Properties.
    const SoldierList& CurrentBlueCharacters() const { return currentBlueCharacters; }
    const SoldierList& CurrentRedCharacters() const { return currentRedCharacters; }
    const SoldierList& CurrentCheckpointRedCharacters() const { return currentCheckpointRedCharacters; }
    const CharacterQueue& WaitingRedCharacters() const { return redCharacters; }
    const CharacterQueue& Pool() const { return queueCharacters; }
    const std::vector<Character*>& DequeuedCharacters() const { return dequeuedCharacters; }
    Character* CurrentBlueKingCharacter() const { return currentBlueKingCharacter; }
    Character* CurrentRedKingCharacter() const { return currentRedKingCharacter; }
    bool IsFight() const { return isFight; }
    bool DefendersRoused() const { return oneSetDestination; }
    bool BlueSentAtDefenders() const { return oneSetDestinationOfCurrentCheckpointCharacters; }
    std::int32_t RedCharacterIndex() const { return redCharacterIndex; }
    std::int32_t BlueCharacterIndex() const { return blueCharacterIndex; }
    const Vec3& TargetDestination() const { return targetDestination; }
    // Soldiers made from the template so far, and released again from a swollen pool.
    std::size_t MadeCharacters() const { return madeCharacters; }
    std::size_t ReleasedCharacters() const { return releasedCharacters; }

    // The roster's rules (platform/Invariant.h), checked in the debug build after every operation
    // that moves soldiers: the first rule broken, or "" while they all hold. Every soldier made is
    // in the pool or in play, never both; a pooled soldier is idle (no side, no target, no crown,
    // no listener, its object off); a soldier in a crowd list is in play, of that list's side, on
    // that side's layer, heard by this controller and in no other list.
    std::string RosterFault() const;
    // The rules for one soldier just given back to the pool: "" when it is idle.
    std::string PooledSoldierFault(const Character& c) const;
    // The rules for the soldiers waiting on a tile, as they are recruited: each is in play, of no
    // side, heard by nobody yet, and its object is the one the tile moves.
    std::string WaitingSoldiersFault(const Hexagon& tile) const;

    void Start() override;

private:
    // The names this controller listens to each soldier by.
    static constexpr const char* kFightHandler = "FightCollisionDetected";
    static constexpr const char* kBoomHandler = "BoomCollisionDetected";
    static constexpr const char* kNoTargetHandler = "AssigningEnemiesToCharacter";

    // Pool steps.
    Character* TakeFromPool();
    void GiveBackToPool(Character* c);
    void AttachHandlers(Character* c);
    void DetachHandlers(Character* c);
    void JoinSide(Character* c, WhoEnum who);
    void Kill(Character* c, SoldierList& from);
    void TellFallen(const Character* c, bool inBlast);
    // Releases the pooled soldiers beyond kPoolHighWater, the last returned first.
    void ReleasePoolSurplus();
    // Crowd list of a side; nullptr for none.
    SoldierList* CrowdOf(WhoEnum who);
    // The next enemy in turn for a soldier of that side; a protected king is passed over.
    void NextTarget(Character* c, WhoEnum who);

    // Stages of a contact.
    void ClearLastSoldierKing();
    bool RouseDefendersIfTouched(Character* other);
    void KillContactPair(Character* a, Character* b);
    void LoseStage();
    void WinStage();
    void SendBlueAtDefenders();
    // A battle with nobody left for blue to reach ends as a win while blue has soldiers.
    bool EndBattleWithoutEnemies();

    // Pool and crowds. Every soldier's object belongs to the engine; the lists only point at them.
    CharacterQueue queueCharacters;
    std::vector<Character*> dequeuedCharacters;
    SoldierList currentBlueCharacters{1};
    SoldierList currentRedCharacters{2};
    SoldierList currentCheckpointRedCharacters{3};
    CharacterQueue redCharacters;
    SoldierList emptyTargets{4};  // what the target references see before any battle
    SoldierList* currentTargetsOfBlueCharacters = &emptyTargets;
    SoldierList* currentTargetsOfRedCharacters = &emptyTargets;
    std::vector<Character*> removedCharacters;

    Character* currentBlueKingCharacter = nullptr;
    Character* currentRedKingCharacter = nullptr;

    // Battle state.
    bool isFight = false;
    bool oneSetDestination = false;
    bool oneSetDestinationOfCurrentCheckpointCharacters = false;
    std::int32_t redCharacterIndex = 0;
    std::int32_t blueCharacterIndex = 0;
    Vec3 targetDestination{};

    std::size_t madeCharacters = 0;
    std::size_t releasedCharacters = 0;
};

}  // namespace hexfront
