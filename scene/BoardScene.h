// BoardScene: the board's part of the game scene: the board materials, the board controller with
// its stage template and materials, and the tinted ground beside the board. The game's scene
// builder calls it once, before it creates the game controller (the ground draws its tints from
// the shared generator before the first level is built), and aims the game camera with
// AimBoardCamera so that the whole of stage 0 shows on a portrait phone screen.
#pragma once

#include "platform/Vec3.h"

namespace hexfront {

class BoardMaterials;
class Camera;
class Engine;
class GameObject;
class HexagonController;
class HexagonGroundController;
class RedBaseMarker;

struct BoardSceneRefs {
    GameObject* root = nullptr;                          // the board's scene object
    BoardMaterials* materials = nullptr;                 // owned by its holder object
    HexagonController* hexagonController = nullptr;      // on root; stages become its children
    HexagonGroundController* groundController = nullptr;
    RedBaseMarker* redBaseMarker = nullptr;              // on a child of root
};

inline constexpr Vec3 kBoardCameraPosition{0.0f, 13.6f, -6.0f};
// The point the camera looks at from its start: the middle of stage 0, a little towards red.
inline constexpr Vec3 kBoardCameraLookAt{0.0f, 0.0f, 10.0f};
inline constexpr float kBoardCameraFov = 60.0f;

// Builds the board's scene objects; every scene-set field of the controller is filled. The red
// base's candidate marker comes with them.
HexagonController& BuildBoardScene(Engine& engine, BoardSceneRefs& refs);

// Puts the camera at its start and turns it down the board (rotation and lens are the scene's),
// and gives it the framing that front ends fit to their windows: the whole of the current stage,
// blue base to the defenders in front of the door, with room for the soldiers standing on it.
void AimBoardCamera(Camera& camera);

}  // namespace hexfront
