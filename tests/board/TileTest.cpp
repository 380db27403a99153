/*
 * Drives single tiles through their changes and checks what each change leaves behind: look,
 * height, collider, obstacle, taps and claim state. Most tests call the tile's methods directly
 * instead of playing turns. Rises and claims take time and advance only while the harness runs
 * frames, 30 of them making half a second, so the frame counts between calls are part of what is
 * tested. Counters for claim ends and clicks show whether a change or a tap got through.
 */
#include <gtest/gtest.h>

#include <set>

#include "BoardHarness.h"
#include "LevelText.h"
#include "board/AIPathFinder.h"
#include "board/HexagonGround.h"
#include "board/HexagonGroundController.h"
#include "board/Tnt.h"
#include "crowd/Character.h"
#include "platform/Collider.h"
#include "platform/LineRenderer.h"
#include "platform/MeshRenderer.h"
#include "platform/NavMeshObstacle.h"
#include "platform/TextLabel.h"
#include "scene/BoardMaterials.h"

namespace hexfront {
namespace {

using LevelText::OneStage;
using LevelText::Tile;
using Kind = SpecialHexagonStatusEnum;

TEST(HexagonKind, ShowsItsLabelAndLook) {
    struct Case {
        Kind kind;
        int info;
        const char* text;
        bool labelShown;
        bool black;
    };
    const std::vector<Case> cases = {
        {Kind::none, 0, "", false, false},     {Kind::x2, 0, "x2", true, false},
        {Kind::x3, 0, "x3", true, false},      {Kind::black, 0, "", false, true},
        {Kind::cucumber, 0, "", true, false},  {Kind::lejyoner, 4, "", false, false},
        {Kind::tnt, 0, "", false, false},      {Kind::subtract, 5, "-5", true, false},
        {Kind::subtract, 0, "-0", true, false}, {Kind::portal, 0, "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.kind));
        // A fresh board for each case, because a label once shown stays shown and would carry over
        // into the next kind.
        BoardHarness h;
        h.Build(OneStage(""));
        Hexagon& tile = h.Tile(20);
        tile.SetBlackMat(&h.refs.materials->BlackMat);
        // The number is in place before the kind is applied: with subtract, 5 becomes "-5" and 0
        // still gives "-0", while a lejyoner's 4 shows no text.
        tile.SetSpecialHexagonStatusInfo(c.info);
        tile.SetSettingsOfSpecialHexagonStatus(c.kind);
        EXPECT_EQ(tile.SpecialHexagonStatus(), c.kind);
        EXPECT_EQ(tile.SpecialHexagonStatusText->text, c.text);
        EXPECT_EQ(tile.SpecialHexagonStatusText->gameObject().activeSelf(), c.labelShown);
        EXPECT_EQ(tile.meshRenderer->material() == &h.refs.materials->BlackMat, c.black);
        // A later plain kind clears the text but never hides the label.
        tile.SetSettingsOfSpecialHexagonStatus(Kind::none);
        EXPECT_EQ(tile.SpecialHexagonStatusText->text, "");
        EXPECT_EQ(tile.SpecialHexagonStatusText->gameObject().activeSelf(), c.labelShown);
    }
}

TEST(HexagonKind, ABlackTileIgnoresTapsClaimsAndRises) {
    BoardHarness h;
    h.Build(OneStage(Tile(3, 1, 3)));
    Hexagon& tile = h.Tile(3, 1);
    tile.SetMaterialAndYScale(1.55f, 0.0f, &h.refs.materials->HexagonBlueMat, false);
    tile.ChangeHexagon(HexagonStatusEnum::blue, &h.refs.materials->HexagonLightBlueMat);
    int claimEnds = 0;
    tile.TweenOnComplateAction.Add(&claimEnds, "count", [&claimEnds](Hexagon*) { ++claimEnds; });
    // Longer than the 30 frames of a rise or a claim, so a change that was merely late would show
    // as well.
    h.RunFrames(40);
    h.Tap(tile);
    EXPECT_EQ(h.clicksSeen, 0);
    EXPECT_EQ(claimEnds, 0);
    EXPECT_EQ(tile.HexagonStatus(), HexagonStatusEnum::none);
    EXPECT_FLOAT_EQ(tile.gameObject().localScale().y, 1.0f);
    EXPECT_EQ(tile.meshRenderer->material(), &h.refs.materials->BlackMat);
}

TEST(HexagonHeight, TakesTapsOnlyOnceARiseHasEndedAndKeepsTakingThemWhenLowered) {
    BoardHarness h;
    h.Build(OneStage(""));
    Hexagon& tile = h.Tile(20);
    tile.SetMaterialAndYScale(1.55f, 0.0f, &h.refs.materials->HexagonBlueMat, false);
    EXPECT_EQ(tile.meshRenderer->material(), &h.refs.materials->HexagonBlueMat);  // at once
    // One frame short of the 30 a rise takes. The height read below is already full although the
    // tap was not taken, so height alone does not tell whether a tile takes taps.
    h.RunFrames(29);
    h.Tap(tile);
    EXPECT_EQ(h.clicksSeen, 0);
    EXPECT_FLOAT_EQ(tile.gameObject().localScale().y, 1.55f);
    tile.SetMaterialAndYScale(1.0f, 0.0f, &h.refs.materials->DefaultMat, false);
    h.RunFrames(30);
    EXPECT_FLOAT_EQ(tile.gameObject().localScale().y, 1.0f);
    // Lowering leaves the tile open to taps, so this click arrives; the reset below is what closes
    // it.
    h.Tap(tile);
    EXPECT_EQ(h.clicksSeen, 1);  // the turn engine decides that it does not count
    tile.ResetHexagon();
    h.Tap(tile);
    EXPECT_EQ(h.clicksSeen, 1);
}

TEST(HexagonHeight, ALejyonerTileCarriesItsSoldiersUpAndDown) {
    BoardHarness h;
    h.Build(OneStage(Tile(2, 1, 5, 2)));
    Hexagon& tile = h.Tile(2, 1);
    // A lejyoner tile starts low, at 0.3, with its own collider centre and no active obstacle; a
    // plain tile starts at 1.0 with its obstacle on.
    EXPECT_FLOAT_EQ(tile.gameObject().localScale().y, 0.3f);
    EXPECT_EQ(tile.BoxColider->center(), Hexagon::kLejyonerColliderCenter);
    EXPECT_FALSE(tile.NavmeshObstacle->enabled);
    std::vector<GameObject*> soldiers;
    for (int i = 0; i < 2; ++i) {
        GameObject* o = h.engine.CreateObject("Soldier");
        o->SetWorldPosition({0.0f, 0.3f, 0.0f});
        tile.AddLejyoner(o->AddComponent<Character>(), *o);
        soldiers.push_back(o);
    }
    tile.SetMaterialAndYScale(1.55f, 0.0f, &h.refs.materials->HexagonBlueMat, false);
    // At 60 frames a second, 22 frames are 0.367 s and 23 are 0.383 s, so this is the first frame
    // past 0.375 s. The soldiers are up by then, while the tile still rises until frame 30.
    h.RunFrames(23);  // 0.375 s
    for (GameObject* o : soldiers) EXPECT_FLOAT_EQ(o->WorldPosition().y, 1.55f);
    EXPECT_LT(tile.gameObject().localScale().y, 1.55f);
    h.RunFrames(7);
    EXPECT_FLOAT_EQ(tile.gameObject().localScale().y, 1.55f);
    tile.SetMaterialAndYScale(1.0f, 0.0f, &h.refs.materials->DefaultMat, false);
    h.RunFrames(30);
    EXPECT_FLOAT_EQ(tile.gameObject().localScale().y, 0.3f);  // a lejyoner tile rests low
    for (GameObject* o : soldiers) EXPECT_FLOAT_EQ(o->WorldPosition().y, 0.3f);

    int claimEnds = 0;
    tile.TweenOnComplateAction.Add(&claimEnds, "count", [&claimEnds](Hexagon*) { ++claimEnds; });
    // The claim brings the ordinary collider back. The tile already lies at 0.3, the height other
    // claims sink to, and the end is reported after one frame instead of 30.
    tile.ChangeHexagon(HexagonStatusEnum::red, &h.refs.materials->HexagonLightRedMat);
    EXPECT_EQ(tile.BoxColider->center(), Hexagon::kColliderCenter);
    EXPECT_EQ(tile.BoxColider->size(), Hexagon::kColliderSize);
    h.RunFrames(1);  // 0.01 s
    EXPECT_EQ(claimEnds, 1);
    EXPECT_EQ(tile.HexagonStatus(), HexagonStatusEnum::red);
}

TEST(HexagonClaim, SinksOverHalfASecondAndASubtractTileOpensAtOnce) {
    struct Case {
        const char* name;
        int kind;
        bool walkableAtOnce;
    };
    for (const Case& c : std::vector<Case>{{"plain", 0, false}, {"x2", 1, false}, {"subtract", 7, true}}) {
        SCOPED_TRACE(c.name);
        BoardHarness h;
        h.Build(OneStage(c.kind ? Tile(4, 2, c.kind, 3) : ""));
        Hexagon& tile = h.Tile(4, 2);
        int claimEnds = 0;
        tile.TweenOnComplateAction.Add(&claimEnds, "count", [&claimEnds](Hexagon*) { ++claimEnds; });
        tile.ChangeHexagon(HexagonStatusEnum::blue, &h.refs.materials->HexagonLightBlueMat);
        EXPECT_EQ(tile.meshRenderer->material(), &h.refs.materials->HexagonLightBlueMat);
        // An enabled obstacle means blocked, hence the negation. The subtract tile is open as soon
        // as the claiming call returns; the plain and x2 tiles are still blocked.
        EXPECT_EQ(!tile.NavmeshObstacle->enabled, c.walkableAtOnce);
        // 29 frames and then one more pin the end to frame 30: an earlier end fails the first
        // check, a later one the second.
        h.RunFrames(29);
        EXPECT_EQ(claimEnds, 0);
        h.RunFrames(1);
        EXPECT_EQ(claimEnds, 1);
        EXPECT_FLOAT_EQ(tile.gameObject().localScale().y, 0.3f);
        // Opening switches the obstacle off and also leaves its centre 10 below the tile; the
        // subtract tile, already open, ends up the same.
        tile.SetHexagonWalkable();
        EXPECT_FALSE(tile.NavmeshObstacle->enabled);
        EXPECT_EQ(tile.NavmeshObstacle->center(), (Vec3{0.0f, -10.0f, 0.0f}));
    }
}

TEST(HexagonBoom, MarksTheTileAndItsDirectNeighboursOnly) {
    BoardHarness h;
    h.Build(OneStage(""));
    Hexagon& centre = h.Tile(15);
    // Tile 15 lies in the middle of row 3: itself, 20 and 21 ahead, 10 and 11 behind make the 5
    // checked at the end. That count also keeps the test from passing on empty neighbour lists.
    std::set<const Hexagon*> expected{&centre};
    for (Hexagon* t : centre.forwardNeighbors) expected.insert(t);
    for (Hexagon* t : centre.backNeighbors) expected.insert(t);
    for (bool flag : {true, false}) {
        centre.Boom(flag);
        for (Hexagon* t : h.Stage().hexagons)
            EXPECT_EQ(t->BoomEnabled(), flag && expected.count(t) > 0) << h.IndexOf(t);
    }
    EXPECT_EQ(expected.size(), 5u);
}

TEST(HexagonReset, BringsAClaimedDressedTileBackToPlain) {
    BoardHarness h;
    h.Build(OneStage(Tile(3, 2, 4)));  // a mystery box
    Hexagon& tile = h.Tile(3, 2);
    ASSERT_NE(tile.MysteryBox(), nullptr);
    // The calls from here on give the reset something to undo: the rise opens the tile to taps,
    // the claim sets owner, material and height, the opening moves the obstacle, and Boom sets the
    // mark.
    tile.SetMaterialAndYScale(1.55f, 0.0f, &h.refs.materials->HexagonBlueMat, false);
    h.RunFrames(30);
    tile.ChangeHexagon(HexagonStatusEnum::blue, &h.refs.materials->HexagonLightBlueMat);
    tile.SetHexagonWalkable();
    tile.Boom(true);
    h.RunFrames(30);
    tile.ResetHexagon();
    EXPECT_EQ(tile.SpecialHexagonStatusText->text, "");
    EXPECT_TRUE(tile.SpecialHexagonStatusText->gameObject().activeSelf());  // kept as it was
    EXPECT_FALSE(tile.MysteryBox()->activeSelf());
    EXPECT_EQ(tile.HexagonStatus(), HexagonStatusEnum::none);
    EXPECT_EQ(tile.SpecialHexagonStatus(), Kind::none);
    EXPECT_FALSE(tile.CanBeCooked());
    EXPECT_FALSE(tile.BoomEnabled());
    EXPECT_EQ(tile.meshRenderer->material(), &h.refs.materials->DefaultMat);
    EXPECT_EQ(tile.gameObject().localScale(), (Vec3{1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(tile.gameObject().WorldPosition().y, 0.0f);
    EXPECT_EQ(tile.BoxColider->center(), Hexagon::kColliderCenter);
    EXPECT_EQ(tile.BoxColider->size(), Hexagon::kColliderSize);
    EXPECT_TRUE(tile.NavmeshObstacle->enabled);
    EXPECT_EQ(tile.NavmeshObstacle->center(), (Vec3{}));
    // Its path cost points are back at the origin.
    const Vec3 at = tile.gameObject().WorldPosition();
    // The cost adds the distances to the base and to the target, so with both at (0, 0, 0) it is
    // twice the tile's own distance from there.
    EXPECT_FLOAT_EQ(tile.PathFindingFCost(), 2.0f * Length(at));
}

TEST(PathCost, IsTheSumOfBothDistancesReadFresh) {
    struct Case {
        Vec3 tile, base, target;
        float cost;
    };
    // By hand: (3, 0, 4) lies 5 from the origin, counted twice for 10; the second case is 3 + 3;
    // in the third the base lies on the tile, leaving 0 + 3.
    const std::vector<Case> cases = {
        {{3, 0, 4}, {0, 0, 0}, {0, 0, 0}, 10.0f},
        {{0, 0, 0}, {3, 0, 0}, {0, 0, -3}, 6.0f},
        {{1, 2, 2}, {1, 2, 2}, {1, 2, 5}, 3.0f},
    };
    Engine engine;
    GameObject* object = engine.CreateObject("Tile");
    auto* cost = object->AddComponent<AIPathFinder>();
    for (const Case& c : cases) {
        object->SetWorldPosition(c.tile);
        cost->SetBaseHexagonPos(c.base);
        cost->SetTargetHexagonPos(c.target);
        EXPECT_FLOAT_EQ(cost->FCost(), c.cost);
    }
    // Moving the red front shows in the next read.
    cost->SetBaseHexagonPos({1, 2, 6});
    // The tile is still at (1, 2, 2) and the target at (1, 2, 5), so 4 to the moved base plus 3
    // makes 7.
    EXPECT_FLOAT_EQ(cost->FCost(), 7.0f);
}

TEST(TntWire, RunsFromTheChargeToItsDynamite) {
    BoardHarness h;
    // Kind 6 puts the charge on row 2, column 2; the last two numbers, 5 and 3, are the row and
    // column its dynamite goes to.
    h.Build(OneStage(Tile(2, 2, 6, 0, 5, 3)));
    Hexagon& tile = h.Tile(2, 2);
    Hexagon& second = h.Tile(5, 3);
    ASSERT_NE(tile.Tnt(), nullptr);
    ASSERT_NE(tile.Dynamite(), nullptr);
    EXPECT_EQ(tile.HavingDynamiteHexagon, &second);
    const Vec3 tileAt = tile.gameObject().WorldPosition();
    const Vec3 secondAt = second.gameObject().WorldPosition();
    EXPECT_EQ(tile.Tnt()->gameObject().WorldPosition(), (Vec3{tileAt.x, 1.9f, tileAt.z}));
    EXPECT_EQ(tile.Dynamite()->gameObject().WorldPosition(), (Vec3{secondAt.x, 1.75f, secondAt.z}));
    const LineRenderer& wire = *tile.Tnt()->lineRenderer;
    EXPECT_EQ(wire.points[0], tile.Tnt()->OutPoint->WorldPosition());
    EXPECT_EQ(wire.points[1], tile.Dynamite()->Inpoint->WorldPosition());
    // The charge holds the very point object of its dynamite, not just an equal position.
    EXPECT_EQ(tile.Tnt()->Inpoint, tile.Dynamite()->Inpoint);
}

TEST(GroundTint, EveryTileTakesAGreenOfItsOwn) {
    BoardHarness h;
    HexagonGroundController& ground = *h.refs.groundController;
    // With no ground tiles the loop below would check nothing and the count of copies would still
    // match.
    ASSERT_FALSE(ground.HexagonGrounds.empty());
    const Color only{0.2f, 0.7f, 0.25f, 1.0f};
    // With a single green in the list, the expected colour is certain however a tile picks its
    // own.
    ground.GreenColor = {only};
    h.RunFrames(1);
    std::set<const Material*> copies;
    for (HexagonGround* tile : ground.HexagonGrounds) {
        EXPECT_EQ(tile->meshRenderer->material()->color, only);
        copies.insert(tile->meshRenderer->material());
    }
    // As many different materials as tiles means that no two share one. The common GroundMat must
    // keep its colour, which shows that the tint went to the copies.
    EXPECT_EQ(copies.size(), ground.HexagonGrounds.size());
    EXPECT_EQ(h.refs.materials->GroundMat.color, (Color{0.36f, 0.66f, 0.3f, 1.0f}));
}

}  // namespace
}  // namespace hexfront
