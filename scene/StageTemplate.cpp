#include "scene/StageTemplate.h"

#include <cmath>
#include <string>

#include "board/AIPathFinder.h"
#include "board/Hexagon.h"
#include "board/WrapperHexagonController.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/MeshRenderer.h"
#include "platform/NavMeshObstacle.h"
#include "platform/NavMeshSurface.h"
#include "platform/PhysicsLayers.h"
#include "platform/TextLabel.h"
#include "scene/BoardMaterials.h"
#include "scene/PropTemplates.h"

namespace hexfront {

namespace {

using StageLimits::kBaseSpawnPoints;
using StageLimits::kCheckpointSpawnPoints;
using StageLimits::kTileSpawnPoints;

// The part of a tile that blocks walking while it is unclaimed: smaller than the hexagon's
// bounding box, so that a chain of claimed tiles always leaves a lane for the crowd.
constexpr Vec3 kTileObstacleSize{1.3f, 1.0f, 1.5f};

// A square grid of points centred on the origin of parent, side x side, spacing apart.
void AddPointGrid(Engine& engine, GameObject& parent, int side, float spacing, float height,
                  std::vector<GameObject*>& out) {
    const float first = -0.5f * spacing * static_cast<float>(side - 1);
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i) {
            GameObject* point =
                engine.CreateObject("Spawn " + std::to_string(out.size()), &parent);
            point->SetLocalPosition({first + spacing * static_cast<float>(i), height,
                                    first + spacing * static_cast<float>(j)});
            out.push_back(point);
        }
}

// One tile object with everything its Hexagon expects; the path cost comes before the tile so
// the tile finds it when it is created.
Hexagon* MakeTile(Engine& engine, GameObject& stage, const std::string& name, MeshKind mesh,
                  const Material* look, Vec3 at, Vec3 scale, int spawnSide, float spawnSpacing,
                  float spawnHeight) {
    GameObject* object = engine.CreateObject(name, &stage);
    object->layer = PhysicsLayers::kTile;
    object->SetLocalPosition(at);
    object->SetLocalScale(scale);
    auto* renderer = object->AddComponent<MeshRenderer>(mesh, look);
    auto* collider = object->AddComponent<BoxCollider>(Hexagon::kColliderCenter,
                                                       Hexagon::kColliderSize);
    auto* obstacle = object->AddComponent<NavMeshObstacle>();
    obstacle->SetSize(kTileObstacleSize);
    object->AddComponent<AIPathFinder>();
    GameObject* labelObject = engine.CreateObject("SpecialHexagonStatusText", object);
    labelObject->SetLocalPosition({0.0f, 0.62f, 0.0f});
    auto* label = labelObject->AddComponent<TextLabel>();
    label->color = {1.0f, 1.0f, 1.0f, 1.0f};
    labelObject->SetActive(false);  // shown by the kinds that carry a label

    auto* tile = object->AddComponent<Hexagon>();
    tile->meshRenderer = renderer;
    tile->DefaultMat = look;
    tile->SpecialHexagonStatusText = label;
    tile->NavmeshObstacle = obstacle;
    tile->BoxColider = collider;
    AddPointGrid(engine, *object, spawnSide, spawnSpacing, spawnHeight,
                 tile->CharacterSpawnPositions);
    return tile;
}

bool Adjacent(const Vec3& a, const Vec3& b) {
    return std::fabs(std::fabs(a.x - b.x) - StageLayout::kColumnSpacing * 0.5f) < 0.01f &&
           std::fabs(std::fabs(a.z - b.z) - StageLayout::kRowSpacing) < 0.01f;
}

void LinkNeighbours(WrapperHexagonController& stage) {
    using namespace StageLayout;
    auto& tiles = stage.hexagons;
    for (int i = 0; i < kTiles; ++i) {
        Hexagon* tile = tiles[static_cast<std::size_t>(i)];
        const Vec3 at = TileLocalPosition(i);
        for (int j = 0; j < kTiles; ++j) {
            const Vec3 other = TileLocalPosition(j);
            if (!Adjacent(at, other)) continue;
            Hexagon* neighbour = tiles[static_cast<std::size_t>(j)];
            if (other.z > at.z)
                tile->forwardNeighbors.push_back(neighbour);
            else
                tile->backNeighbors.push_back(neighbour);
        }
        if (RowOf(i) == 0) {
            tile->backNeighbors.insert(tile->backNeighbors.begin(), stage.BaseBlueHexagon);
            stage.BaseBlueHexagon->forwardNeighbors.push_back(tile);
        }
        // The red base and the three middle tiles of the last row lead to each other, both
        // ways alike: the computer leaves its base by them and the player reaches it only
        // through them. The edge tiles lead nowhere further, so a front that runs up an edge
        // must turn inwards before the last row.
        if (RowOf(i) == kRows - 1 && ColumnOf(i) >= 1 && ColumnOf(i) <= 3) {
            tile->forwardNeighbors.push_back(stage.BaseRedHexagon);
            stage.BaseRedHexagon->backNeighbors.push_back(tile);
        }
    }
}

Hexagon* MakeBase(Engine& engine, GameObject& stage, const char* name, const Material* look,
                  Vec3 at) {
    Hexagon* base = MakeTile(engine, stage, name, MeshKind::BaseTile, look, at,
                             {StageLayout::kBaseWidthScale, 1.0f, StageLayout::kBaseDepthScale}, 8,
                             0.19f, 0.0f);
    // Crowds stand on the bases from the start.
    base->NavmeshObstacle->enabled = false;
    // A base never rises; settling it once makes it take taps, so the player can claim the red
    // base when the front reaches it.
    base->SetMaterialAndYScale(Hexagon::kRestScale, 0.0f, look, false);
    return base;
}

GameObject* MakeBox(Engine& engine, GameObject& parent, const char* name, const Material* look,
                    Vec3 at, Vec3 size) {
    GameObject* box = engine.CreateObject(name, &parent);
    box->SetLocalPosition(at);
    box->SetLocalScale(size);
    box->AddComponent<MeshRenderer>(MeshKind::Box, look);
    return box;
}

void AddSurface(Engine& engine, GameObject& stage, const char* name, Vec3 centre, Vec3 size) {
    GameObject* piece = engine.CreateObject(name, &stage);
    piece->AddComponent<NavMeshSurface>(centre, size);
}

WrapperHexagonController* BuildStage(Engine& engine, GameObject* parent,
                                     BoardMaterials& materials) {
    using namespace StageLayout;
    GameObject* root = engine.CreateObject("Stage", parent);

    // The lane the board stands on, and the walkable ground: the whole lane, then the way through
    // the door to the next stage's lane.
    GameObject* lane = engine.CreateObject("Lane", root);
    lane->SetLocalPosition({0.0f, -0.01f, kStageLength * 0.5f});
    lane->SetLocalScale({kGroundHalfWidth * 2.0f, 1.0f, kStageLength});
    lane->AddComponent<MeshRenderer>(MeshKind::Plane, &materials.LaneMat);
    AddSurface(engine, *root, "Ground", {0.0f, 0.0f, kIronDoorZ * 0.5f},
               {kGroundHalfWidth * 2.0f, 0.1f, kIronDoorZ});
    AddSurface(engine, *root, "DoorWay", {0.0f, 0.0f, (kIronDoorZ + kStageLength) * 0.5f},
               {kDoorWidth, 0.1f, kStageLength - kIronDoorZ});

    auto* stage = root->AddComponent<WrapperHexagonController>();
    stage->BaseBlueHexagon =
        MakeBase(engine, *root, "BaseBlueHexagon", &materials.BlueBaseMat, {kBlueBaseX, 0.0f, kBlueBaseZ});
    stage->BaseRedHexagon =
        MakeBase(engine, *root, "BaseRedHexagon", &materials.RedBaseMat, {kRedBaseX, 0.0f, kRedBaseZ});
    // Tiles rest at the local height the stage construction puts them back to; their holder
    // sits that far down, so they stand on the ground.
    GameObject* tiles = engine.CreateObject("Hexagons", root);
    tiles->SetLocalPosition({0.0f, -Hexagon::kResetLocalHeight, 0.0f});
    for (int i = 0; i < kTiles; ++i)
        stage->hexagons.push_back(MakeTile(engine, *tiles, "Hexagon " + std::to_string(i),
                                           MeshKind::HexPrism, &materials.DefaultMat,
                                           TileLocalPosition(i) + Vec3{0.0f, Hexagon::kResetLocalHeight, 0.0f},
                                           {1.0f, 1.0f, 1.0f}, 4, 0.3f, 1.0f));
    LinkNeighbours(*stage);

    // The defenders wait between the red base and the door, ten abreast; the points are listed
    // from the door's middle outwards, so a small guard stands in front of the gate.
    GameObject* checkpoint = engine.CreateObject("Checkpoint", root);
    constexpr int kAbreast = 10;
    for (int k = 0; k < kCheckpointSpawnPoints; ++k) {
        const int rank = k / kAbreast;
        const int slot = k % kAbreast;  // 0, 1, 2, ... go to middle-right, middle-left, ...
        const int column = kAbreast / 2 + (slot % 2 == 0 ? slot / 2 : -(slot / 2) - 1);
        GameObject* point = engine.CreateObject("Spawn " + std::to_string(k), checkpoint);
        point->SetLocalPosition({-3.6f + 0.8f * static_cast<float>(column), 0.0f,
                                22.2f - 0.5f * static_cast<float>(rank)});
        stage->CharacterCheckpointSpawnPositions.push_back(point);
    }

    // The door pivots at the ground, so halving its height lowers the gate into the ground.
    GameObject* door = engine.CreateObject("IronDoor", root);
    door->SetLocalPosition({0.0f, 0.0f, kIronDoorZ});
    MakeBox(engine, *door, "Gate", &materials.IronDoorMat, {0.0f, kDoorHeight * 0.5f, 0.0f},
            {kDoorWidth, kDoorHeight, 0.3f});
    stage->IronDoor = door;
    const float wallWidth = kGroundHalfWidth - kDoorWidth * 0.5f;
    const float wallX = kDoorWidth * 0.5f + wallWidth * 0.5f;
    MakeBox(engine, *root, "WallLeft", &materials.WallMat, {-wallX, 0.6f, kIronDoorZ},
            {wallWidth, 1.2f, 0.4f});
    MakeBox(engine, *root, "WallRight", &materials.WallMat, {wallX, 0.6f, kIronDoorZ},
            {wallWidth, 1.2f, 0.4f});

    stage->MysteryBoxPref = MysteryBoxTemplate(materials);
    stage->TNTPref = TntTemplate(materials);
    stage->DynamitePref = DynamiteTemplate(materials);
    return stage;
}

static_assert(8 * 8 == kBaseSpawnPoints && 4 * 4 == kTileSpawnPoints);

}  // namespace

Prefab<WrapperHexagonController> StageTemplate(BoardMaterials& materials) {
    return Prefab<WrapperHexagonController>(
        [&materials](Engine& engine, GameObject* parent) { return BuildStage(engine, parent, materials); });
}

}  // namespace hexfront
