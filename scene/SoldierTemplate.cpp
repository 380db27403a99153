/*
 * Supplies the crowd with its looks and bodies. SceneSoldierMaterials finds or makes the holder,
 * SetUpCharacterController points the controller at its materials, regalia and soldier prefab, and
 * that prefab builds copies on demand. Prefabs and renderers keep addresses of the holder's
 * members, so it must outlive them and must not be moved or replaced by a copy.
 */
#include "scene/SoldierTemplate.h"

#include "crowd/Character.h"
#include "crowd/CharacterController.h"
#include "platform/Animator.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/NavMeshAgent.h"
#include "platform/ParticleEffect.h"
#include "platform/TextLabel.h"

namespace hexfront {

SoldierMaterials::SoldierMaterials() {
    // The materials live in this component, which stays as long as the engine.
    regalia.crown = Prefab<GameObject>([this](Engine& engine, GameObject* king) {
        GameObject* crown = engine.CreateObject("Crown", king);
        crown->SetLocalPosition({0.0f, 1.75f, 0.0f});
        auto* crownRenderer = crown->AddComponent<MeshRenderer>(MeshKind::Crown, &CrownYellowMat);
        // Two materials, yellow first and blue second. A crown starts this way whichever side its
        // king is on.
        crownRenderer->SetMaterials({&CrownYellowMat, &CrownBlueMat});
        crown->SetActive(false);
        return crown;
    });
    regalia.canvas = Prefab<GameObject>([](Engine& engine, GameObject* king) {
        GameObject* canvas = engine.CreateObject("CountCanvas", king);
        canvas->SetLocalPosition({0.0f, 2.4f, 0.0f});
        auto* label = canvas->AddComponent<TextLabel>();
        label->size = 0.5f;
        label->givesWay = true;
        canvas->SetActive(false);
        return canvas;
    });
}

// Walks the scene's objects and returns the first holder found, so the cost grows with the scene;
// keep the reference rather than calling this for each soldier.
SoldierMaterials& SceneSoldierMaterials(Engine& engine) {
    for (const auto& object : engine.objects())
        if (auto* found = object->GetComponent<SoldierMaterials>()) return *found;
    return *engine.CreateObject("SoldierMaterials")->AddComponent<SoldierMaterials>();
}

Prefab<Character> SoldierPrefab(SoldierMaterials& materials) {
    SoldierMaterials* m = &materials;
    return Prefab<Character>([m](Engine& engine, GameObject* parent) {
        GameObject* body = engine.CreateObject("Character", parent);
        auto* anim = body->AddComponent<Animator>();
        anim->SetBool("Run", false);
        anim->SetBool("Win", false);
        auto* renderer = body->AddComponent<MeshRenderer>(MeshKind::Soldier, &m->DefaultMaterial);
        auto* agent = body->AddComponent<NavMeshAgent>();
        agent->radius = SoldierShape::kAgentRadius;
        agent->enabled = false;  // the crowd controller switches it on when the soldier joins play
        // Centred at half its height, 0.8, so the box reaches from 0 at the soldier's feet up to
        // 1.6 in its own space.
        body->AddComponent<BoxCollider>(
            Vec3{0.0f, SoldierShape::kTriggerHeight * 0.5f, 0.0f},
            Vec3{SoldierShape::kTriggerWidth, SoldierShape::kTriggerHeight, SoldierShape::kTriggerWidth});

        auto* soldier = body->AddComponent<Character>();
        soldier->anim = anim;
        soldier->meshRenderer = renderer;
        soldier->agent = agent;
        return soldier;
    });
}

// Stores the prefab and addresses only and makes no soldier, so it has to run before the
// controller copies its first one.
void SetUpCharacterController(CharacterController& controller, SoldierMaterials& materials) {
    controller.CharacterPref = SoldierPrefab(materials);
    controller.SharedBySoldiers.DefaultMaterial = &materials.DefaultMaterial;
    controller.SharedBySoldiers.regalia = &materials.regalia;
    controller.CharacterBlueMat = &materials.CharacterBlueMat;
    controller.CharacterRedMat = &materials.CharacterRedMat;
    controller.CrownBlueMat = &materials.CrownBlueMat;
    controller.CrownRedMat = &materials.CrownRedMat;
    controller.CrownYellowMat = &materials.CrownYellowMat;
}

// Only sets the look, 64 orange particles with a duration of 1.2; nothing here starts the effect.
ParticleEffect* MakeBlastEffect(Engine& engine, GameObject* parent) {
    GameObject* o = engine.CreateObject("TNTFX", parent);
    auto* fx = o->AddComponent<ParticleEffect>();
    fx->color = {1.0f, 0.55f, 0.12f, 1.0f};
    fx->duration = 1.2f;
    fx->particles = 64;
    return fx;
}

}  // namespace hexfront
