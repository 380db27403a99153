// One frame of a running battle (bench/battle/BattleScene: navigation, contacts, the battle rules
// and every soldier's frame) with 100 to 50,000 soldiers split between the sides, beside a reference contact search
// that tests every pair. The crowds stand at one density whatever their size, as on a stage, so
// the cost per soldier should stay flat. A global operator new counter shows the heap work of a
// steady frame: after a warm-up long enough for every buffer to reach its battle size, the
// measured frames should allocate nothing at all.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <vector>

#include "bench/AllocationCount.h"
#include "bench/UniformGrid.h"
#include "bench/battle/BattleScene.h"
#include "crowd/CharacterController.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/PhysicsLayers.h"

namespace hexfront {
namespace {

// Bytes of heap in use, as glibc counts them (its own overhead included).
std::size_t HeapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

void BM_BattleFrame(benchmark::State& state) {
    const std::size_t heapBefore = HeapInUse();
    const long allocationsBefore = bench::AllocationsSoFar();
    BattleScene scene(static_cast<int>(state.range(0)));
    for (int f = 0; f < kBattleWarmUpFrames; ++f) {
        scene.Step();
        scene.Refill();
    }
    // Everything the battle holds (soldiers, systems, scratch) over the soldiers it ever made.
    const double made = static_cast<double>(scene.crowd->MadeCharacters());
    state.counters["heap_per_soldier"] = static_cast<double>(HeapInUse() - heapBefore) / made;
    // Of which the room of the scene objects and their components (the soldiers' and the spawn
    // points'); the rest is the systems' and the crowd's lists and working arrays.
    state.counters["scene_per_soldier"] = static_cast<double>(scene.engine.SceneBytes()) / made;
    // And the contact search's lists (its colliders are in the scene's share).
    state.counters["physics_per_soldier"] = static_cast<double>(scene.engine.System<Physics>().RoomBytes()) / made;
    state.counters["allocs_per_soldier"] =
        static_cast<double>(bench::AllocationsSoFar() - allocationsBefore) / made;
    long allocations = 0;
    long frames = 0;
    for (auto _ : state) {
        long before = bench::AllocationsSoFar();
        scene.Step();
        allocations += bench::AllocationsSoFar() - before;
        ++frames;
        state.PauseTiming();
        scene.Refill();
        state.ResumeTiming();
    }
    const double alive = static_cast<double>(scene.Alive());
    state.counters["soldiers"] = alive;
    state.counters["ns_per_soldier"] =
        benchmark::Counter(alive * static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // The exact count over the measured frames (the refills between them are not counted).
    state.counters["allocs_in_frames"] = static_cast<double>(allocations);
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_BattleFrame)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kBattleMeasuredFrames);

// Times the contact step inside the battle's own frames: one probe runs just before the contact
// system (order 10) and one just after it.
template <int Order>
class StepProbe : public EngineSystem {
public:
    explicit StepProbe(Engine& engine) : EngineSystem(engine) {}
    int FixedOrder() const override { return Order; }
    void FixedStep(float) override { mark = std::chrono::steady_clock::now(); }
    std::chrono::steady_clock::time_point mark;
};

// The contact step of a running battle beside the textbook uniform grid over the same boxes,
// taken after each frame (not timed) and searched (timed) then.
void BM_BattleContacts(benchmark::State& state) {
    BattleScene scene(static_cast<int>(state.range(0)));
    scene.engine.System<Physics>();
    const auto& before = scene.engine.System<StepProbe<9>>().mark;
    const auto& after = scene.engine.System<StepProbe<11>>().mark;
    for (int f = 0; f < kBattleWarmUpFrames; ++f) {
        scene.engine.StepFrame();
        scene.Refill();
    }
    bench::UniformGrid grid;
    std::vector<bench::RefBox> boxes;
    double contactSeconds = 0.0, gridSeconds = 0.0;
    std::size_t contacts = 0, steps = 0;
    for (auto _ : state) {
        const std::int64_t stepsBefore = scene.engine.fixedSteps();
        scene.engine.StepFrame();
        if (scene.engine.fixedSteps() == stepsBefore) {
            scene.Refill();
            continue;
        }
        ++steps;
        contactSeconds += std::chrono::duration<double>(after - before).count();
        contacts += scene.engine.System<Physics>().ContactCount();
        boxes.clear();
        for (const auto& o : scene.engine.objects()) {
            auto* c = o->GetComponent<BoxCollider>();
            if (!c || !c->IsActiveAndEnabled() || !PhysicsLayers::TakesPart(o->layer)) continue;
            Vec3 mn, mx;
            c->WorldBounds(mn, mx);
            boxes.push_back({mn.x, mn.y, mn.z, mx.x, mx.y, mx.z, o->layer});
        }
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(grid.Find(boxes).size());
        gridSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        scene.Refill();
    }
    const double n = static_cast<double>(std::max<std::size_t>(steps, 1));
    state.counters["soldiers"] = static_cast<double>(scene.Alive());
    state.counters["contacts"] = static_cast<double>(contacts) / n;
    state.counters["contacts_us"] = contactSeconds / n * 1e6;
    state.counters["grid_us"] = gridSeconds / n * 1e6;
    state.counters["vs_grid"] = contactSeconds / gridSeconds;
}
BENCHMARK(BM_BattleContacts)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kBattleMeasuredFrames);

// The same soldiers' contacts found by testing every pair of boxes.
void BM_AllPairsContacts(benchmark::State& state) {
    BattleScene scene(static_cast<int>(state.range(0)));
    struct Box {
        float minX, minZ, maxX, maxZ;
        int layer;
    };
    std::vector<Box> boxes;
    for (const auto& o : scene.engine.objects()) {
        auto* c = o->GetComponent<BoxCollider>();
        if (!c || !o->ActiveInHierarchy() || !PhysicsLayers::TakesPart(o->layer)) continue;
        Vec3 mn, mx;
        c->WorldBounds(mn, mx);
        boxes.push_back({mn.x, mn.z, mx.x, mx.z, o->layer});
    }
    long contacts = 0;
    for (auto _ : state) {
        contacts = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const Box& a = boxes[i];
                const Box& b = boxes[j];
                if (!PhysicsLayers::Meet(a.layer, b.layer)) continue;
                if (a.maxX < b.minX || b.maxX < a.minX || a.maxZ < b.minZ || b.maxZ < a.minZ) continue;
                ++contacts;
            }
        benchmark::DoNotOptimize(contacts);
    }
    state.counters["soldiers"] = static_cast<double>(boxes.size());
    state.counters["ns_per_soldier"] = benchmark::Counter(
        static_cast<double>(boxes.size()) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["contacts"] = static_cast<double>(contacts);
}
BENCHMARK(BM_AllPairsContacts)->Arg(100)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hexfront

BENCHMARK_MAIN();
