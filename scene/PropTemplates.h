// PropTemplates: the props that stand on special tiles: the mystery box of a cucumber tile, and
// the TNT charge and its dynamite of a tnt tile, each with the two wire points and the wire line.
// Copies are made at the top level of the scene by the stage that needs them.
#pragma once

#include "platform/Prefab.h"
#include "platform/Vec3.h"

namespace hexfront {

class BoardMaterials;
class GameObject;
class Tnt;

namespace PropLayout {
// Where the wire leaves and enters a prop, in the prop's own space (on top of the charge, at the
// end of the dynamite's fuse).
inline constexpr Vec3 kTntOutPoint{0.0f, 0.75f, 0.0f};
inline constexpr Vec3 kTntInPoint{0.0f, 0.5f, 0.0f};
inline constexpr Vec3 kDynamiteOutPoint{0.0f, 0.45f, 0.0f};
inline constexpr Vec3 kDynamiteInPoint{0.0f, 0.65f, 0.0f};
}  // namespace PropLayout

// The templates keep a reference to the materials, which live as long as the engine.
Prefab<GameObject> MysteryBoxTemplate(BoardMaterials& materials);
Prefab<Tnt> TntTemplate(BoardMaterials& materials);
Prefab<Tnt> DynamiteTemplate(BoardMaterials& materials);

}  // namespace hexfront
