/*
 * Checks the board as the stage template lays it out, before any move is made: tile and spawn
 * point counts, the links between tiles, the fit on the screen and what blocks walking. Each test
 * builds its own harness from one level text without special tiles, so what is read back is the
 * template's own layout. Tiles are compared by the index the harness gives them, and the screen
 * test ties world positions to pixels through the camera and the input system.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "BoardHarness.h"
#include "level/StageLimits.h"
#include "platform/Collider.h"
#include "platform/Input.h"
#include "platform/NavMeshObstacle.h"
#include "scene/StageTemplate.h"

namespace hexfront {
namespace {

constexpr const char* kEmptyStage = R"({"ListWrapperHexagon":[
    {"NumbersOfEnemies":10,"NumbersOfEnemiesAtCheckpoints":4,"typesOfHexagon":[]}]})";

// Keeps the order of the input, so the comparisons below check the order of the links as well as
// their members.
std::vector<int> Indexes(const BoardHarness& h, const std::vector<Hexagon*>& tiles) {
    std::vector<int> out;
    for (const Hexagon* t : tiles) out.push_back(h.IndexOf(t));
    return out;
}

TEST(StageTemplate, HasTheTilesPointsAndDoorLevelsAreWrittenFor) {
    BoardHarness h;
    h.Build(kEmptyStage);
    WrapperHexagonController& stage = h.Stage();
    // Fatal on a mismatch, because the checks below read front(), back() and hexagons[5], which
    // need a filled list.
    ASSERT_EQ(stage.hexagons.size(), static_cast<std::size_t>(StageLimits::kTileCount));
    EXPECT_EQ(stage.BaseBlueHexagon->CharacterSpawnPositions.size(), 64u);
    EXPECT_EQ(stage.BaseRedHexagon->CharacterSpawnPositions.size(), 64u);
    EXPECT_EQ(stage.CharacterCheckpointSpawnPositions.size(), 40u);
    for (Hexagon* tile : stage.hexagons) EXPECT_EQ(tile->CharacterSpawnPositions.size(), 16u);
    ASSERT_NE(stage.IronDoor, nullptr);
    EXPECT_EQ(stage.IronDoor->localScale(), (Vec3{1.0f, 1.0f, 1.0f}));
    // Blue near the start, red near the far end, the door beyond red.
    const float blue = stage.BaseBlueHexagon->gameObject().WorldPosition().z;
    const float red = stage.BaseRedHexagon->gameObject().WorldPosition().z;
    EXPECT_LT(blue, stage.hexagons.front()->gameObject().WorldPosition().z);
    EXPECT_GT(red, stage.hexagons.back()->gameObject().WorldPosition().z);
    EXPECT_GT(stage.IronDoor->WorldPosition().z, red);
    EXPECT_LT(stage.IronDoor->WorldPosition().z, StageLayout::kStageLength);
    // Every spawn point of a list stands on its own spot; the defenders between red and the door.
    auto distinct = [](const std::vector<GameObject*>& points) {
        // Compares each pair once, with j starting past i so that no point is held against itself;
        // a list of 0 or 1 points counts as distinct.
        for (std::size_t i = 0; i < points.size(); ++i)
            for (std::size_t j = i + 1; j < points.size(); ++j)
                if (points[i]->WorldPosition() == points[j]->WorldPosition()) return false;
        return true;
    };
    EXPECT_TRUE(distinct(stage.BaseBlueHexagon->CharacterSpawnPositions));
    EXPECT_TRUE(distinct(stage.CharacterCheckpointSpawnPositions));
    EXPECT_TRUE(distinct(stage.hexagons[5]->CharacterSpawnPositions));
    for (GameObject* point : stage.CharacterCheckpointSpawnPositions) {
        EXPECT_GT(point->WorldPosition().z, red);
        EXPECT_LT(point->WorldPosition().z, stage.IronDoor->WorldPosition().z);
    }
}

// Row 0 holds tiles 0 to 2 and later rows five each, so row 1 is 3 to 7 and row 7 is 33 to 37.
// From an odd row, column c leads to columns c and c+1 of the next; from rows 2, 4 and 6 to c-1
// and c, less what falls off the edge: tile 3 reaches 8 and 9, tile 8 only 13. In the last row 33
// and 37 lead nowhere.
TEST(StageTemplate, NeighbourListsFollowTheStaggeredRows) {
    BoardHarness h;
    h.Build(kEmptyStage);
    struct Case {
        int tile;
        std::vector<int> forward;
        std::vector<int> back;
    };
    // -2 is the blue base, -3 the red base.
    const std::vector<Case> cases = {
        {0, {3, 4}, {-2}},        {1, {4, 5}, {-2}},       {2, {5, 6}, {-2}},
        {3, {8, 9}, {0}},         {7, {12}, {}},           {8, {13}, {3}},
        {12, {16, 17}, {6, 7}},   {13, {18, 19}, {8, 9}},  {28, {33}, {23}},
        {33, {}, {28, 29}},       {34, {-3}, {29, 30}},    {35, {-3}, {30, 31}},
        {36, {-3}, {31, 32}},     {37, {}, {32}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tile);
        // Order matters here: on equal costs the computer takes the earlier back neighbour, so a
        // reordered list would change its moves.
        EXPECT_EQ(Indexes(h, h.Tile(c.tile).forwardNeighbors), c.forward);
        EXPECT_EQ(Indexes(h, h.Tile(c.tile).backNeighbors), c.back);
    }
    EXPECT_EQ(Indexes(h, h.Stage().BaseBlueHexagon->forwardNeighbors), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Indexes(h, h.Stage().BaseRedHexagon->backNeighbors), (std::vector<int>{34, 35, 36}));
    // Every link has its way back, the red base's included: the player reaches it only through
    // the tiles the computer leaves it by.
    for (Hexagon* tile : h.Stage().hexagons)
        for (Hexagon* next : tile->forwardNeighbors) {
            const auto& back = next->backNeighbors;
            EXPECT_NE(std::find(back.begin(), back.end(), tile), back.end());
        }
    for (Hexagon* tile : h.Stage().BaseRedHexagon->backNeighbors)
        EXPECT_EQ(Indexes(h, tile->forwardNeighbors), (std::vector<int>{-3}));
}

TEST(StageTemplate, StageZeroFitsAPortraitScreenAndEveryTileTakesTaps) {
    BoardHarness h;
    h.Build(kEmptyStage);
    WrapperHexagonController& stage = h.Stage();
    // A copy, so that adding the two bases leaves the stage's own list alone.
    std::vector<Hexagon*> all = stage.hexagons;
    all.push_back(stage.BaseBlueHexagon);
    all.push_back(stage.BaseRedHexagon);
    Input& input = h.engine.System<Input>();
    for (Hexagon* tile : all) {
        SCOPED_TRACE(h.IndexOf(tile));
        Vec3 min, max;
        tile->BoxColider->WorldBounds(min, max);
        for (float x : {min.x, max.x})
            for (float z : {min.z, max.z}) {
                // The corners are taken on the ground, at y 0. A z above 0 puts the point in front
                // of the camera; a point behind it could otherwise still project to pixels inside
                // the screen.
                const Vec3 p = h.camera->WorldToScreenPoint({x, 0.0f, z});
                EXPECT_GT(p.z, 0.0f);
                EXPECT_GE(p.x, 0.0f);
                EXPECT_LE(p.x, h.camera->screenWidth);
                EXPECT_GE(p.y, 0.0f);
                EXPECT_LE(p.y, h.camera->screenHeight);
            }
        // The middle of the collider's top face: the local centre raised by half the height, then
        // carried into the world. A neighbour that covered this pixel would be returned instead
        // and fail the check.
        const Vec3 top = tile->gameObject().TransformPoint(tile->BoxColider->center() +
                                                           Vec3{0.0f, tile->BoxColider->size().y * 0.5f, 0.0f});
        const Vec3 pixel = h.camera->WorldToScreenPoint(top);
        EXPECT_EQ(input.ColliderAt({pixel.x, pixel.y}), tile->BoxColider);
    }
    const Vec3 door = h.camera->WorldToScreenPoint(stage.IronDoor->WorldPosition());
    EXPECT_GE(door.y, 0.0f);
}

TEST(StageTemplate, UnclaimedTilesBlockWalkingAndBasesDoNot) {
    BoardHarness h;
    h.Build(kEmptyStage);
    for (Hexagon* tile : h.Stage().hexagons) EXPECT_TRUE(tile->NavmeshObstacle->enabled);
    EXPECT_FALSE(h.Stage().BaseBlueHexagon->NavmeshObstacle->enabled);
    EXPECT_FALSE(h.Stage().BaseRedHexagon->NavmeshObstacle->enabled);
}

}  // namespace
}  // namespace hexfront
