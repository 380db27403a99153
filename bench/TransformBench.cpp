// The transform work of a step outside the contact and path searches: tile boxes read through
// the board's chain of holders, and soldiers written back (position, then facing their walk)
// under the crowd's root holder. Tiles and soldiers stand as in a level: plain holders, some
// tiles raised on y, soldiers walking every way on the ground plane.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace hexfront {
namespace {

constexpr int kTiles = 40;
constexpr float kPi = 3.14159265f;

struct Board {
    Board() {
        GameObject* holder = nullptr;
        for (const char* name : {"Board", "HexagonController", "Stage", "Hexagons"}) {
            holder = engine.CreateObject(name, holder);
            holder->SetLocalPosition({0.0f, 0.0f, holder->parent() ? 0.0f : 12.0f});
        }
        for (int i = 0; i < kTiles; ++i) {
            GameObject* tile = engine.CreateObject("Hexagon", holder);
            tile->SetLocalPosition({1.7f * static_cast<float>(i % 5) - 3.4f, 0.0f, 1.5f * static_cast<float>(i / 5)});
            if (i % 3 == 0) tile->SetLocalScale({1.0f, 1.35f, 1.0f});
            boxes.push_back(tile->AddComponent<BoxCollider>(Vec3{0.0f, 0.5f, 0.0f}, Vec3{1.6f, 1.0f, 1.6f}));
        }
    }
    Engine engine;
    std::vector<BoxCollider*> boxes;  // owned by their objects
};

void BM_TileBounds(benchmark::State& state) {
    Board board;
    for (auto _ : state)
        for (BoxCollider* box : board.boxes) {
            Vec3 min, max;
            box->WorldBounds(min, max);
            benchmark::DoNotOptimize(min);
            benchmark::DoNotOptimize(max);
        }
    state.counters["ns_per_tile"] = benchmark::Counter(static_cast<double>(state.iterations()) * kTiles,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TileBounds);

void BM_SoldierWriteBack(benchmark::State& state) {
    const int soldiers = static_cast<int>(state.range(0));
    Engine engine;
    GameObject* crowd = engine.CreateObject("Crowd");
    std::vector<GameObject*> objects;
    std::vector<Vec3> steps;
    for (int i = 0; i < soldiers; ++i) {
        GameObject* o = engine.CreateObject("Soldier", crowd);
        o->SetLocalPosition({0.6f * static_cast<float>(i % 50), 0.0f, 0.6f * static_cast<float>(i / 50)});
        objects.push_back(o);
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(soldiers);
        steps.push_back({0.06f * std::cos(a), 0.0f, 0.06f * std::sin(a)});
    }
    float sign = 1.0f;
    for (auto _ : state) {
        for (std::size_t i = 0; i < objects.size(); ++i) {
            GameObject& o = *objects[i];
            const Vec3 step = steps[i] * sign;
            Vec3 p = o.WorldPosition();
            o.SetWorldPosition({p.x + step.x, p.y, p.z + step.z});
            o.SetWorldRotation(Quat::LookRotation(step));
        }
        sign = -sign;  // back and forth, so the crowd stays where it is
    }
    state.counters["ns_per_soldier"] = benchmark::Counter(static_cast<double>(state.iterations()) * soldiers,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SoldierWriteBack)->Arg(1000)->Arg(10000);

}  // namespace
}  // namespace hexfront

BENCHMARK_MAIN();
