/*
 * Moves soldiers between a pool, the two crowds and the battle. Soldiers taken from the pool join
 * the blue crowd, wait in the red queue or stand on a lejyoner tile, and go back when they are
 * killed, subtracted or reset. Red soldiers must be queued before ChangeCurrentCharacters fills
 * the red lists, and those lists must be filled before Fight chooses who chases whom. During a
 * battle the soldiers' own events drive the rest: contacts kill pairs, lost targets are replaced,
 * and the crowds are counted to see whether the stage ends.
 */
#include "crowd/CharacterController.h"

#include <algorithm>
#include <string>

#include "board/Hexagon.h"
#include "crowd/Character.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Invariant.h"
#include "platform/MeshRenderer.h"
#include "platform/NavMeshAgent.h"
#include "platform/Physics.h"
#include "platform/PhysicsLayers.h"
#include "platform/ScratchVector.h"
#include "platform/TextLabel.h"

namespace hexfront {

namespace {

Vec3 PositionOf(const Character* c) { return c->gameObject().WorldPosition(); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Pool steps

Character* CharacterController::TakeFromPool() {
    if (queueCharacters.empty()) {
        // Soldiers meet each other and the tiles through the engine's contact system.
        engine().System<Physics>();
        Character* made = CharacterPref.Instantiate(engine(), &gameObject());
        if (!made) return nullptr;  // no template in the scene
        ++madeCharacters;
        made->shared_ = &SharedBySoldiers;
        // A new soldier passes through the queue like a returned one, so the lines below do the
        // bookkeeping for both cases.
        made->inPool_ = true;
        queueCharacters.Enqueue(made);
    }
    Character* c = queueCharacters.Dequeue();
    c->inPool_ = false;
    // Noted before the push, so it equals the index the soldier is about to get: with 7 in play,
    // it takes place 7. GiveBackToPool uses it to remove without a search.
    c->dequeuedAt_ = static_cast<int>(dequeuedCharacters.size());
    dequeuedCharacters.push_back(c);
    return c;
}

void CharacterController::GiveBackToPool(Character* c) {
    if (c->inPool_) return;
    c->inPool_ = true;
    queueCharacters.Enqueue(c);
    // Order in play does not matter, so the last one fills the gap.
    int at = c->dequeuedAt_;
    if (at >= 0 && at < static_cast<int>(dequeuedCharacters.size()) &&
        dequeuedCharacters[static_cast<std::size_t>(at)] == c) {
        Character* last = dequeuedCharacters.back();
        dequeuedCharacters[static_cast<std::size_t>(at)] = last;
        last->dequeuedAt_ = at;
        dequeuedCharacters.pop_back();
    }
    // Must follow the swap: when the soldier is itself the last entry, the swap has just written
    // its old place back into it. Otherwise, with four in play, returning place 1 moves the
    // soldier of place 3 there.
    c->dequeuedAt_ = -1;
}

void CharacterController::AttachHandlers(Character* c) {
    c->FightCollisionDetection.Add(this, kFightHandler, [this](Character* a, Character* b) {
        FightCollisionDetected(a, b);
    });
    c->BoomCollisionDetection.Add(this, kBoomHandler,
                                  [this](Character* a) { BoomCollisionDetected(a); });
    c->TargetIsNull.Add(this, kNoTargetHandler,
                        [this](Character* a, WhoEnum who) { AssigningEnemiesToCharacter(a, who); });
}

void CharacterController::DetachHandlers(Character* c) {
    c->FightCollisionDetection.Remove(this, kFightHandler);
    c->BoomCollisionDetection.Remove(this, kBoomHandler);
    c->TargetIsNull.Remove(this, kNoTargetHandler);
}

void CharacterController::JoinSide(Character* c, WhoEnum who) {
    const bool blue = who == WhoEnum::bluePlayer;
    if (c->meshRenderer) c->meshRenderer->SetMaterial(blue ? CharacterBlueMat : CharacterRedMat);
    c->gameObject().layer = blue ? PhysicsLayers::kBlueSoldier : PhysicsLayers::kRedSoldier;
    c->whoCharacter = who;
}

void CharacterController::TellFallen(const Character* c, bool inBlast) {
    if (SoldierFellAction.HasSubscribers())
        SoldierFellAction.Raise(c->gameObject().WorldPosition(), c->whoCharacter, inBlast);
}

// The soldier must be in the list given. The fall is reported first, because ResetCharacter sets
// the side to none, and the soldier is queued last, since the next taker expects one that is
// detached, reset and in no crowd.
void CharacterController::Kill(Character* c, SoldierList& from) {
    TellFallen(c, false);
    DetachHandlers(c);
    c->ResetCharacter();
    from.Remove(c);
    GiveBackToPool(c);
    HEXFRONT_INVARIANT(PooledSoldierFault(*c));
}

// Red checkpoint defenders have a list of their own and are not reached this way, so walking,
// stopping, multiplying and subtracting for red leave them alone. Callers treat null as nothing to
// do.
SoldierList* CharacterController::CrowdOf(WhoEnum who) {
    if (who == WhoEnum::bluePlayer) return &currentBlueCharacters;
    if (who == WhoEnum::redPlayer) return &currentRedCharacters;
    return nullptr;
}

// Hands out enemies in turn, so a crowd spreads over the other side. Each index is named after the
// side it points into: blue soldiers advance redCharacterIndex. Only the target is set; walking
// starts with a re-aim or the caller's SetDestination.
void CharacterController::NextTarget(Character* c, WhoEnum who) {
    const bool blue = who == WhoEnum::bluePlayer;
    const SoldierList& targets = blue ? *currentTargetsOfBlueCharacters : *currentTargetsOfRedCharacters;
    std::int32_t& index = blue ? redCharacterIndex : blueCharacterIndex;
    // Nobody to chase: the soldier keeps asking at its re-aims until someone is there.
    if (targets.empty()) {
        c->SetCharacterTarget(nullptr);
        return;
    }
    const auto count = static_cast<std::int32_t>(targets.size());
    // The index may be one past the end or left from a longer list. With three targets, an index
    // of 3 becomes 0; if place 0 holds the protected king, place 1 is taken and 2 is stored for
    // the next soldier.
    if (index < 0 || index >= count) index = 0;
    // A king is passed over while it is protected: nobody can hurt it before its side's others
    // are gone, and soldiers sent at it pressed the two kings together between the last two
    // ordinary soldiers, who then could never reach each other and the battle stood for good.
    if (targets[static_cast<std::size_t>(index)]->ThisIsKing && count > 1) index = (index + 1) % count;
    c->SetCharacterTarget(targets[static_cast<std::size_t>(index)]);
    ++index;
}

// ---------------------------------------------------------------------------------------------
// Roster

void CharacterController::Start() {
    ShowCharactersCount();
}

// The side decides where the soldiers are kept. Blue joins its crowd at once with its agent
// switched on. Red waits in a queue until ChangeCurrentCharacters calls it up. With none, the
// soldiers are stored on the given tile and get no handlers until ChangeCharacterStatus moves them
// to a side.
void CharacterController::StartCharacterActivitor(int howManyCharacterActivate, WhoEnum who,
                                                  const std::vector<GameObject*>& SpawnPos,
                                                  Hexagon* hexagonOfLejyonerCharacters) {
    // Soldier i stands on spawn point i; the level validator keeps the counts within the points.
    const int count = std::min(howManyCharacterActivate, static_cast<int>(SpawnPos.size()));
    const bool toTile = who == WhoEnum::none;
    for (int i = 0; i < count; ++i) {
        GameObject* point = SpawnPos[static_cast<std::size_t>(i)];
        if (!point || (toTile && !hexagonOfLejyonerCharacters)) continue;
        Vec3 p = point->WorldPosition();
        point->SetWorldPosition({p.x, kSpawnHeight, p.z});
        Character* c = TakeFromPool();
        if (!c) return;
        GameObject& o = c->gameObject();
        if (who == WhoEnum::bluePlayer) {
            currentBlueCharacters.push_back(c);
            JoinSide(c, who);
            o.SetWorldPosition(point->WorldPosition());
            if (c->agent) c->agent->SetOn(true);
        } else if (who == WhoEnum::redPlayer) {
            o.SetWorldRotation(Quat::FromYawDegrees(180.0f));
            redCharacters.Enqueue(c);
            JoinSide(c, who);
        } else {
            hexagonOfLejyonerCharacters->AddLejyoner(c, o);
            o.SetWorldRotation(Quat::FromYawDegrees(180.0f));
        }
        if (!toTile) AttachHandlers(c);
        if (who != WhoEnum::bluePlayer) o.SetWorldPosition(point->WorldPosition());
        o.SetActive(true);
        c->whoCharacter = who;
        SharedBySoldiers.MainCamera = MainCamera;
    }
    oneSetDestination = false;
    oneSetDestinationOfCurrentCheckpointCharacters = false;
    HEXFRONT_INVARIANT(RosterFault());
}

// Only the factor and the side are fixed now. The crowd is looked up when the delay ends, so
// soldiers lost or gained in between change the result.
void CharacterController::MultiplyCharactersDelay(int howManyCharactersWillBeActive, WhoEnum who) {
    // Runs on the controller, so the game controller's stop of its own routines leaves it be.
    engine().scheduler().StartRoutine(this, kMultiplySeconds, [this, howManyCharactersWillBeActive, who] {
        MultiplyResultCharacterActivitation(howManyCharactersWillBeActive, who);
    });
}

void CharacterController::MultiplyResultCharacterActivitation(int howManyCharactersWillBeActive,
                                                             WhoEnum who) {
    SoldierList* crowd = CrowdOf(who);
    if (!crowd || crowd->empty() || howManyCharactersWillBeActive < 2) return;
    const std::size_t n = crowd->size();
    // The factor gives the final size, so 4 soldiers with factor 3 need 8 copies. Factors below 2
    // have returned above, so the number subtracted from never gives zero or less.
    const std::size_t copies = n * static_cast<std::size_t>(howManyCharactersWillBeActive - 1);
    crowd->reserve(n + copies);
    for (std::size_t j = 0; j < copies; ++j) {
        Character* c = TakeFromPool();
        if (!c) return;
        crowd->push_back(c);
        // Read by place after the push: once j reaches n, the original is itself a copy made
        // earlier in this loop. Place j exists each time, since the crowd already holds n + j + 1
        // soldiers.
        Character* original = (*crowd)[j];
        GameObject& o = c->gameObject();
        o.SetWorldPosition(PositionOf(original));
        o.SetWorldRotation(original->gameObject().WorldRotation());
        // Active before the ground is asked about: an inactive agent is never on the ground.
        o.SetActive(true);
        if (c->agent) c->agent->SetOn(true);
        if (isFight) {
            // In battle a copy shares its original's target instead of taking a turn in
            // NextTarget; its zeroed frame counters let it re-aim at its first Update.
            c->SetCharacterTarget(original->CharacterTarget());
            c->CanUpdateTarget = true;
            c->IsFight = true;
            if (who == WhoEnum::bluePlayer) {
                if (c->agent && c->agent->isOnNavMesh()) c->AgentCanWalkable();
            } else {
                if (Character* target = c->CharacterTarget()) c->SetDestination(PositionOf(target));
                c->AgentCanWalkable();
            }
        } else if (c->agent && c->agent->isOnNavMesh()) {
            // The copy walks along with its original, or stands with it.
            if (original->agent) {
                c->SetDestination(original->agent->destination());
                c->agent->isStopped = original->agent->isStopped;
            }
        }
        JoinSide(c, who);
        SharedBySoldiers.MainCamera = MainCamera;
        AttachHandlers(c);
    }
    CharacterAnimController(who, "Run", true);
    HEXFRONT_INVARIANT(RosterFault());
}

// Moves the soldiers waiting on a tile into the crowd of the side given. They had no handlers
// while waiting, so they begin to report only here. The tile forgets them at the end, or they
// would be held twice.
void CharacterController::ChangeCharacterStatus(WhoEnum whoAdd, Hexagon* hexagonOfLejyonerCharacters) {
    SoldierList* crowd = CrowdOf(whoAdd);
    if (!crowd || !hexagonOfLejyonerCharacters) return;
    HEXFRONT_INVARIANT(WaitingSoldiersFault(*hexagonOfLejyonerCharacters));
    for (const Hexagon::WaitingSoldier& waiting : hexagonOfLejyonerCharacters->Lejyoners()) {
        Character* c = waiting.soldier;
        crowd->push_back(c);
        if (isFight) {
            NextTarget(c, whoAdd);
            c->IsFight = true;
            c->CanUpdateTarget = true;
            c->AgentCanWalkable();
            c->AnimControl("Run", true);
        }
        if (whoAdd == WhoEnum::bluePlayer) c->gameObject().SetWorldRotation(Quat::Identity());
        JoinSide(c, whoAdd);
        if (c->agent) c->agent->SetOn(true);
        AttachHandlers(c);
    }
    hexagonOfLejyonerCharacters->ClearLejyoners();
    HEXFRONT_INVARIANT(RosterFault());
}

// Visits the first howManyCharacterReset places and passes over the king, which still uses up its
// place: with five soldiers, the king in front and 3 asked for, places 0 to 2 are visited, two
// soldiers go and three stay. Zero or less removes nobody.
void CharacterController::ResetAFewCharacters(WhoEnum whoCharacterReset, int howManyCharacterReset) {
    SoldierList* crowd = CrowdOf(whoCharacterReset);
    if (!crowd) return;
    removedCharacters.clear();
    Character* king = whoCharacterReset == WhoEnum::bluePlayer ? currentBlueKingCharacter : currentRedKingCharacter;
    // Before the first crown the front soldier is the king to be: a subtraction never empties a
    // crowd.
    bool crowned = false;
    for (Character* c : *crowd)
        if (c->ThisIsKing || c == king) crowned = true;
    auto isKing = [&](const Character* c) {
        return c->ThisIsKing || c == king || (!crowned && c == crowd->front());
    };
    const std::size_t n = howManyCharacterReset > 0 ? static_cast<std::size_t>(howManyCharacterReset) : 0;
    const std::size_t upTo = crowd->size() < n ? crowd->size() : n;
    for (std::size_t i = 0; i < upTo; ++i) {
        Character* c = (*crowd)[i];
        if (isKing(c)) continue;
        c->ResetCharacter();
        DetachHandlers(c);
        GiveBackToPool(c);
        // The crowd must stay unchanged during this loop, because the places and the front soldier
        // that isKing compares with both depend on it.
        removedCharacters.push_back(c);
    }
    // Taken out only now: the places above are those before the subtraction.
    const bool hadSoldiers = !crowd->empty();
    for (Character* c : removedCharacters) crowd->Remove(c);
    HEXFRONT_INVARIANT(hadSoldiers && crowd->empty() ? std::string("a subtraction emptied a crowd") : RosterFault());
}

// Sends the old red soldiers to the pool, then splits the waiting queue in order: with 6 enemies
// and 4 defenders, the first six form the crowd and the next four the defenders. Soldiers must
// therefore be queued stage by stage, ordinary ones first. Defenders get their agents only when
// roused.
void CharacterController::ChangeCurrentCharacters(int numbersOfEnemies, int numbersOfEnemiesAtCheckpoints) {
    for (auto* list : {&currentRedCharacters, &currentCheckpointRedCharacters}) {
        for (Character* c : *list) {
            DetachHandlers(c);
            c->ResetCharacter();
            GiveBackToPool(c);
        }
        list->clear();
    }
    for (int i = 0; i < numbersOfEnemies && !redCharacters.empty(); ++i) {
        Character* c = redCharacters.Dequeue();
        if (c->agent) c->agent->SetOn(true);
        currentRedCharacters.push_back(c);
    }
    for (int i = 0; i < numbersOfEnemiesAtCheckpoints && !redCharacters.empty(); ++i)
        currentCheckpointRedCharacters.push_back(redCharacters.Dequeue());
    HEXFRONT_INVARIANT(RosterFault());
}

void CharacterController::ResetAllCharacters() {
    currentBlueKingCharacter = nullptr;
    currentRedKingCharacter = nullptr;
    // GiveBackToPool would take entries out of dequeuedCharacters while the loop below walks
    // through it, so the return is done by hand. The inPool_ check lets a soldier be met in
    // several lists and still be queued once.
    auto toPool = [this](Character* c) {
        c->ResetCharacter();
        DetachHandlers(c);
        if (!c->inPool_) {
            c->inPool_ = true;
            queueCharacters.Enqueue(c);
        }
        c->dequeuedAt_ = -1;
    };
    for (Character* c : dequeuedCharacters) toPool(c);
    for (auto* list : {&currentBlueCharacters, &currentRedCharacters, &currentCheckpointRedCharacters})
        for (Character* c : *list) toPool(c);
    for (std::size_t i = 0; i < redCharacters.size(); ++i) toPool(redCharacters[i]);
    for (std::size_t i = 0; i < queueCharacters.size(); ++i) {
        queueCharacters[i]->ResetCharacter();
        DetachHandlers(queueCharacters[i]);
    }
    dequeuedCharacters.clear();
    currentBlueCharacters.clear();
    currentRedCharacters.clear();
    currentCheckpointRedCharacters.clear();
    redCharacters.Clear();
    ReleasePoolSurplus();
    HEXFRONT_INVARIANT(RosterFault());
}

void CharacterController::ReleasePoolSurplus() {
    // The front of the pool is what the next level takes first, so a level that needs no more
    // than the high-water mark gets the very soldiers it would have got anyway.
    if (queueCharacters.size() <= kPoolHighWater) return;
    removedCharacters.clear();  // may name soldiers of an earlier operation
    while (queueCharacters.size() > kPoolHighWater) {
        engine().Release(&queueCharacters.PopBack()->gameObject());
        ++releasedCharacters;
    }
    queueCharacters.ShrinkToFit();
    redCharacters.ShrinkToFit();
    ShrinkAll(dequeuedCharacters, removedCharacters);
    for (SoldierList* list : {&currentBlueCharacters, &currentRedCharacters, &currentCheckpointRedCharacters})
        list->ShrinkToFit();
}

// Keeps a side's king crowned and writes the count on its label. The test of the old king looks at
// the crown and not at ThisIsKing, because the last soldier of a side loses that flag but keeps
// the crown; testing the flag would crown it again and make it protected once more.
void CharacterController::ChangeCharactersCount(WhoEnum WhatCharacterChangeCount, int ChangedCount) {
    SoldierList* crowd = CrowdOf(WhatCharacterChangeCount);
    if (!crowd || crowd->empty()) return;
    const bool blue = WhatCharacterChangeCount == WhoEnum::bluePlayer;
    Character*& king = blue ? currentBlueKingCharacter : currentRedKingCharacter;
    // A king that went back to the pool may be in play again on the other side, or uncrowned:
    // it counts as the king only while it still wears its crown for this side.
    bool stillKing = king && king->gameObject().activeSelf() && king->whoCharacter == WhatCharacterChangeCount &&
                     (!king->Crown() || king->Crown()->activeSelf());
    if (!stillKing) {
        king = crowd->front();
        if (!king->ThisIsKing) {
            king->ThisIsKing = true;
            king->WearRegalia();
            if (GameObject* crown = king->Crown()) crown->SetActive(true);
            if (MeshRenderer* crown = king->CrownMeshRenderer())
                crown->SetMaterials({CrownYellowMat, blue ? CrownBlueMat : CrownRedMat});
            GameObject* canvas = king->CurrentCharactersOfNumberShowCanvas();
            if (canvas && !canvas->activeSelf()) canvas->SetActive(true);
        }
    }
    if (TextLabel* label = king->CurrentCharactersOfNumberShowText()) {
        std::string& text = label->text;
        char digits[16];
        int len = 0;
        unsigned value = ChangedCount < 0 ? 0u : static_cast<unsigned>(ChangedCount);
        // Digits come out lowest first, so 120 is stored as 0, 2, 1 and written back in reverse.
        // The body runs at least once, which gives zero its one digit.
        do {
            digits[len++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value > 0 && len < 15);
        // Written in place, so the twice-a-second refresh does no heap work.
        text.clear();
        if (ChangedCount < 0) text.push_back('-');
        while (len > 0) text.push_back(digits[--len]);
    }
}

void CharacterController::ShowCharactersCount() {
    if (!currentBlueCharacters.empty())
        ChangeCharactersCount(WhoEnum::bluePlayer, static_cast<int>(currentBlueCharacters.size()));
    if (!currentRedCharacters.empty())
        ChangeCharactersCount(WhoEnum::redPlayer, static_cast<int>(currentRedCharacters.size()));
    engine().scheduler().StartRoutine(this, kCountRefreshSeconds, [this] { ShowCharactersCount(); });
}

// ---------------------------------------------------------------------------------------------
// Walking

void CharacterController::SetCharacterDestination(const Vec3& targetHexagon, WhoEnum who) {
    targetDestination = {targetHexagon.x, 0.0f, targetHexagon.z};
    SoldierList* crowd = CrowdOf(who);
    if (!crowd) return;
    for (Character* c : *crowd) c->AnimControl("Run", true);
    for (Character* c : *crowd) {
        c->AgentCanWalkable();
        c->SetDestination(targetDestination);
    }
}

void CharacterController::CharacterStopControl(WhoEnum whoIs) {
    SoldierList* crowd = CrowdOf(whoIs);
    if (!crowd) return;
    for (Character* c : *crowd) c->AgentStop();
    CharacterAnimController(whoIs, "Run", false);
}

void CharacterController::CharacterAnimController(WhoEnum whoIs, const std::string& animName, bool animBool) {
    SoldierList* crowd = CrowdOf(whoIs);
    if (!crowd) return;
    for (Character* c : *crowd) c->AnimControl(animName, animBool);
}

// ---------------------------------------------------------------------------------------------
// Battle

void CharacterController::Fight() {
    // Both flags are set before the early end check, which reads them. Blue chases ordinary red
    // soldiers while there are any, and otherwise the defenders, who are not engaged here but
    // stand until one is touched.
    isFight = true;
    OneWin = true;
    currentTargetsOfRedCharacters = &currentBlueCharacters;
    currentTargetsOfBlueCharacters =
        currentRedCharacters.empty() ? &currentCheckpointRedCharacters : &currentRedCharacters;
    if (EndBattleWithoutEnemies()) return;
    auto engage = [this](Character* c, WhoEnum side) {
        NextTarget(c, side);
        c->IsFight = true;
        c->CanUpdateTarget = true;
        c->AgentCanWalkable();
        c->AnimControl("Run", true);
    };
    for (Character* c : currentRedCharacters) engage(c, WhoEnum::redPlayer);
    for (Character* c : currentBlueCharacters) engage(c, WhoEnum::bluePlayer);
    HEXFRONT_INVARIANT(RosterFault());
}

// Returns true when the battle is over. Blue is checked first, so with both sides empty the stage
// is lost, not won. If the win was already reported, only isFight is cleared.
bool CharacterController::EndBattleWithoutEnemies() {
    if (!isFight) return false;
    if (currentBlueCharacters.empty()) {
        LoseStage();
        return true;
    }
    if (currentRedCharacters.empty() && currentCheckpointRedCharacters.empty()) {
        if (OneWin)
            WinStage();
        else
            isFight = false;
        return true;
    }
    return false;
}

// Reports that arrive after the battle or from an inactive soldier are ignored. The soldier sets
// off for its new target at its next re-aim, not at once.
void CharacterController::AssigningEnemiesToCharacter(Character* enemyUnassignedCharacter,
                                                      WhoEnum enemyUnassignedCharacterWho) {
    if (!isFight || !enemyUnassignedCharacter || !enemyUnassignedCharacter->gameObject().activeSelf())
        return;
    const bool blue = enemyUnassignedCharacterWho == WhoEnum::bluePlayer;
    const SoldierList& targets = blue ? *currentTargetsOfBlueCharacters : *currentTargetsOfRedCharacters;
    if (!targets.empty()) NextTarget(enemyUnassignedCharacter, blue ? WhoEnum::bluePlayer : WhoEnum::redPlayer);
}

// The last soldier of a crowd must be mortal, or the battle could not finish. Its crown stays on,
// and OnTriggerStay relies on that to report contacts begun under protection.
void CharacterController::ClearLastSoldierKing() {
    if (currentBlueCharacters.size() == 1) currentBlueCharacters.front()->ThisIsKing = false;
    if (currentRedCharacters.size() == 1) currentRedCharacters.front()->ThisIsKing = false;
}

// The first touch of one defender wakes them all, and the flag stops a repeat. This must run
// before KillContactPair, which takes the touched soldier out of the list asked here. A defender
// may be given the blue soldier about to die; its next re-aim then asks for another.
bool CharacterController::RouseDefendersIfTouched(Character* other) {
    if (oneSetDestination || !currentCheckpointRedCharacters.Holds(other)) return false;
    for (Character* d : currentCheckpointRedCharacters) {
        if (d->agent) d->agent->SetOn(true);
        d->CanUpdateTarget = true;
        d->AgentCanWalkable();
        d->AnimControl("Run", true);
        NextTarget(d, WhoEnum::redPlayer);
        if (Character* target = d->CharacterTarget()) d->SetDestination(PositionOf(target));
    }
    oneSetDestination = true;
    CheckPointFightStarted.Raise();
    return true;
}

void CharacterController::KillContactPair(Character* a, Character* b) {
    // A soldier already killed by an earlier report of this step is in no list and dies no more.
    if (currentBlueCharacters.Holds(a)) Kill(a, currentBlueCharacters);
    if (currentBlueCharacters.Holds(b)) Kill(b, currentBlueCharacters);
    if (currentRedCharacters.Holds(a)) Kill(a, currentRedCharacters);
    if (currentRedCharacters.Holds(b)) Kill(b, currentRedCharacters);
    // Only the second soldier is tested, because defenders do not report fights themselves: the
    // code here leaves their IsFight unset, and without it OnTriggerEnter returns. The blue
    // soldier reports, naming the defender second.
    if (currentCheckpointRedCharacters.Holds(b)) Kill(b, currentCheckpointRedCharacters);
}

void CharacterController::LoseStage() {
    isFight = false;
    FailAction.Raise();
    CharacterStopControl(WhoEnum::redPlayer);
    CharacterAnimController(WhoEnum::redPlayer, "Win", true);
}

void CharacterController::WinStage() {
    // The handler runs to its end (and clears OneWin) before the flags below are cleared.
    WinAction.Raise();
    oneSetDestination = false;
    isFight = false;
    oneSetDestinationOfCurrentCheckpointCharacters = false;
    // The survivors stay in their crowd without a reset, so with these flags left on they would
    // keep re-aiming and reporting contacts after the battle.
    for (Character* c : currentBlueCharacters) {
        c->IsFight = false;
        c->CanUpdateTarget = false;
    }
}

// Turns blue from the beaten red crowd to the defenders. The index restarts at 0 because it now
// runs over another list. The changed speed stays on the agent until something sets it again, as
// ResetCharacter does.
void CharacterController::SendBlueAtDefenders() {
    redCharacterIndex = 0;
    currentTargetsOfBlueCharacters = &currentCheckpointRedCharacters;
    currentTargetsOfRedCharacters = &currentBlueCharacters;
    for (Character* c : currentBlueCharacters) {
        if (c->agent) c->agent->speed = kDefenderChaseSpeed;
        NextTarget(c, WhoEnum::bluePlayer);
        if (Character* target = c->CharacterTarget()) c->SetDestination(PositionOf(target));
    }
    oneSetDestinationOfCurrentCheckpointCharacters = true;
}

// The order matters: a last soldier's protection ends first, so two last kings can kill each
// other; a king still protected stops the rest; defenders are roused before the pair dies; and the
// crowds are counted only after the deaths.
void CharacterController::FightCollisionDetected(Character* collidingThisCharacter,
                                                 Character* collidingOtherCharacter) {
    Character* a = collidingThisCharacter;
    Character* b = collidingOtherCharacter;
    if (!a || !b) return;
    ClearLastSoldierKing();
    if (a->ThisIsKing || b->ThisIsKing) {
        // A soldier pressed against a protected king would wait on it for good: it looks for the
        // next enemy instead.
        if (a->CharacterTarget() == b && a->whoCharacter != WhoEnum::none)
            AssigningEnemiesToCharacter(a, a->whoCharacter);
        return;
    }
    RouseDefendersIfTouched(b);
    KillContactPair(a, b);
    // The deaths may have left a single soldier. Ending its protection now, not at the next
    // contact, also lets a blast take it, since BoomCollisionDetected spares a king.
    if (currentBlueCharacters.size() == 1) currentBlueCharacters.front()->ThisIsKing = false;
    if (currentBlueCharacters.empty())
        LoseStage();
    else if (currentCheckpointRedCharacters.empty() && OneWin)
        WinStage();
    if (currentRedCharacters.size() == 1) currentRedCharacters.front()->ThisIsKing = false;
    if (currentRedCharacters.empty() && isFight && !oneSetDestinationOfCurrentCheckpointCharacters &&
        !currentCheckpointRedCharacters.empty())
        SendBlueAtDefenders();
}

// Takes one soldier for a blast; a protected king is spared. The event does not say which crowd
// holds the soldier, so each list is asked. It must be off its list before the checks below, or a
// crowd that has just died out would not look empty.
void CharacterController::BoomCollisionDetected(Character* collidingThisCharacter) {
    Character* c = collidingThisCharacter;
    if (!c || c->ThisIsKing) return;
    TellFallen(c, true);
    DetachHandlers(c);
    c->ResetCharacter();
    for (SoldierList* list : {&currentRedCharacters, &currentBlueCharacters, &currentCheckpointRedCharacters})
        if (list->Holds(c)) list->Remove(c);
    GiveBackToPool(c);
    HEXFRONT_INVARIANT(PooledSoldierFault(*c));
    if (currentBlueCharacters.empty()) {
        LoseStage();
    } else if (isFight && currentRedCharacters.empty()) {
        // A blast that takes the last red soldier in a battle would leave blue with nobody to
        // touch: the battle goes on against the defenders, or ends in blue's favour.
        if (currentCheckpointRedCharacters.empty())
            EndBattleWithoutEnemies();
        else if (!oneSetDestinationOfCurrentCheckpointCharacters)
            SendBlueAtDefenders();
    }
    // Raised once for each soldier taken, after any win or loss has been handled.
    PauseTheExplosionAction.Raise();
}

}  // namespace hexfront
