// The engine's contact search alone, beside the textbook uniform grid (UniformGrid.h) over the very
// same boxes, in a melee: soldiers of both sides mixed at random over a square, with or without
// tiles under them, every one of them walking a little every step, at three densities (spacings
// of 1.2, 0.6 and 0.45, the last as packed as crowds on their spawn points) and 1,000 to 50,000
// soldiers. Each iteration
// moves the soldiers, runs one contact step and times it, then copies the boxes out (not timed)
// and times the grid on them; `vs_grid` is the ratio of the two sums, taken side by side.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "bench/UniformGrid.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/PhysicsLayers.h"
#include "platform/Random.h"
#include "scene/SoldierTemplate.h"

namespace hexfront {
namespace {

using Clock = std::chrono::steady_clock;

struct MeleeScene {
    MeleeScene(int soldiers, float spacing, bool tiles) : engine(5), random(17) {
        const int side = std::max(2, static_cast<int>(std::sqrt(static_cast<double>(soldiers))));
        extent = static_cast<float>(side) * spacing;
        // Tiles under a chain of holders, as a stage's are.
        GameObject* holder = nullptr;
        for (const char* name : {"Board", "Stage", "Hexagons"}) holder = engine.CreateObject(name, holder);
        for (float z = 0.0f; tiles && z < extent; z += 1.5f)
            for (float x = 0.0f; x < extent; x += 1.75f) {
                GameObject* tile = engine.CreateObject("Hexagon", holder);
                tile->SetLocalPosition({x + 0.875f, 0.0f, z + 0.75f});
                tile->layer = PhysicsLayers::kTile;
                tile->AddComponent<BoxCollider>(Vec3{0.0f, 0.5f, 0.0f}, Vec3{1.75f, 1.0f, 1.5f});
            }
        GameObject* crowd = engine.CreateObject("Crowd");
        const Vec3 trigger{SoldierShape::kTriggerWidth, SoldierShape::kTriggerHeight, SoldierShape::kTriggerWidth};
        for (int i = 0; i < soldiers; ++i) {
            GameObject* s = engine.CreateObject("Soldier", crowd);
            s->SetLocalPosition({(static_cast<float>(i % side) + random.Range(0.2f, 0.8f)) * spacing, 0.3f,
                                 (static_cast<float>(i / side) + random.Range(0.2f, 0.8f)) * spacing});
            s->layer = random.Range(0, 2) == 0 ? PhysicsLayers::kBlueSoldier : PhysicsLayers::kRedSoldier;
            s->AddComponent<BoxCollider>(Vec3{0.0f, SoldierShape::kTriggerHeight * 0.5f, 0.0f}, trigger);
            walkers.push_back(s);
            heading.push_back({random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)});
        }
        physics = &engine.System<Physics>();
    }

    // Every soldier walks 0.06 (3 units a second) along its heading, turning back at the edges.
    void Walk() {
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            Vec3 p = walkers[i]->localPosition();
            Vec2& h = heading[i];
            if (p.x + h.x < 0.0f || p.x + h.x > extent) h.x = -h.x;
            if (p.z + h.y < 0.0f || p.z + h.y > extent) h.y = -h.y;
            const float len = std::sqrt(h.x * h.x + h.y * h.y) + 1e-6f;
            p.x += h.x / len * 0.06f;
            p.z += h.y / len * 0.06f;
            walkers[i]->SetLocalPosition(p);
        }
    }

    void CopyBoxes(std::vector<bench::RefBox>& boxes) const {
        boxes.clear();
        for (const auto& o : engine.objects()) {
            auto* c = o->GetComponent<BoxCollider>();
            if (!c) continue;
            Vec3 mn, mx;
            c->WorldBounds(mn, mx);
            boxes.push_back({mn.x, mn.y, mn.z, mx.x, mx.y, mx.z, o->layer});
        }
    }

    Engine engine;
    Random random;
    float extent = 0.0f;
    std::vector<GameObject*> walkers;  // owned by the engine
    std::vector<Vec2> heading;
    Physics* physics = nullptr;  // owned by the engine
};

void BM_MeleeContacts(benchmark::State& state) {
    const float spacing = static_cast<float>(state.range(1)) / 100.0f;
    MeleeScene scene(static_cast<int>(state.range(0)), spacing, state.range(2) != 0);
    bench::UniformGrid grid;
    std::vector<bench::RefBox> boxes;
    // Both buffers grown to their size first.
    for (int i = 0; i < 20; ++i) {
        scene.Walk();
        scene.physics->FixedStep(Engine::kFixedSeconds);
        scene.CopyBoxes(boxes);
        grid.Find(boxes);
    }
    double engineSeconds = 0.0, gridSeconds = 0.0;
    std::size_t contacts = 0, gridContacts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.Walk();
        state.ResumeTiming();
        const auto t0 = Clock::now();
        scene.physics->FixedStep(Engine::kFixedSeconds);
        const auto t1 = Clock::now();
        state.PauseTiming();
        scene.CopyBoxes(boxes);
        const auto t2 = Clock::now();
        gridContacts = grid.Find(boxes).size();
        const auto t3 = Clock::now();
        state.ResumeTiming();
        engineSeconds += std::chrono::duration<double>(t1 - t0).count();
        gridSeconds += std::chrono::duration<double>(t3 - t2).count();
        contacts = scene.physics->ContactCount();
    }
    if (contacts != gridContacts) state.SkipWithError("the engine and the grid found different contacts");
    const double n = static_cast<double>(state.iterations());
    state.counters["soldiers"] = static_cast<double>(scene.walkers.size());
    state.counters["contacts"] = static_cast<double>(contacts);
    state.counters["engine_us"] = engineSeconds / n * 1e6;
    state.counters["grid_us"] = gridSeconds / n * 1e6;
    state.counters["vs_grid"] = engineSeconds / gridSeconds;
}
BENCHMARK(BM_MeleeContacts)
    ->ArgNames({"soldiers", "spacing_cm", "tiles"})
    ->ArgsProduct({{1000, 10000, 50000}, {120, 60, 45}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(100);

}  // namespace
}  // namespace hexfront

BENCHMARK_MAIN();
