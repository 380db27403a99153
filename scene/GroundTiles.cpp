/*
 * Lays one stretched floor and then rows of grass tiles on both sides of the lane, all under a
 * single "Ground" object. The controller sits on that object and gets its five greens before the
 * loop starts. The loop then registers each tile with it in build order, and the tile count at
 * that moment also numbers the object names. Floor and tiles share one material.
 */
#include "scene/GroundTiles.h"

#include <string>

#include "board/HexagonGround.h"
#include "board/HexagonGroundController.h"
#include "level/StageLimits.h"
#include "platform/Engine.h"
#include "platform/MeshRenderer.h"
#include "scene/BoardMaterials.h"
#include "scene/StageTemplate.h"

namespace hexfront {

namespace {
constexpr int kColumnsPerSide = 3;
constexpr float kFirstColumnX = StageLayout::kGroundHalfWidth + 1.0f;
constexpr float kStartZ = -10.0f;  // behind the camera's start, so the view has no bare edge
constexpr float kEndZ = StageLayout::kStageLength * StageLimits::kMaxStages + 6.0f;
}  // namespace

HexagonGroundController& BuildGroundTiles(Engine& engine, BoardMaterials& materials,
                                          GameObject* parent) {
    GameObject* root = engine.CreateObject("Ground", parent);
    GameObject* floor = engine.CreateObject("Floor", root);
    // Sits a little below the stage lane, which lies at -0.01, so the lane covers it where they
    // overlap. The extra 20 in the length leaves 10 units beyond kStartZ and kEndZ.
    floor->SetLocalPosition({0.0f, -0.03f, (kStartZ + kEndZ) * 0.5f});
    floor->SetLocalScale({60.0f, 1.0f, kEndZ - kStartZ + 20.0f});
    floor->AddComponent<MeshRenderer>(MeshKind::Plane, &materials.GroundMat);

    auto* controller = root->AddComponent<HexagonGroundController>();
    controller->GreenColor = {{0.36f, 0.66f, 0.30f, 1.0f}, {0.42f, 0.72f, 0.33f, 1.0f},
                              {0.30f, 0.60f, 0.27f, 1.0f}, {0.48f, 0.76f, 0.36f, 1.0f},
                              {0.33f, 0.56f, 0.25f, 1.0f}};
    int row = 0;
    for (float z = kStartZ; z <= kEndZ; z += StageLayout::kRowSpacing, ++row) {
        // Added before the side's sign is applied, so odd rows shift outwards on both sides and
        // the halves mirror each other. On an even row, column 0 stands at plus and minus
        // kFirstColumnX.
        const float stagger = row % 2 == 0 ? 0.0f : StageLayout::kColumnSpacing * 0.5f;
        for (int side = -1; side <= 1; side += 2)
            for (int column = 0; column < kColumnsPerSide; ++column) {
                const float x = kFirstColumnX + stagger +
                                StageLayout::kColumnSpacing * static_cast<float>(column);
                GameObject* tile = engine.CreateObject(
                    "HexagonGround " + std::to_string(controller->HexagonGrounds.size()), root);
                tile->SetLocalPosition({static_cast<float>(side) * x, 0.0f, z});
                auto* ground = tile->AddComponent<HexagonGround>();
                ground->meshRenderer =
                    tile->AddComponent<MeshRenderer>(MeshKind::GroundHex, &materials.GroundMat);
                controller->HexagonGrounds.push_back(ground);
            }
    }
    return *controller;
}

}  // namespace hexfront
