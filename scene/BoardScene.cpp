#include "scene/BoardScene.h"

#include <cmath>
#include <vector>

#include "board/HexagonController.h"
#include "board/HexagonGroundController.h"
#include "board/WrapperHexagonController.h"
#include "platform/Camera.h"
#include "platform/CameraFraming.h"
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

namespace {

// From a little under the ground (a resting tile's foot) to the head counts over the soldiers.
constexpr float kFramedLow = -0.3f;
constexpr float kFramedHigh = 2.4f;

// The outline of stage 0 (tiles, bases, defenders, gate), at the ground and at a soldier's height.
std::vector<Vec3> StageOutline() {
    using namespace StageLayout;
    std::vector<Vec2> ground;  // (x, z)
    constexpr float kHexHalfWidth = kColumnSpacing * 0.5f;
    constexpr float kHexTip = kColumnSpacing * 0.5773503f;  // corner to centre: half width / cos 30
    for (int i = 0; i < kTiles; ++i) {
        const Vec3 c = TileLocalPosition(i);
        for (Vec2 corner : {Vec2{0.0f, kHexTip}, Vec2{kHexHalfWidth, kHexTip * 0.5f}, Vec2{kHexHalfWidth, -kHexTip * 0.5f},
                            Vec2{0.0f, -kHexTip}, Vec2{-kHexHalfWidth, -kHexTip * 0.5f}, Vec2{-kHexHalfWidth, kHexTip * 0.5f}})
            ground.push_back({c.x + corner.x, c.z + corner.y});
    }
    // The bases are discs stretched across the board.
    constexpr int kRim = 16;
    for (int k = 0; k < kRim; ++k) {
        const float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(kRim);
        for (Vec2 base : {Vec2{kBlueBaseX, kBlueBaseZ}, Vec2{kRedBaseX, kRedBaseZ}})
            ground.push_back({base.x + std::cos(a) * kBaseWidthScale, base.y + std::sin(a) * kBaseDepthScale});
    }
    // The defenders wait in ranks between the red base and the door, and the gate closes the stage.
    constexpr float kDefendersHalfWidth = 4.0f;
    for (Vec2 p : {Vec2{-kDefendersHalfWidth, 20.5f}, Vec2{kDefendersHalfWidth, 20.5f},
                   Vec2{-kDefendersHalfWidth, 22.5f}, Vec2{kDefendersHalfWidth, 22.5f}})
        ground.push_back(p);
    std::vector<Vec3> points;
    for (Vec2 g : ground)
        for (float y : {kFramedLow, kFramedHigh}) points.push_back(Vec3{g.x, y, g.y} - kBoardCameraPosition);
    for (float x : {-kDoorWidth * 0.5f, kDoorWidth * 0.5f})
        points.push_back(Vec3{x, kDoorHeight, kIronDoorZ} - kBoardCameraPosition);
    return points;
}

}  // namespace

void AimBoardCamera(Camera& camera) {
    camera.gameObject().SetWorldPosition(kBoardCameraPosition);
    camera.verticalFovDegrees = kBoardCameraFov;
    camera.LookAt(kBoardCameraLookAt);
    CameraFraming* framing = camera.gameObject().GetComponent<CameraFraming>();
    if (!framing) framing = camera.gameObject().AddComponent<CameraFraming>();
    framing->points = StageOutline();
}

}  // namespace hexfront
