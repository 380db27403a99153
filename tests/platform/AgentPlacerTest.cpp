// The placer's inline writes must leave every object with the very bits GameObject's own world
// setters would: a soldier's place and facing feed the next step.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/AgentPlacer.h"
#include "platform/Engine.h"
#include "platform/SameBits.h"

namespace hexfront {
namespace {

TEST(AgentPlacer, ReadsPlacesAndPlacesAndTurnsObjectsAsTheWorldTransformDoesUnderEveryKindOfHolder) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr float kMax = std::numeric_limits<float>::max();
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Holder {
        const char* what;
        bool holds;  // the objects hang under it
        Vec3 position;
        Quat rotation;
        Vec3 scale;
        bool nested;
    };
    const Holder holders[] = {
        {"no holder", false, {}, {}, {1.0f, 1.0f, 1.0f}, false},
        {"plain root", true, {0.5f, 0.0f, 24.0f}, {}, {1.0f, 1.0f, 1.0f}, false},
        {"plain root at the origin", true, {}, {}, {1.0f, 1.0f, 1.0f}, false},
        {"root turned by a negative zero", true, {1.0f, 2.0f, 3.0f}, {-0.0f, 0.0f, -0.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, false},
        {"turned root", true, {1.0f, 0.0f, -2.0f}, {0.0f, 0.38268343f, 0.0f, 0.92387953f}, {1.0f, 1.0f, 1.0f}, false},
        {"scaled root", true, {0.0f, 1.0f, 0.0f}, {}, {2.0f, 1.0f, 0.5f}, false},
        {"plain holder under another", true, {3.0f, 0.0f, 1.0f}, {}, {1.0f, 1.0f, 1.0f}, true},
    };
    // Coordinates that take the shortcut and those that must not: zeros of either sign (also
    // where the holder's place cancels), the tiniest and largest floats, infinities, NaN.
    const std::vector<Vec3> places = {
        {0.25f, 0.0f, 24.75f}, {0.5f, 0.1f, 24.0f},   {-0.0f, 0.0f, 0.0f},   {1e-45f, -1e-45f, 3.0f},
        {kMax, -kMax, 1.0f},   {kInf, 1.0f, -kInf},   {kNaN, 2.0f, 3.0f},    {-3.7f, 1e30f, 0.3f},
    };
    const std::vector<Quat> facings = {
        {}, {0.0f, 0.70710677f, 0.0f, 0.70710677f}, {-0.0f, -0.9238795f, 0.0f, 0.38268343f},
        {0.0f, 1.0f, -0.0f, -0.0f}, {kNaN, 0.0f, 0.0f, 1.0f},
    };
    for (const Holder& h : holders) {
        SCOPED_TRACE(h.what);
        Engine engine;
        GameObject* root = engine.CreateObject("Root");
        GameObject* holder = root;
        if (h.nested) holder = engine.CreateObject("Holder", root);
        holder->SetLocalPosition(h.position);
        holder->SetLocalRotation(h.rotation);
        holder->SetLocalScale(h.scale);
        GameObject* placed = engine.CreateObject("Placed", h.holds ? holder : nullptr);
        GameObject* twin = engine.CreateObject("Twin", h.holds ? holder : nullptr);
        AgentPlacer placer;  // one placer for the whole table, as for a step's agents
        for (const Vec3& place : places) {
            placer.PlaceAt(*placed, place);
            twin->SetWorldPosition(place);
            EXPECT_TRUE(SameBits(placed->localPosition(), twin->localPosition()))
                << place.x << " " << place.y << " " << place.z;
            EXPECT_TRUE(SameBits(placer.PlaceOf(*placed), placed->WorldPosition()))
                << "read back at " << place.x << " " << place.y << " " << place.z;
        }
        for (const Quat& facing : facings) {
            placer.FaceTo(*placed, facing);
            twin->SetWorldRotation(facing);
            EXPECT_TRUE(SameBits(placed->localRotation(), twin->localRotation()))
                << facing.x << " " << facing.y << " " << facing.z << " " << facing.w;
        }
        // The holder turned after the placer last saw it plain: the shortcut is not taken.
        holder->SetLocalRotation({0.0f, 0.38268343f, 0.0f, 0.92387953f});
        placer.PlaceAt(*placed, places[0]);
        twin->SetWorldPosition(places[0]);
        EXPECT_TRUE(SameBits(placed->localPosition(), twin->localPosition())) << "after the holder turned";
        EXPECT_TRUE(SameBits(placer.PlaceOf(*placed), placed->WorldPosition())) << "read after the holder turned";
    }
}

}  // namespace
}  // namespace hexfront
