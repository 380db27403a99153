#include "scene/BoardScene.h"

#include "board/HexagonController.h"
#include "board/HexagonGroundController.h"
#include "board/WrapperHexagonController.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "scene/BoardMaterials.h"
#include "scene/GroundTiles.h"
#include "scene/RedBaseMarker.h"
#include "scene/StageTemplate.h"

namespace hexfront {

HexagonController& BuildBoardScene(Engine& engine, BoardSceneRefs& refs) {
    BoardMaterials& materials = SceneBoardMaterials(engine);
    refs.materials = &materials;
    refs.root = engine.CreateObject("Board");
    refs.groundController = &BuildGroundTiles(engine, materials, refs.root);

    GameObject* object = engine.CreateObject("HexagonController", refs.root);
    auto* controller = object->AddComponent<HexagonController>();
    controller->WrapperHexagonControllerPref = StageTemplate(materials);
    controller->BlackMat = &materials.BlackMat;
    controller->HexagonBlueMat = &materials.HexagonBlueMat;
    controller->HexagonLightBlueMat = &materials.HexagonLightBlueMat;
    controller->HexagonRedMat = &materials.HexagonRedMat;
    controller->HexagonLightRedMat = &materials.HexagonLightRedMat;
    controller->DefaultMat = &materials.DefaultMat;
    refs.hexagonController = controller;

    // One marker for the whole run: it goes to whichever stage's red base is current.
    GameObject* marker = engine.CreateObject("RedBaseMarker", refs.root);
    RedBaseMarker* shows = marker->AddComponent<RedBaseMarker>();
    shows->board = controller;
    shows->shown = engine.CreateObject("RedBaseMark", marker);
    shows->spot = engine.CreateObject("Spot", shows->shown);
    shows->spot->AddComponent<MeshRenderer>(MeshKind::HexPrism, &materials.HexagonBlueMat);
    shows->beacon = engine.CreateObject("Beacon", shows->shown);
    shows->beacon->AddComponent<MeshRenderer>(MeshKind::HexPrism, &materials.HexagonBlueMat);
    shows->shown->SetActive(false);
    refs.redBaseMarker = shows;
    return *controller;
}

void AimBoardCamera(Camera& camera) {
    camera.gameObject().SetWorldPosition(kBoardCameraPosition);
    camera.verticalFovDegrees = kBoardCameraFov;
    camera.LookAt(kBoardCameraLookAt);
}

}  // namespace hexfront
