// SoldierTemplate: the soldier figure every crowd is copied from, its side materials, its crown
// and head-count label, and the blast effect of an explosion.
//
// SoldierMaterials is a component on one holder object, so the materials live as long as the
// engine and soldiers, crowns and the crowd controller may simply point at them. A soldier copy
// carries its body, an agent (off until the crowd controller switches it on), a box trigger for
// contacts and the animation booleans; its hidden crown child and hidden label child are made
// from the shared regalia the first time it is crowned, as only a side's king ever wears them.
#pragma once

#include "crowd/Character.h"
#include "platform/Component.h"
#include "platform/Material.h"
#include "platform/Prefab.h"

namespace hexfront {

class CharacterController;
class Character;
class Engine;
class GameObject;
class ParticleEffect;

class SoldierMaterials : public Component {
public:
    SoldierMaterials();

    Material DefaultMaterial{"CharacterDefaultMat", {0.85f, 0.85f, 0.82f, 1.0f}, MaterialLook::Matte};
    Material CharacterBlueMat{"CharacterBlueMat", {0.18f, 0.45f, 0.98f, 1.0f}, MaterialLook::Glossy};
    // Red soldiers wear a crest, so the sides differ in shape as well as colour.
    Material CharacterRedMat{"CharacterRedMat", {0.95f, 0.22f, 0.2f, 1.0f}, MaterialLook::Glossy,
                             MaterialMark::Striped};
    Material CrownBlueMat{"CrownBlueMat", {0.25f, 0.5f, 1.0f, 1.0f}, MaterialLook::Glossy};
    Material CrownRedMat{"CrownRedMat", {1.0f, 0.28f, 0.24f, 1.0f}, MaterialLook::Glossy};
    Material CrownYellowMat{"CrownYellowMat", {1.0f, 0.82f, 0.2f, 1.0f}, MaterialLook::Emissive};
    // The crown and head-count label a soldier puts on when first crowned.
    Regalia regalia;
};

// The scene's soldier materials: the one holder object, made on first use.
SoldierMaterials& SceneSoldierMaterials(Engine& engine);

// Sizes of the figure, shared with the benchmark and tests.
struct SoldierShape {
    static constexpr float kAgentRadius = 0.25f;
    // The trigger is a little wider than two agent radii, so soldiers pushed apart by the crowd
    // still touch their neighbours.
    static constexpr float kTriggerWidth = 0.6f;
    static constexpr float kTriggerHeight = 1.6f;
};

// The soldier template: builds a complete copy under the parent.
Prefab<Character> SoldierPrefab(SoldierMaterials& materials);

// Fills the crowd controller's scene-set fields (template and the five materials).
void SetUpCharacterController(CharacterController& controller, SoldierMaterials& materials);

// The blast of an explosion, on its own object; the game controller moves and plays it.
ParticleEffect* MakeBlastEffect(Engine& engine, GameObject* parent = nullptr);

}  // namespace hexfront
