/*
 * Walks agents over real ground in a running Engine and judges them by where they end up. A test
 * lays surfaces and obstacles, adds agents, gives them destinations and steps the engine; the
 * walkable ground and the agents' moves are worked out during those steps. Changes to walls or
 * holders are therefore followed by at least one frame before their effect is relied on. Many
 * checks run after every frame, since a body that cut through a wall could still finish in the
 * right place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/NavMeshAgent.h"
#include "platform/NavMeshObstacle.h"
#include "platform/NavMeshSurface.h"
#include "platform/Navigation.h"
#include "platform/WalkableGrid.h"

namespace hexfront {
namespace {

// A square of ground 20 by 20 about the origin, so x and z run from -10 to 10, with helpers to
// furnish it. The pointers the helpers return are good only while this object's engine lives.
struct Ground {
    explicit Ground(std::int64_t seed = 1) : engine(seed) {
        GameObject* g = engine.CreateObject("Ground");
        g->AddComponent<NavMeshSurface>(Vec3{0.0f, 0.0f, 0.0f}, Vec3{20.0f, 0.1f, 20.0f});
    }
    // The object carries no scale or turn, so the centre and size given here are the obstacle's
    // world box, and the same two values can be handed to Inside.
    NavMeshObstacle* Wall(Vec3 centre, Vec3 size) {
        GameObject* o = engine.CreateObject("Wall");
        o->SetLocalPosition(centre);
        auto* ob = o->AddComponent<NavMeshObstacle>();
        ob->SetSize(size);
        return ob;
    }
    // The object is put in place before the component is added, so the agent starts out at its
    // intended position.
    NavMeshAgent* Agent(Vec3 at) {
        GameObject* o = engine.CreateObject("Agent");
        o->SetLocalPosition(at);
        return o->AddComponent<NavMeshAgent>();
    }
    Engine engine;
};

// Compares in plan only, ignoring height, and strictly: a point exactly on the edge is outside. It
// tests the agent's centre, with no allowance for the width of its body.
bool Inside(const Vec3& p, const Vec3& centre, const Vec3& size) {
    return std::fabs(p.x - centre.x) < size.x * 0.5f && std::fabs(p.z - centre.z) < size.z * 0.5f;
}

// The wall covers x from -7 to 9 and z from -1 to 1, leaving 3 free on the left and 1 on the
// right. Starts at z = -6 and -6.7 and a goal at z = 6 force every agent past it.
TEST(Navigation, AgentsWalkAroundEnabledObstaclesAndThroughDisabledOnes) {
    // A wall across the middle leaving a lane about two tiles wide at one end.
    const Vec3 wallCentre{1.0f, 0.0f, 0.0f}, wallSize{16.0f, 1.0f, 2.0f};
    for (bool wallOn : {true, false}) {
        SCOPED_TRACE(wallOn ? "wall on" : "wall off");
        Ground g;
        NavMeshObstacle* wall = g.Wall(wallCentre, wallSize);
        wall->enabled = wallOn;
        std::vector<NavMeshAgent*> agents;
        for (int i = 0; i < 12; ++i) agents.push_back(g.Agent({-4.0f + 0.7f * static_cast<float>(i % 6), 0.0f,
                                                              -6.0f - 0.7f * static_cast<float>(i / 6)}));
        for (NavMeshAgent* a : agents) ASSERT_TRUE(a->SetDestination({-2.0f, 0.0f, 6.0f}));
        // Tells a straight walk from a detour: with the wall off somebody must be seen inside its
        // box, which shows that a disabled obstacle really opens the ground.
        bool crossed = false;
        for (int f = 0; f < 60 * 20; ++f) {
            g.engine.StepFrame();
            for (NavMeshAgent* a : agents) {
                Vec3 p = a->gameObject().WorldPosition();
                if (wallOn) {
                    ASSERT_FALSE(Inside(p, wallCentre, wallSize)) << "frame " << f;
                }
                if (Inside(p, wallCentre, wallSize)) crossed = true;
            }
        }
        EXPECT_EQ(crossed, !wallOn);
        for (NavMeshAgent* a : agents) {
            Vec3 p = a->gameObject().WorldPosition();
            // The goal is at z = 6, but twelve bodies cannot share one point, so being well past
            // the wall is enough.
            EXPECT_GT(p.z, 3.0f);  // everybody got to the far side
        }
    }
}

TEST(Navigation, PathsPlannedAfterAWallIsSwappedFollowTheNewWall) {
    // Two walls across the middle, each leaving a lane at the opposite end. The crowd first
    // crosses by the lane of one; then the walls swap and it is sent back to a point beside the
    // old lane, which the new wall now closes: it must take the far lane.
    const Vec3 wallSize{16.0f, 1.0f, 2.0f};
    // The names say where the lane is, not where the wall sits: laneRight covers x from -9 to 7
    // and leaves 3 free on the right, laneLeft covers -7 to 9 and leaves 3 on the left.
    const Vec3 laneRight{-1.0f, 0.0f, 0.0f}, laneLeft{1.0f, 0.0f, 0.0f};
    Ground g;
    NavMeshObstacle* first = g.Wall(laneRight, wallSize);
    NavMeshObstacle* second = g.Wall(laneLeft, wallSize);
    // Switched off before the first step; both walls together would cover x from -9 to 9 and leave
    // no real lane.
    second->enabled = false;
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 8; ++i) agents.push_back(g.Agent({-3.0f + 0.7f * static_cast<float>(i % 4), 0.0f,
                                                         -6.0f - 0.7f * static_cast<float>(i / 4)}));
    for (NavMeshAgent* a : agents) ASSERT_TRUE(a->SetDestination({2.0f, 0.0f, 6.0f}));
    g.engine.RunSeconds(12.0);
    // The way back proves something only if everybody has crossed, so the test stops here
    // otherwise.
    for (NavMeshAgent* a : agents) ASSERT_GT(a->gameObject().WorldPosition().z, 3.0f);

    first->enabled = false;
    second->enabled = true;
    // One frame passes between the swap and the new destinations, so the ground can follow the
    // walls before paths are planned on it.
    g.engine.StepFrame();
    for (NavMeshAgent* a : agents) ASSERT_TRUE(a->SetDestination({6.0f, 0.0f, -6.0f}));
    for (int f = 0; f < 60 * 30; ++f) {
        g.engine.StepFrame();
        // Only the new wall is checked, on each frame: an agent still following the old lane to
        // (6, -6) would be caught inside it.
        for (NavMeshAgent* a : agents) ASSERT_FALSE(Inside(a->gameObject().WorldPosition(), laneLeft, wallSize)) << f;
    }
    for (NavMeshAgent* a : agents) EXPECT_LT(a->gameObject().WorldPosition().z, -3.0f);
}

// The agents start in 6 rows of 25, half a unit apart, and all head for (0, 4). The test measures
// how many gathered, how far the last one is, and the closest pair.
TEST(Navigation, ACrowdSentToOnePointSpreadsInsteadOfStacking) {
    Ground g;
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 150; ++i)
        agents.push_back(g.Agent({-6.0f + 0.5f * static_cast<float>(i % 25), 0.0f, -8.0f + 0.5f * static_cast<float>(i / 25)}));
    for (NavMeshAgent* a : agents) a->SetDestination({0.0f, 0.0f, 4.0f});
    g.engine.RunSeconds(12.0);
    int close = 0;
    float minGap = 10.0f, farthest = 0.0f;
    for (std::size_t i = 0; i < agents.size(); ++i) {
        Vec3 p = agents[i]->gameObject().WorldPosition();
        if (std::fabs(p.x) < 3.5f && std::fabs(p.z - 4.0f) < 3.5f) ++close;
        farthest = std::max(farthest, std::sqrt(p.x * p.x + (p.z - 4.0f) * (p.z - 4.0f)));
        // Starting at i + 1 takes each pair once and leaves out an agent's distance to itself,
        // which would make the gap zero.
        for (std::size_t j = i + 1; j < agents.size(); ++j) {
            Vec3 q = agents[j]->gameObject().WorldPosition();
            minGap = std::min(minGap, std::sqrt((p.x - q.x) * (p.x - q.x) + (p.z - q.z) * (p.z - q.z)));
        }
    }
    EXPECT_GT(close, 80);  // they gathered around the point
    // Unlike the count above, this bound holds for every agent, so not one may be left behind on
    // the way.
    EXPECT_LT(farthest, Separation::kSettleRange + 0.5f);
    EXPECT_GT(minGap, 0.25f);  // and nobody stands inside another
}

// A big crowd squeezed into a lane keeps every body on the ground, pressed against the lane's
// edges as it is; and a narrow way that joins the lane end to end (a door to the next stage)
// still lets it through, the seam between the two pieces of ground no wall.
TEST(Navigation, ACrowdPressedAgainstTheGroundsEdgeKeepsEveryBodyOnIt) {
    Engine engine(2);
    constexpr float kHalfLane = 2.0f, kHalfDoor = 0.8f, kRadius = WalkableGrid::kObstacleMargin;
    // Three pieces laid edge to edge along z: the lane from -5 to 5, the door from 5 to 7 and 1.6
    // wide, and the far ground from 7 to 17.
    engine.CreateObject("Lane")->AddComponent<NavMeshSurface>(Vec3{0.0f, 0.0f, 0.0f}, Vec3{2.0f * kHalfLane, 0.1f, 10.0f});
    engine.CreateObject("Door")->AddComponent<NavMeshSurface>(Vec3{0.0f, 0.0f, 6.0f}, Vec3{2.0f * kHalfDoor, 0.1f, 2.0f});
    engine.CreateObject("Beyond")->AddComponent<NavMeshSurface>(Vec3{0.0f, 0.0f, 12.0f}, Vec3{2.0f * kHalfLane, 0.1f, 10.0f});
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 240; ++i) {
        GameObject* o = engine.CreateObject("Agent");
        // Nine abreast from x = -1.6 to 1.6, in rows 0.3 apart from z = -4.5 to 3.3, so the lane
        // is packed from the start.
        o->SetLocalPosition({-1.6f + 0.4f * static_cast<float>(i % 9), 0.0f, -4.5f + 0.3f * static_cast<float>(i / 9)});
        agents.push_back(o->AddComponent<NavMeshAgent>());
    }
    // The centre must keep a body's margin from the side edges, half the door's width between z =
    // 5 and 7 and half the lane's elsewhere. The added 1e-4 allows for float rounding.
    auto onGround = [&](const Vec3& p) {
        const float half = p.z > 5.0f && p.z < 7.0f ? kHalfDoor : kHalfLane;
        return std::fabs(p.x) <= half - kRadius + 1e-4f;
    };
    // The first goal lies close to the right edge and presses the crowd against it; the second
    // sends the same crowd, from wherever it then stands, through the door.
    for (const Vec3 goal : {Vec3{1.7f, 0.0f, -1.0f}, Vec3{0.0f, 0.0f, 14.0f}}) {
        for (NavMeshAgent* a : agents) a->SetDestination(goal);
        for (int f = 0; f < 60 * 20; ++f) {
            engine.StepFrame();
            for (NavMeshAgent* a : agents) ASSERT_TRUE(onGround(a->gameObject().WorldPosition())) << "frame " << f;
        }
    }
    int through = 0;
    for (NavMeshAgent* a : agents) through += a->gameObject().WorldPosition().z > 7.0f ? 1 : 0;
    // Up to 39 of the 240 may still be on their way, as the door lets through only a few at a
    // time.
    EXPECT_GT(through, 200) << "the crowd went through the door";
}

// Stopping is a pause: the position stays exactly the same, the destination is kept, and clearing
// isStopped is enough to go on. Switching off drops the path and refuses new destinations until
// the agent is on again.
TEST(Navigation, StoppedAgentsKeepTheirDestinationAndOffAgentsForgetIt) {
    Ground g;
    NavMeshAgent* a = g.Agent({0.0f, 0.0f, -5.0f});
    a->SetDestination({0.0f, 0.0f, 5.0f});
    g.engine.RunSeconds(0.5);
    a->isStopped = true;
    Vec3 at = a->gameObject().WorldPosition();
    g.engine.RunSeconds(0.5);
    EXPECT_TRUE(a->gameObject().WorldPosition() == at);
    EXPECT_TRUE(a->destination() == (Vec3{0.0f, 0.0f, 5.0f}));
    a->isStopped = false;
    g.engine.RunSeconds(5.0);
    EXPECT_NEAR(a->gameObject().WorldPosition().z, 5.0f, 0.05f);

    a->SetOn(false);
    EXPECT_FALSE(a->hasPath());
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_FALSE(a->SetDestination({1.0f, 0.0f, 1.0f}));
    a->SetOn(true);
    EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_FALSE(g.Agent({30.0f, 0.0f, 0.0f})->isOnNavMesh());  // beyond the ground
}

// Start and goal share x = 4, so the walker's velocity must lie wholly along z and its x be
// exactly zero. The released agent was made first, so removing it disturbs the place of the one
// after it.
TEST(Navigation, AnAgentsVelocityIsItsLastStepsMoveAndFollowsItWhenAnEarlierAgentIsReleased) {
    Ground g;
    NavMeshAgent* released = g.Agent({-4.0f, 0.0f, -5.0f});  // takes the first slot
    NavMeshAgent* walker = g.Agent({4.0f, 0.0f, -5.0f});
    EXPECT_EQ(walker->velocity(), Vec3{}) << "before its first step";
    walker->SetDestination({4.0f, 0.0f, 5.0f});
    g.engine.RunSeconds(0.5);
    EXPECT_NEAR(walker->velocity().z, walker->speed, 1e-3f);
    EXPECT_EQ(walker->velocity().x, 0.0f);
    EXPECT_EQ(released->velocity(), Vec3{}) << "it stands";

    // From here on the pointer to the released agent must not be used.
    g.engine.Release(&released->gameObject());
    g.engine.RunSeconds(0.1);
    EXPECT_NEAR(walker->velocity().z, walker->speed, 1e-3f) << "its speed moved to its new slot with it";

    // No frame is run before the check: switching off has to clear the velocity at once.
    walker->SetOn(false);
    EXPECT_EQ(walker->velocity(), Vec3{}) << "switched off";
    walker->SetOn(true);
    // Needed again because switching off made the agent forget where it was going.
    walker->SetDestination({4.0f, 0.0f, 5.0f});
    g.engine.RunSeconds(6.0);
    EXPECT_EQ(walker->velocity(), Vec3{}) << "arrived";
}

// Two counts are told apart: tracked agents include one whose object is inactive, listed agents
// are those that take part in the steps.
TEST(Navigation, OnlyAgentsOfActiveObjectsTakePartAndAReleasedOneLeavesTheOthersWalking) {
    Ground g;
    NavMeshAgent* walker = g.Agent({-4.0f, 0.0f, -5.0f});
    NavMeshAgent* pooled = g.Agent({4.0f, 0.0f, -5.0f});
    NavMeshAgent* released = g.Agent({0.0f, 0.0f, -5.0f});
    Navigation& nav = g.engine.System<Navigation>();
    // Each goes straight ahead at its own x, 4 apart, so that they do not get in each other's way.
    for (NavMeshAgent* a : {walker, pooled, released}) a->SetDestination({a->gameObject().localPosition().x, 0.0f, 5.0f});
    g.engine.RunSeconds(0.5);
    EXPECT_EQ(nav.ListedAgents(), 3u);

    // A pooled agent leaves the steps and forgets its path, as one switched off does.
    pooled->gameObject().SetActive(false);
    g.engine.RunSeconds(0.1);
    EXPECT_EQ(nav.ListedAgents(), 2u);
    EXPECT_FALSE(pooled->hasPath());
    const Vec3 parked = pooled->gameObject().WorldPosition();

    g.engine.Release(&released->gameObject());
    g.engine.RunSeconds(0.1);
    // The pooled agent is still tracked beside the walker, but the walker alone is listed.
    EXPECT_EQ(nav.TrackedAgents(), 2u);
    EXPECT_EQ(nav.ListedAgents(), 1u);

    // Back from the pool it walks again; the one that walked on got where it was going.
    pooled->gameObject().SetActive(true);
    // Must succeed as soon as the object is active again, before another step has run.
    EXPECT_TRUE(pooled->SetDestination({4.0f, 0.0f, 5.0f}));
    g.engine.RunSeconds(6.0);
    EXPECT_EQ(nav.ListedAgents(), 2u);
    EXPECT_NEAR(walker->gameObject().WorldPosition().z, 5.0f, 0.05f);
    EXPECT_NEAR(pooled->gameObject().WorldPosition().z, 5.0f, 0.05f) << "from " << parked.z;
}

// Each run builds its own ground and engine from the same seed, so nothing is shared. Neighbours
// are sent to opposite sides, x = 3 and -3, to make their ways cross in front of the wall, and the
// positions are then compared exactly, without tolerance.
TEST(Navigation, TheSameStartGivesTheSamePositions) {
    auto run = [] {
        Ground g(3);
        g.Wall({2.0f, 0.0f, 0.0f}, {8.0f, 1.0f, 1.5f});
        std::vector<NavMeshAgent*> agents;
        for (int i = 0; i < 80; ++i)
            agents.push_back(g.Agent({-5.0f + 0.4f * static_cast<float>(i % 20), 0.0f, -6.0f + 0.4f * static_cast<float>(i / 20)}));
        for (std::size_t i = 0; i < agents.size(); ++i)
            agents[i]->SetDestination({i % 2 ? 3.0f : -3.0f, 0.0f, 5.0f});
        g.engine.RunSeconds(6.0);
        std::vector<Vec3> out;
        for (NavMeshAgent* a : agents) out.push_back(a->gameObject().WorldPosition());
        return out;
    };
    std::vector<Vec3> first = run(), second = run();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_TRUE(first[i] == second[i]) << "agent " << i;
}

TEST(Navigation, TheGroundFollowsAnObstacleWhoseHoldersMoveTurnOrScaleOrWhoseBoxChanges) {
    // A wall 8 long across x, hung two holders deep and off the inner one's centre; each case changes one holder (or the
    // wall's own box) after the ground was first worked out, and the ground must follow on the next step.
    struct Case {
        const char* name;
        bool outer;  // change the outer holder rather than the inner one
        void (*change)(GameObject&);
        // Points to ask about after the change. Where the wall moves, both answers flip; where it
        // shrinks, the first stays blocked and the second shows the change.
        Vec3 nowBlocked, nowFree;
    };
    // The wall starts over x from -4 to 4 and z from 2.5 to 3.5. Moving the outer holder by 5 puts
    // it at z = 8, a half turn puts it at z = -3, and halving x leaves it from -2 to 2. Raising it
    // changes nothing, since height does not count in plan.
    const Case cases[] = {
        {"outer holder moved", true, [](GameObject& h) { h.SetLocalPosition({0.0f, 0.0f, 5.0f}); },
         {3.0f, 0.0f, 8.0f}, {3.0f, 0.0f, 3.0f}},
        {"inner holder turned", false, [](GameObject& h) { h.SetLocalRotation(Quat::FromYawDegrees(180.0f)); },
         {3.0f, 0.0f, -3.0f}, {3.0f, 0.0f, 3.0f}},
        {"inner holder scaled", false, [](GameObject& h) { h.SetLocalScale({0.5f, 1.0f, 1.0f}); },
         {1.5f, 0.0f, 3.0f}, {3.0f, 0.0f, 3.0f}},
        {"inner holder raised", false, [](GameObject& h) { h.SetLocalPosition({0.0f, 2.0f, 0.0f}); },
         {3.0f, 0.0f, 3.0f}, {3.0f, 0.0f, -3.0f}},
        {"wall's box moved", false,
         [](GameObject& h) { h.children().front()->GetComponent<NavMeshObstacle>()->SetCenter({0.0f, 0.0f, -6.0f}); },
         {3.0f, 0.0f, -3.0f}, {3.0f, 0.0f, 3.0f}},
        {"wall's box shortened", false,
         [](GameObject& h) { h.children().front()->GetComponent<NavMeshObstacle>()->SetSize({2.0f, 1.0f, 1.0f}); },
         {0.5f, 0.0f, 3.0f}, {3.0f, 0.0f, 3.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ground g;
        GameObject* outer = g.engine.CreateObject("Outer");
        GameObject* inner = g.engine.CreateObject("Inner", outer);
        GameObject* wall = g.engine.CreateObject("Wall", inner);
        wall->SetLocalPosition({0.0f, 0.0f, 3.0f});
        wall->AddComponent<NavMeshObstacle>()->SetSize({8.0f, 1.0f, 1.0f});
        Navigation& nav = g.engine.System<Navigation>();
        // Lets the ground be worked out with the wall in its first place, so the change below has
        // to replace a finished result.
        g.engine.RunFrames(3);
        ASSERT_FALSE(nav.IsWalkable({3.0f, 0.0f, 3.0f}));
        ASSERT_TRUE(nav.IsWalkable({3.0f, 0.0f, -3.0f}));
        // The cases for the wall's own box are given the inner holder too and reach the wall as
        // its first child.
        c.change(c.outer ? *outer : *inner);
        g.engine.RunFrames(3);
        EXPECT_FALSE(nav.IsWalkable(c.nowBlocked));
        EXPECT_TRUE(nav.IsWalkable(c.nowFree));
    }
}

}  // namespace
}  // namespace hexfront
