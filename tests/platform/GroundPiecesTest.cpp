/*
 * Checks how announced surfaces and obstacles become an ordered list of world boxes, and how
 * changes to them are noticed. Pieces go in through Announce, join the list at TakeIn, and are
 * measured by Look, which also reports whether surfaces or obstacles differ from the Look before.
 * A test therefore needs one Look as a baseline before it changes anything.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/GroundPieces.h"
#include "platform/NavMeshObstacle.h"
#include "platform/NavMeshSurface.h"

namespace hexfront {
namespace {

// One surface and one obstacle under a holder, as a tile stands in its stage.
struct Pieces {
    // Announces, takes in and looks once, so the next Look reports just what a test changed. The
    // tile stands at (1, 2) from its stage's origin, so turning the stage carries the tile to
    // another place as well.
    Pieces() {
        ground = engine.CreateObject("Ground");
        surface = ground->AddComponent<NavMeshSurface>(Vec3{}, Vec3{10.0f, 0.1f, 10.0f});
        stage = engine.CreateObject("Stage");
        tile = engine.CreateObject("Tile");
        tile->SetParent(stage);
        tile->SetLocalPosition({1.0f, 0.0f, 2.0f});
        obstacle = tile->AddComponent<NavMeshObstacle>();
        pieces.Announce(obstacle);
        pieces.Announce(surface);
        pieces.TakeIn();
        pieces.Look();
    }
    // Declared first and so destroyed last: the objects outlive the pieces that were told of them.
    Engine engine{1};
    GroundPieces pieces;
    GameObject *ground, *stage, *tile;  // owned by the engine
    NavMeshSurface* surface;
    NavMeshObstacle* obstacle;
};

// Objects are made at x = 0, 2 and 4 but announced as 4, 0, then 2. The middle of each box on x
// tells which object it came from, so box i must be centred on 2i.
TEST(GroundPieces, PiecesAreTakenInSceneOrderWhateverOrderTheyCameIn) {
    Engine engine{1};
    GroundPieces pieces;
    std::vector<NavMeshObstacle*> made;
    for (int i = 0; i < 3; ++i) {
        GameObject* o = engine.CreateObject("Tile");
        o->SetLocalPosition({static_cast<float>(i) * 2.0f, 0.0f, 0.0f});
        made.push_back(o->AddComponent<NavMeshObstacle>());
    }
    pieces.Announce(made[2]);
    pieces.Announce(made[0]);
    pieces.TakeIn();
    pieces.Announce(made[1]);  // a later arrival joins in its place, not at the end
    pieces.TakeIn();
    pieces.Look();
    ASSERT_EQ(pieces.obstacleBoxes().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const PieceBox& box = pieces.obstacleBoxes()[i];
        EXPECT_FLOAT_EQ((box.min.x + box.max.x) * 0.5f, static_cast<float>(i) * 2.0f);
    }
}

TEST(GroundPieces, ALookTellsWhetherTheSurfacesOrTheObstaclesPlanChanged) {
    // The two flags are what Look should report after the change. Only the plan, x and z, counts:
    // a tile scaled to 1.55 in height reports nothing, while a move of 0.5 along x does.
    struct Case {
        const char* change;
        std::function<void(Pieces&)> make;
        bool surfaces, obstacles;
    };
    const Case cases[] = {
        {"nothing", [](Pieces&) {}, false, false},
        {"a tile rises", [](Pieces& p) { p.tile->SetLocalScale({1.0f, 1.55f, 1.0f}); }, false, false},
        {"a tile moves over the ground", [](Pieces& p) { p.tile->SetLocalPosition({1.5f, 0.0f, 2.0f}); }, false, true},
        {"its stage moves", [](Pieces& p) { p.stage->SetLocalPosition({0.0f, 0.0f, 24.0f}); }, false, true},
        {"its stage turns", [](Pieces& p) { p.stage->SetLocalRotation(Quat::FromYawDegrees(90.0f)); }, false, true},
        {"an obstacle grows", [](Pieces& p) { p.obstacle->SetSize({3.0f, 1.0f, 3.0f}); }, false, true},
        {"an obstacle is switched off", [](Pieces& p) { p.obstacle->enabled = false; }, false, true},
        {"a tile's object is put away", [](Pieces& p) { p.tile->SetActive(false); }, false, true},
        {"the ground moves", [](Pieces& p) { p.ground->SetLocalPosition({0.0f, 0.0f, 5.0f}); }, true, false},
        {"the ground is set to the size it has", [](Pieces& p) { p.surface->SetSize(p.surface->size()); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // A fresh set for each case keeps one change from showing in the next.
        Pieces p;
        c.make(p);
        // There is no TakeIn between the change and this Look, so switching off or putting away a
        // piece has to be seen by Look alone.
        const GroundPieces::Changes changed = p.pieces.Look();
        EXPECT_EQ(changed.surfaces, c.surfaces);
        EXPECT_EQ(changed.obstacles, c.obstacles);
        const GroundPieces::Changes again = p.pieces.Look();
        EXPECT_FALSE(again.surfaces || again.obstacles) << "a change is told once";
    }
}

}  // namespace
}  // namespace hexfront
