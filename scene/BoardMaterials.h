// BoardMaterials: the looks of the board (tile owners and highlights, the black kind, the bases,
// the ground and props). Everything red is also striped, so a tile's side shows without colour.
// A component on one scene object of the content owns them; scene objects live as long as the
// engine, so tiles, renderers and controllers may simply point at them.
#pragma once

#include "platform/Component.h"
#include "platform/Material.h"

namespace hexfront {

class Engine;

class BoardMaterials : public Component {
public:
    Material DefaultMat{"DefaultMat", {0.93f, 0.91f, 0.86f, 1.0f}, MaterialLook::Matte};
    Material BlackMat{"BlackMat", {0.08f, 0.08f, 0.09f, 1.0f}, MaterialLook::Matte};
    Material HexagonBlueMat{"HexagonBlueMat", {0.16f, 0.42f, 0.95f, 1.0f}, MaterialLook::Glossy};
    Material HexagonLightBlueMat{"HexagonLightBlueMat", {0.55f, 0.74f, 1.0f, 1.0f},
                                 MaterialLook::Matte};
    Material HexagonRedMat{"HexagonRedMat", {0.92f, 0.2f, 0.18f, 1.0f}, MaterialLook::Glossy,
                           MaterialMark::Striped};
    Material HexagonLightRedMat{"HexagonLightRedMat", {1.0f, 0.6f, 0.56f, 1.0f},
                                MaterialLook::Matte, MaterialMark::Striped};
    Material BlueBaseMat{"BlueBaseMat", {0.2f, 0.45f, 0.9f, 1.0f}, MaterialLook::Matte};
    Material RedBaseMat{"RedBaseMat", {0.85f, 0.22f, 0.2f, 1.0f}, MaterialLook::Matte,
                        MaterialMark::Striped};
    Material GroundMat{"GroundMat", {0.36f, 0.66f, 0.3f, 1.0f}, MaterialLook::Matte};
    Material LaneMat{"LaneMat", {0.78f, 0.72f, 0.6f, 1.0f}, MaterialLook::Matte};
    Material IronDoorMat{"IronDoorMat", {0.42f, 0.44f, 0.48f, 1.0f}, MaterialLook::Glossy};
    Material WallMat{"WallMat", {0.62f, 0.58f, 0.52f, 1.0f}, MaterialLook::Matte};
    Material MysteryBoxMat{"MysteryBoxMat", {0.98f, 0.78f, 0.16f, 1.0f}, MaterialLook::Glossy};
    Material TntMat{"TntMat", {0.8f, 0.12f, 0.1f, 1.0f}, MaterialLook::Glossy};
    Material DynamiteMat{"DynamiteMat", {0.9f, 0.3f, 0.15f, 1.0f}, MaterialLook::Matte};
};

// The scene's board materials: the one holder object, made on first use.
BoardMaterials& SceneBoardMaterials(Engine& engine);

}  // namespace hexfront
