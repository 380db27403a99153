#include "crowd/Character.h"

#include "board/Hexagon.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/NavMeshAgent.h"
#include "platform/PhysicsLayers.h"
#include "platform/TextLabel.h"

namespace hexfront {

Character::~Character() {
    if (wears_) delete worn_;
}

void Character::WearRegalia() {
    const Regalia* regalia = Shared() ? Shared()->regalia : nullptr;
    if (!regalia) return;
    if (!wears_) {
        auto* worn = new WornRegalia;
        worn->shared = shared_;
        worn_ = worn;
        wears_ = true;
    }
    if (!worn_->Crown && regalia->crown) {
        worn_->Crown = regalia->crown.Instantiate(engine(), &gameObject());
        if (worn_->Crown) worn_->CrownMeshRenderer = worn_->Crown->GetComponent<MeshRenderer>();
    }
    if (!worn_->CurrentCharactersOfNumberShowCanvas && regalia->canvas) {
        GameObject* canvas = regalia->canvas.Instantiate(engine(), &gameObject());
        worn_->CurrentCharactersOfNumberShowCanvas = canvas;
        if (canvas) worn_->CurrentCharactersOfNumberShowText = canvas->GetComponent<TextLabel>();
    }
}

void Character::SetDestination(const Vec3& targetPos) {
    if (agent) agent->SetDestination(targetPos);
}

void Character::AgentStop() {
    if (agent) agent->isStopped = true;
}

void Character::AgentCanWalkable() {
    if (agent) agent->isStopped = false;
}

void Character::AnimControl(const std::string& animName, bool animBool) {
    if (anim) anim->SetBool(animName, animBool);
}

void Character::ResetCharacter() {
    engine().scheduler().StopAllRoutines(this);
    characterTarget = nullptr;
    ThisIsKing = false;
    CanUpdateTarget = false;
    IsFight = false;
    oneRunBoom = false;
    TargetPosUpdateFrameCounter = 0;
    TargetPosUpdateDelay = 0;
    whoCharacter = WhoEnum::none;
    if (GameObject* crown = Crown()) crown->SetActive(false);
    if (agent) agent->speed = kWalkSpeed;
    AnimControl("Win", false);
    AnimControl("Run", false);
    if (agent) agent->SetOn(false);
    if (meshRenderer) meshRenderer->SetMaterial(DefaultMaterial());
    gameObject().SetWorldRotation(Quat::Identity());
    if (GameObject* canvas = CurrentCharactersOfNumberShowCanvas()) canvas->SetActive(false);
    if (TextLabel* text = CurrentCharactersOfNumberShowText()) text->text.clear();
    gameObject().SetActive(false);
}

bool Character::Crowned() const { return Crown() && Crown()->activeSelf(); }

void Character::Update() {
    if (!PassFrameGate()) return;
    TurnLabelToCamera();
    if (!CanUpdateTarget) return;  // the counter runs on, so the label turns every frame
    ReAim();
}

bool Character::PassFrameGate() {
    ++TargetPosUpdateFrameCounter;
    return TargetPosUpdateFrameCounter >= TargetPosUpdateDelay;
}

void Character::TurnLabelToCamera() {
    GameObject* canvas = CurrentCharactersOfNumberShowCanvas();
    Camera* camera = MainCamera();
    if (!canvas || !canvas->ActiveInHierarchy() || !camera) return;
    Vec3 toCamera = camera->gameObject().WorldPosition() - canvas->WorldPosition();
    canvas->SetWorldRotation(Quat::LookRotation(toCamera));
}

void Character::ReAim() {
    // One report covers a missing target, a pooled target and an agent off the ground (which
    // refuses the destination).
    if (!characterTarget || !characterTarget->gameObject().ActiveInHierarchy() || !agent ||
        !agent->SetDestination(characterTarget->gameObject().WorldPosition()))
        TargetIsNull.Raise(this, whoCharacter);
    TargetPosUpdateFrameCounter = 0;
    TargetPosUpdateDelay = engine().random().Range(kMinRetargetFrames, kMaxRetargetFrames + 1);
}

Character* Character::SoldierOf(const BoxCollider& other) { return other.GetComponent<Character>(); }

Hexagon* Character::TileOf(const BoxCollider& other) { return other.GetComponent<Hexagon>(); }

void Character::OnTriggerEnter(BoxCollider& other) {
    if (!IsFight || !PhysicsLayers::IsSoldier(other.gameObject().layer)) return;
    Character* enemy = SoldierOf(other);
    if (!enemy) return;
    if (enemy->whoCharacter == WhoEnum::none) return;
    // Sides are not compared: soldiers of one side sit on layers that never meet.
    FightCollisionDetection.Raise(this, enemy);
}

void Character::OnTriggerStay(BoxCollider& other) {
    if (whoCharacter == WhoEnum::none) return;
    if (PhysicsLayers::IsSoldier(other.gameObject().layer)) {
        if (!IsFight) return;
        // A contact that began while a king was protected would otherwise never be looked at
        // again, and two last kings pressed together would fight for good. Every other contact
        // ends at its start, as both soldiers die.
        Character* enemy = SoldierOf(other);
        if (enemy && enemy->whoCharacter != WhoEnum::none && (Crowned() || enemy->Crowned()))
            FightCollisionDetection.Raise(this, enemy);
        return;
    }
    if (oneRunBoom) return;
    Hexagon* tile = TileOf(other);
    if (!tile || !tile->BoomEnabled()) return;
    // Marked before the report: the handler returns this soldier to the pool, and a flag set
    // afterwards would make its next life immune to blasts.
    oneRunBoom = true;
    BoomCollisionDetection.Raise(this);
}

}  // namespace hexfront
