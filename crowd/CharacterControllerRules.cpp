// The crowd controller's roster rules, written out so the debug build can check them.
//
// Soldiers are never destroyed, only moved between the pool and the lists of play, by hand, in a
// dozen operations; a soldier left in two lists is killed twice, one left with a target or a
// listener in the pool acts in its next life on the old one's behalf. Each finder walks the lists
// once, so a check costs about as much as the operation it follows.
#include <algorithm>
#include <string>
#include <vector>

#include "board/Hexagon.h"
#include "crowd/Character.h"
#include "crowd/CharacterController.h"
#include "platform/GameObject.h"
#include "platform/NavMeshAgent.h"
#include "platform/PhysicsLayers.h"

namespace hexfront {

namespace {

std::string Named(const Character& c) { return "soldier " + std::to_string(c.gameObject().id()); }

}  // namespace

std::string CharacterController::PooledSoldierFault(const Character& c) const {
    if (!c.inPool_) return Named(c) + " was given back but is not marked as pooled";
    const char* broken = nullptr;
    if (c.dequeuedAt_ != -1)
        broken = "still holds a place among the soldiers in play";
    else if (c.listedIn_ != SoldierList::kUnlisted)
        broken = "is still marked as in a crowd list";
    else if (c.CharacterTarget())
        broken = "still has a target";
    else if (c.whoCharacter != WhoEnum::none)
        broken = "still has a side";
    else if (c.ThisIsKing || c.Crowned())
        broken = "still wears a crown";
    else if (c.IsFight || c.CanUpdateTarget)
        broken = "is still in a battle";
    else if (c.gameObject().activeSelf())
        broken = "is still active";
    else if (c.agent && c.agent->enabled)
        broken = "still walks";
    else if (c.FightCollisionDetection.HasSubscribers() || c.BoomCollisionDetection.HasSubscribers() ||
             c.TargetIsNull.HasSubscribers())
        broken = "is still listened to";
    return broken ? Named(c) + " in the pool " + broken : std::string();
}

std::string CharacterController::WaitingSoldiersFault(const Hexagon& tile) const {
    for (const Hexagon::WaitingSoldier& waiting : tile.Lejyoners()) {
        if (!waiting.soldier) return "a tile has an empty place among its waiting soldiers";
        const Character& c = *waiting.soldier;
        const char* broken = nullptr;
        if (c.inPool_)
            broken = "is in the pool";
        else if (c.whoCharacter != WhoEnum::none)
            broken = "already has a side";
        else if (c.listedIn_ != SoldierList::kUnlisted)
            broken = "is marked as in a crowd list";
        else if (c.FightCollisionDetection.HasSubscribers() || c.BoomCollisionDetection.HasSubscribers() ||
                 c.TargetIsNull.HasSubscribers())
            broken = "is already listened to";
        else if (waiting.object != &c.gameObject())
            broken = "is handed over with another object";
        if (broken) return Named(c) + " waiting on a tile " + broken;
    }
    return {};
}

std::string CharacterController::RosterFault() const {
    // The pool and the soldiers in play are two halves of every soldier made and not released.
    if (queueCharacters.size() + dequeuedCharacters.size() != madeCharacters - releasedCharacters)
        return std::to_string(madeCharacters) + " soldiers made and " + std::to_string(releasedCharacters) +
               " released, but " + std::to_string(queueCharacters.size()) + " in the pool and " +
               std::to_string(dequeuedCharacters.size()) + " in play";
    std::vector<const Character*> seen;
    seen.reserve(queueCharacters.size());
    for (std::size_t i = 0; i < queueCharacters.size(); ++i) {
        const Character& c = *queueCharacters[i];
        if (std::string fault = PooledSoldierFault(c); !fault.empty()) return fault;
        seen.push_back(&c);
    }
    std::sort(seen.begin(), seen.end());
    if (auto twice = std::adjacent_find(seen.begin(), seen.end()); twice != seen.end())
        return Named(**twice) + " is in the pool twice";
    for (std::size_t i = 0; i < dequeuedCharacters.size(); ++i) {
        const Character& c = *dequeuedCharacters[i];
        if (c.inPool_) return Named(c) + " is both in play and in the pool";
        if (c.dequeuedAt_ != static_cast<int>(i)) return Named(c) + " does not know its place among those in play";
    }

    // Each crowd list: in play, of its side, on its side's layer, heard by this controller, and in
    // no other list. (A soldier in play in no list waits on a lejyoner tile, of no side.)
    seen.clear();
    auto checkList = [&](const char* list, const Character& c, WhoEnum side) -> std::string {
        const int layer = side == WhoEnum::bluePlayer ? PhysicsLayers::kBlueSoldier : PhysicsLayers::kRedSoldier;
        const char* broken = nullptr;
        if (c.inPool_)
            broken = "is in the pool";
        else if (c.whoCharacter != side)
            broken = "is of another side";
        else if (c.gameObject().layer != layer)
            broken = "is on another side's layer";
        else if (c.FightCollisionDetection.Count(this, kFightHandler) != 1 ||
                 c.BoomCollisionDetection.Count(this, kBoomHandler) != 1 ||
                 c.TargetIsNull.Count(this, kNoTargetHandler) != 1)
            broken = "is not heard exactly once";
        if (broken) return Named(c) + " of " + list + " " + broken;
        seen.push_back(&c);
        return {};
    };
    auto checkAll = [&](const char* list, const SoldierList& soldiers, WhoEnum side) -> std::string {
        for (std::size_t i = 0; i < soldiers.size(); ++i) {
            const Character& c = *soldiers[i];
            if (!soldiers.Holds(&c) || c.listedAt_ != i)
                return Named(c) + " of " + list + " does not know its place there";
            if (std::string fault = checkList(list, c, side); !fault.empty()) return fault;
        }
        return {};
    };
    for (std::string fault : {checkAll("the blue crowd", currentBlueCharacters, WhoEnum::bluePlayer),
                              checkAll("the red crowd", currentRedCharacters, WhoEnum::redPlayer),
                              checkAll("the defenders", currentCheckpointRedCharacters, WhoEnum::redPlayer)})
        if (!fault.empty()) return fault;
    for (std::size_t i = 0; i < redCharacters.size(); ++i) {
        const Character& c = *redCharacters[i];
        if (c.listedIn_ != SoldierList::kUnlisted)
            return Named(c) + " of the waiting red soldiers is marked as in a crowd list";
        if (std::string fault = checkList("the waiting red soldiers", c, WhoEnum::redPlayer); !fault.empty())
            return fault;
    }
    std::sort(seen.begin(), seen.end());
    if (auto twice = std::adjacent_find(seen.begin(), seen.end()); twice != seen.end())
        return Named(**twice) + " is in two crowd lists";
    return {};
}

}  // namespace hexfront
