// MeshShapes: the geometry of every mesh kind the scene names, built once on the CPU.
//
// Sizes at scale 1 (the scene scales objects from these):
//   HexPrism   pointy ends towards +-z, corner radius 1 (1.73 across the flats), 0.5 high from y 0
//   BaseTile   round platform, radius 1, 0.3 high from y 0
//   GroundHex  like HexPrism, 0.2 high
//   Box        unit cube centred on the origin
//   Soldier    figure 1 high, feet at y 0, facing +z; legs and arms are separate parts so the
//              vertex shader can swing them (the simple figure is the same, with fewer faces)
//   Crown      radius 0.2, 0.18 high from y 0
//   MysteryBox cube 0.8 wide from y 0 with ribbons
//   TntCharge  three sticks bundled, 0.7 high from y 0
//   Dynamite   one stick, 0.6 high from y 0 with a fuse
//   Plane      1 x 1 in x-z, facing up
//   Ring       flat hexagonal outline like HexPrism's corners (radius 1, 0.72 inside), 0.05 high
// Part numbers in each vertex tell the shader what moves or takes an accent shade.
#pragma once

#include <vector>

#include "platform/MeshRenderer.h"

namespace hexfront {

enum class MeshPart : int {
    Solid = 0,
    LeftLeg = 2,
    RightLeg = 3,
    LeftArm = 4,
    RightArm = 5,
    Light = 6,  // drawn lighter than the material (ribbons, bands)
    Dark = 7,   // drawn darker (fuse, soles)
    Skin = 8,   // the soldier's face
    Crest = 9,  // a soldier's helmet crest, shown only on figures whose material is marked
};

struct MeshVertex {
    float px, py, pz;
    float nx, ny, nz;
    float part;
};

struct MeshData {
    std::vector<MeshVertex> vertices;  // triangle list
};

constexpr int kMeshKindCount = static_cast<int>(MeshKind::Ring) + 1;

MeshData BuildMesh(MeshKind kind);

// The meshes the renderer draws: one per kind (numbered as the kinds), then the soldier's simpler
// figure and the quad of a soldier's sprite, for soldiers far off or in a dense crowd.
constexpr int kSimpleSoldierMesh = kMeshKindCount;
constexpr int kSpriteSoldierMesh = kMeshKindCount + 1;
constexpr int kDrawMeshCount = kMeshKindCount + 2;
MeshData BuildDrawMesh(int mesh);

// Whether every face of a drawn mesh that can be seen looks outwards, so the faces turned away
// from the camera need not be drawn (not so the crown, whose points are two-sided, a tap's flat
// ring, or a sprite, which always faces the camera).
bool FacesOutward(int mesh);

// Top of a HexPrism at scale 1; labels and soldiers stand on it.
inline constexpr float kHexPrismHeight = 0.5f;

}  // namespace hexfront
