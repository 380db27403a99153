// Character: one soldier of a crowd.
//
// It walks on the ground through its navigation agent, chases the enemy soldier it is given while
// a battle is on (re-aiming every 10 to 19 frames, so a crowd does not re-plan in one frame),
// wears a crown and a head-count label when it is its side's king, and reports contacts: an enemy
// touched during a battle, or an armed tile stood on. It decides nothing itself; the crowd
// controller owns every soldier, listens to its three events and returns it to the pool through
// ResetCharacter, which must restore every field for the soldier's next life.
#pragma once

#include <cstdint>
#include <string>

#include "common/WhoEnum.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Prefab.h"
#include "platform/Vec3.h"

namespace hexfront {

class Animator;
class BoxCollider;
class Camera;
class GameObject;
class Hexagon;
class MeshRenderer;
class NavMeshAgent;
class TextLabel;
struct Material;

// What a crowned soldier wears: a hidden crown child (with a MeshRenderer) and a hidden
// head-count label child (with a TextLabel), each made by its template under the soldier.
struct Regalia {
    Prefab<GameObject> crown;
    Prefab<GameObject> canvas;
};

// What every soldier of a crowd shares: held once by the crowd controller, which every soldier it
// makes points at.
struct SoldierShared {
    const Material* DefaultMaterial = nullptr;  // owned by the scene's materials
    const Regalia* regalia = nullptr;           // owned by the scene
    Camera* MainCamera = nullptr;               // the game camera; not owned
};

// The crown and head-count label a crowned soldier wears, made from the regalia the first time
// it is crowned and kept, hidden, from then on. Only a side's king ever needs them.
struct WornRegalia {
    const SoldierShared* shared = nullptr;                      // what the wearer's crowd shares
    GameObject* Crown = nullptr;                                // child object; owned by the engine
    MeshRenderer* CrownMeshRenderer = nullptr;                  // on the Crown child
    GameObject* CurrentCharactersOfNumberShowCanvas = nullptr;  // child object; owned by the engine
    TextLabel* CurrentCharactersOfNumberShowText = nullptr;     // on the canvas object
};

class Character : public Component {
public:
    static constexpr float kWalkSpeed = 3.0f;
    static constexpr int kMinRetargetFrames = 10;
    static constexpr int kMaxRetargetFrames = 19;

    // Scene-set on the soldier template; the code reads them and never assigns them.
    Animator* anim = nullptr;                // on this soldier's object
    MeshRenderer* meshRenderer = nullptr;    // the body, on this soldier's object
    NavMeshAgent* agent = nullptr;           // on this soldier's object

    // State set by the code.
    bool CanUpdateTarget = false;
    bool IsFight = false;
    bool ThisIsKing = false;

private:
    friend class CharacterController;
    friend class SoldierList;

    // The crowd controller's bookkeeping, kept through resets (with the flags above, so they share
    // one word): which of its crowd lists holds the soldier (SoldierList's mark) and membership of
    // the pool.
    std::uint8_t listedIn_ : 3 = 0;
    bool inPool_ : 1 = false;
    bool oneRunBoom : 1 = false;
    bool wears_ : 1 = false;  // has its own regalia (worn_ below, not shared_)

public:
    int TargetPosUpdateFrameCounter = 0;
    int TargetPosUpdateDelay = 0;
    WhoEnum whoCharacter = WhoEnum::none;

    Event<Character*, Character*> FightCollisionDetection;  // (this soldier, enemy touched)
    Event<Character*> BoomCollisionDetection;               // (this soldier)
    Event<Character*, WhoEnum> TargetIsNull;                // (this soldier, its side)

    ~Character() override;

    // What the crowd shares: the default look, the regalia and the game camera.
    const SoldierShared* Shared() const { return wears_ ? worn_->shared : shared_; }
    const Material* DefaultMaterial() const { return Shared() ? Shared()->DefaultMaterial : nullptr; }
    Camera* MainCamera() const { return Shared() ? Shared()->MainCamera : nullptr; }
    // The camera the label canvas is seen through.
    Camera* CanvasCamera() const { return MainCamera(); }

    // The crown and the label children; nullptr until the soldier is first crowned.
    GameObject* Crown() const { return wears_ ? worn_->Crown : nullptr; }
    MeshRenderer* CrownMeshRenderer() const { return wears_ ? worn_->CrownMeshRenderer : nullptr; }
    GameObject* CurrentCharactersOfNumberShowCanvas() const {
        return wears_ ? worn_->CurrentCharactersOfNumberShowCanvas : nullptr;
    }
    TextLabel* CurrentCharactersOfNumberShowText() const {
        return wears_ ? worn_->CurrentCharactersOfNumberShowText : nullptr;
    }

    Character* CharacterTarget() const { return characterTarget; }
    void SetCharacterTarget(Character* target) { characterTarget = target; }
    bool OneRunBoom() const { return oneRunBoom; }
    // Wears its side's crown: the king, or the last king whose protection has ended.
    bool Crowned() const;

    // Makes the crown and the label children, hidden, unless the soldier has them already.
    void WearRegalia();

    void SetDestination(const Vec3& targetPos);
    void AgentStop();
    void AgentCanWalkable();
    void AnimControl(const std::string& animName, bool animBool);
    void ResetCharacter();

    void Update() override;
    void OnTriggerEnter(BoxCollider& other) override;
    void OnTriggerStay(BoxCollider& other) override;

private:
    // Stages of a frame.
    bool PassFrameGate();
    void TurnLabelToCamera();
    void ReAim();
    // The soldier or tile behind a collider touched, as its collider keeps it.
    static Character* SoldierOf(const BoxCollider& other);
    static Hexagon* TileOf(const BoxCollider& other);

    // Until its first crowning the soldier points at what its crowd shares (the crowd
    // controller's, given when the soldier is made); from then on at its own regalia, which point
    // on at the shared block. One word for both, as most soldiers are never crowned.
    union {
        const SoldierShared* shared_ = nullptr;
        WornRegalia* worn_;  // owned, while wears_
    };
    Character* characterTarget = nullptr;    // an enemy soldier; owned by the crowd controller

    // More of the crowd controller's bookkeeping: place in its list of soldiers in play, and in
    // the crowd list that holds the soldier (kept by SoldierList).
    int dequeuedAt_ = -1;
    std::uint32_t listedAt_ = 0;
};

}  // namespace hexfront
