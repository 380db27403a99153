// Transform shortcuts (zero parts passed through a division, unit scales and plain holders
// skipped) must give the very bits of the full formulas: a soldier's place and facing feed
// the next step, so one flipped bit would change a game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/Engine.h"
#include "platform/SameBits.h"

namespace hexfront {
namespace {

// Look rotation with every division done.
Quat FullLookRotation(const Vec3& dir) {
    // Builds three perpendicular axes, f along the direction, r to its side and u above, and turns
    // them into a quaternion. It serves as the reference that the shortcuts are compared with.
    Vec3 f = Normalized(dir);
    // Negative zeros compare equal to zero, so every signed form of the zero direction gives the
    // default rotation.
    if (f == Vec3{}) return {};
    Vec3 r = Cross({0.0f, 1.0f, 0.0f}, f);
    // Straight up or down, the cross product with the up axis vanishes and gives no side
    // direction, so the x axis stands in.
    if (Length(r) < 1e-6f) r = {1.0f, 0.0f, 0.0f};
    r = Normalized(r);
    Vec3 u = Cross(f, r);
    float trace = r.x + u.y + f.z;
    // The four cases keep the divisor s well away from zero. For (0, 0, 1) the axes are the unit
    // ones, the trace is 3, s is 4 and w is 1, which is no turn at all.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        return {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    }
    if (r.x > u.y && r.x > f.z) {
        float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
        return {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    }
    // Facing straight back, (0, 0, -1), lands here: r.x is -1, u.y is 1 and f.z is -1, so s is 4
    // and y is 1, a half turn about the up axis.
    if (u.y > f.z) {
        float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
        return {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    }
    float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
    return {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
}

TEST(LookRotation, GivesTheBitsOfTheFullFormula) {
    // Includes zeros of both signs, directions off the ground, and lengths whose squares leave the
    // normal range of a float: 1e-20 squares to 1e-40, and 4e30 to 1.6e61.
    const std::vector<Vec3> directions = {
        {0.0f, 0.0f, 1.0f},      {0.0f, 0.0f, -1.0f},      {1.0f, 0.0f, 0.0f},     {-1.0f, 0.0f, 0.0f},
        {0.03f, 0.0f, -0.05f},   {-0.0f, 0.0f, 0.2f},      {0.2f, -0.0f, -0.0f},   {-0.7f, 0.0f, 0.7f},
        {1e-20f, 0.0f, -3e-21f}, {4e30f, 0.0f, 1e30f},     {0.0f, 1.0f, 0.0f},     {0.0f, -2.0f, 0.0f},
        {0.3f, 0.9f, -0.2f},     {-0.5f, -0.1f, -0.6f},    {0.0f, 0.0f, 0.0f},     {-0.0f, -0.0f, -0.0f},
    };
    for (const Vec3& d : directions) {
        const Quat fast = Quat::LookRotation(d);
        const Quat full = FullLookRotation(d);
        // Ordinary equality would not do here, as it takes 0 and -0 for the same and never matches
        // a NaN with itself.
        EXPECT_TRUE(SameBits(fast, full)) << d.x << ", " << d.y << ", " << d.z;
    }
}

TEST(LookRotation, AlongTheGroundGivesTheBitsOfTheGeneralOne) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const float denormal = std::numeric_limits<float>::denorm_min();
    std::vector<std::pair<float, float>> directions = {
        {0.0f, 0.0f},  {-0.0f, 0.0f},    {0.0f, -0.0f},  {-0.0f, -0.0f}, {0.0f, 1.0f},   {-0.0f, -1.0f},
        {1.0f, -0.0f}, {-1.0f, 0.0f},    {1.0f, 1.0f},   {-1.0f, -1.0f}, {1e-20f, 3e-21f}, {denormal, -denormal},
        {3e19f, 1.0f}, {-2e38f, 2e38f}, {inf, 1.0f},     {1.0f, -inf},   {nan, 0.5f},    {0.5f, nan},
        {1e-30f, 0.0f}, {0.0f, -1e-30f}, {0.06f, -1e-9f}, {-1e-9f, -0.06f},
    };
    // Directions of every size and quarter, and straight along the axes.
    std::uint32_t state = 12345u;
    // A fixed start value makes every run test the same directions, so a failure can be repeated.
    // The unsigned arithmetic wraps around at 32 bits, which is well defined.
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state;
    };
    for (int i = 0; i < 100000; ++i) {
        // Scales by a power of two from 2^-40 to 2^39; the coordinates below are steps of 0.0001
        // between -1 and 1 times that. A draw of 15000 gives 0.5 before scaling.
        const float scale = std::ldexp(1.0f, static_cast<int>(next() % 80) - 40);
        float x = (static_cast<float>(next() % 20001) / 10000.0f - 1.0f) * scale;
        float z = (static_cast<float>(next() % 20001) / 10000.0f - 1.0f) * scale;
        // Puts the direction exactly on an axis now and then, with either sign of zero: i = 17
        // gives x = -0 and i = 34 gives x = 0. Random draws alone would seldom give a zero and
        // would not give a negative one.
        if (i % 17 == 0) x = (i % 2 == 0) ? 0.0f : -0.0f;
        if (i % 19 == 0) z = (i % 3 == 0) ? 0.0f : -0.0f;
        directions.emplace_back(x, z);
    }
    int mismatches = 0;
    for (const auto& [x, z] : directions) {
        const Quat flat = Quat::LookRotationFlat(x, z);
        const Quat general = Quat::LookRotation({x, 0.0f, z});
        // The count goes up only on a mismatch, because && skips its right side otherwise. Only
        // the first five are printed, and the check after the loop reports the total.
        if (!SameBits(flat, general) && ++mismatches <= 5) ADD_FAILURE() << "direction " << x << ", " << z;
    }
    EXPECT_EQ(mismatches, 0);
}

// A chain of holders, root first, each with its own place, turn and scale.
struct Holder {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
};

TEST(Transform, PlacesAndTurnsUnderHoldersGiveTheBitsOfTheFullFormulas) {
    const Quat identity{};
    // Equal to the identity under ==, but with negative zeros, so a shortcut for unturned holders
    // must still get the sign of each zero right.
    const Quat signedIdentity{-0.0f, 0.0f, -0.0f, 1.0f};
    const Quat yaw = Quat::FromYawDegrees(37.0f);
    const Vec3 unit{1.0f, 1.0f, 1.0f};
    // The chains go from no holder at all to three nested ones. Scales of 2 and 0.5 divide
    // exactly, while 3, 0.7 and 1.1 round, which would show up a shortcut that replaces or
    // reorders a division.
    const std::vector<std::vector<Holder>> chains = {
        {},
        {{{0.0f, 0.0f, 12.0f}, identity, unit}},
        {{{-0.0f, 0.0f, -0.0f}, signedIdentity, unit}},
        {{{1.5f, 0.0f, 2.0f}, yaw, unit}},
        {{{1.5f, 0.0f, 2.0f}, identity, {2.0f, 0.5f, 2.0f}}},
        {{{0.1f, 0.0f, -0.3f}, identity, {3.0f, 0.7f, 1.1f}}},
        {{{0.0f, 0.0f, 12.0f}, identity, unit}, {{0.0f, 0.0f, 0.0f}, identity, unit},
         {{3.4f, 0.0f, -1.5f}, identity, {1.0f, 1.35f, 1.0f}}},
        {{{0.0f, 0.0f, 24.0f}, Quat::FromYawDegrees(180.0f), {2.0f, 2.0f, 2.0f}}, {{1.0f, 0.0f, 1.0f}, yaw, unit}},
    };
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    // Zeros, and points that land on a holder's zero, an infinity or a NaN in one coordinate.
    const std::vector<Vec3> points = {{0.0f, 0.0f, 0.0f}, {-0.0f, 0.5f, -0.0f}, {0.3f, -0.0f, 7.25f},
                                      {-4.0f, 1.0f, 0.1f}, {0.7f, 0.3f, 12.0f},   {inf, 0.3f, 2.0f},
                                      {0.2f, -inf, 1.0f},  {nan, 0.3f, 5.0f},     {1.0f, 0.3f, -nan}};
    for (std::size_t c = 0; c < chains.size(); ++c) {
        Engine engine;
        GameObject* holder = nullptr;
        // Each holder becomes the parent of the next, so the pointer ends at the innermost one, or
        // stays null for the empty chain and puts the soldier at the root.
        for (const Holder& h : chains[c]) {
            holder = engine.CreateObject("Holder", holder);
            holder->SetLocalPosition(h.position);
            holder->SetLocalRotation(h.rotation);
            holder->SetLocalScale(h.scale);
        }
        GameObject* soldier = engine.CreateObject("Soldier", holder);
        // The full formulas, from the root down.
        Vec3 lossy{1.0f, 1.0f, 1.0f};
        Quat turn{};
        for (std::size_t i = 0; i < chains[c].size(); ++i) {
            const Holder& h = chains[c][i];
            lossy = Scale(lossy, h.scale);
            // The root's rotation is taken as it is, since multiplying it by the identity could
            // turn a -0 into 0 and change the expected bits.
            turn = i == 0 ? h.rotation : turn * h.rotation;
        }
        // Undoes one holder at a time from the root down: takes off its place, then its turn, then
        // its scale. With place (1.5, 0, 2), no turn and scale (2, 0.5, 2), the point (-4, 1, 0.1)
        // becomes about (-2.75, 2, -0.95).
        auto fullInverse = [&](Vec3 world) {
            for (const Holder& h : chains[c]) {
                Vec3 v = h.rotation.Inverse().Rotate(world - h.position);
                world = {v.x / h.scale.x, v.y / h.scale.y, v.z / h.scale.z};
            }
            return world;
        };
        const Quat facing = Quat::LookRotation({0.06f, 0.0f, -0.02f});
        for (const Vec3& p : points) {
            SCOPED_TRACE(testing::Message() << "chain " << c << ", point " << p.x << ", " << p.y << ", " << p.z);
            soldier->SetWorldPosition(p);
            EXPECT_TRUE(SameBits(soldier->localPosition(), chains[c].empty() ? p : fullInverse(p)));
            soldier->SetWorldRotation(facing);
            EXPECT_TRUE(SameBits(soldier->localRotation(), chains[c].empty() ? facing : turn.Inverse() * facing));
            // Expected from the stored local rotation and not from facing, because going to local
            // and back rounds and need not return the same bits.
            EXPECT_TRUE(SameBits(soldier->WorldRotation(), chains[c].empty() ? facing : turn * soldier->localRotation()));
            // A scale other than one makes sure the soldier's own scale enters the product; it is
            // set back to one before the next point.
            soldier->SetLocalScale({1.0f, 2.0f, 1.0f});
            EXPECT_TRUE(SameBits(soldier->LossyScale(), Scale(lossy, soldier->localScale())));
            soldier->SetLocalScale({1.0f, 1.0f, 1.0f});
        }
    }
}

}  // namespace
}  // namespace hexfront

namespace hexfront {
namespace {

TEST(TransformVersion, ChangesExactlyWhenTheObjectOrAHolderAboveItIsSet) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing;
        // each gets the four objects as arguments.
        void (*change)(GameObject& piece, GameObject& holder, GameObject& top, GameObject& other);
        bool changes;
    };
    // The row where a zero turns negative matters most: 0 and -0 compare equal, so a setter that
    // skipped equal values would leave the version unchanged although the bits differ.
    const Case cases[] = {
        {"nothing is set", [](GameObject&, GameObject&, GameObject&, GameObject&) {}, false},
        {"the piece moves",
         [](GameObject& p, GameObject&, GameObject&, GameObject&) { p.SetLocalPosition({1.0f, 0.0f, 0.0f}); }, true},
        {"the holder moves",
         [](GameObject&, GameObject& h, GameObject&, GameObject&) { h.SetWorldPosition({0.0f, 0.0f, 3.0f}); }, true},
        {"the top turns",
         [](GameObject&, GameObject&, GameObject& t, GameObject&) { t.SetLocalRotation(Quat::FromYawDegrees(90.0f)); },
         true},
        {"the top grows",
         [](GameObject&, GameObject&, GameObject& t, GameObject&) { t.SetLocalScale({1.0f, 2.0f, 1.0f}); }, true},
        {"the holder changes parent",
         [](GameObject&, GameObject& h, GameObject&, GameObject& o) { h.SetParent(&o); }, true},
        {"a zero turns negative",
         [](GameObject&, GameObject& h, GameObject&, GameObject&) { h.SetLocalPosition({0.0f, 0.0f, -0.0f}); }, true},
        {"another object moves",
         [](GameObject&, GameObject&, GameObject&, GameObject& o) { o.SetLocalPosition({5.0f, 0.0f, 0.0f}); }, false},
        {"something below the piece moves",
         [](GameObject& p, GameObject&, GameObject&, GameObject&) {
             // The piece's only child is the object named Below, created for each case.
             p.children().front()->SetLocalPosition({0.0f, 1.0f, 0.0f});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new engine for each case keeps one change from affecting the version read in the next.
        Engine engine;
        GameObject* top = engine.CreateObject("Top");
        GameObject* holder = engine.CreateObject("Holder", top);
        GameObject* piece = engine.CreateObject("Piece", holder);
        engine.CreateObject("Below", piece);
        GameObject* other = engine.CreateObject("Other");
        const auto before = piece->TransformVersion();
        c.change(*piece, *holder, *top, *other);
        EXPECT_EQ(piece->TransformVersion() != before, c.changes);
    }
}

TEST(TransformVersion, NeverComesBackAfterTheChainChangesParents) {
    // Holders whose versions add up to nearly the same, so a plain sum of versions would meet an
    // old value again after a move from one to the other.
    Engine engine;
    GameObject* a = engine.CreateObject("A");
    GameObject* b = engine.CreateObject("B");
    GameObject* c = engine.CreateObject("C", b);
    // Five sets on a against three on b, with c one level below b, give the holders differing
    // histories that lie close together.
    for (int i = 0; i < 5; ++i) a->SetLocalPosition({static_cast<float>(i), 0.0f, 0.0f});
    for (int i = 0; i < 3; ++i) b->SetLocalPosition({static_cast<float>(i), 0.0f, 0.0f});
    GameObject* holder = engine.CreateObject("Holder", a);
    GameObject* piece = engine.CreateObject("Piece", holder);
    std::vector<std::uint32_t> seen{piece->TransformVersion()};
    // Compares with every version seen so far and not just the last one, since a reader that kept
    // an old version would take a returning number for an unchanged transform.
    auto expectNew = [&](const char* step) {
        const std::uint32_t now = piece->TransformVersion();
        EXPECT_EQ(std::count(seen.begin(), seen.end(), now), 0) << step;
        seen.push_back(now);
    };
    // Only the holder is moved, while the version is read from the piece below it, so the change
    // has to show through the chain.
    holder->SetParent(c);
    expectNew("to c, below b");
    holder->SetParent(b);
    expectNew("up to b");
    // Back under the first parent, the chain is the same as at the start, yet the version must not
    // be the first one again.
    holder->SetParent(a, true);
    expectNew("back to a");
    piece->SetParent(nullptr);
    expectNew("to the root");
    piece->SetParent(holder);
    expectNew("back under the holder");
    a->SetLocalPosition({9.0f, 0.0f, 0.0f});
    expectNew("a moves");
}

}  // namespace
}  // namespace hexfront
