// A whole headless game with and without the feedback on it (level 8 and level 12 played by the
// greedy player: big crowds, multipliers, battles, a blast, several stages): the feedback's cost
// per frame, and its heap work. Its objects are made when it is attached, so the allocations it
// adds must be the same for a short game and a long one: none come from its frames.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "app/player/Player.h"
#include "bench/AllocationCount.h"
#include "feedback/Feedback.h"

namespace hexfront {
namespace {

struct Played {
    std::int64_t frames = 0;
    long allocations = 0;
};

Played PlayOnce(int level, bool feedback) {
    GameSetup setup;
    setup.level = level;
    if (feedback)
        setup.attach = [](Engine& engine, GameScene& scene) { AttachFeedback(engine, scene, {.hint = false}); };
    std::string problem;
    const long before = bench::AllocationsSoFar();
    GameOutcome outcome = PlayGame(setup, {}, PlayerPolicy::Greedy, problem);
    return {outcome.frames, bench::AllocationsSoFar() - before};
}

void BM_GreedyGame(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const bool feedback = state.range(1) != 0;
    Played played;
    double seconds = 0.0;
    for (auto _ : state) {
        const auto began = std::chrono::steady_clock::now();
        played = PlayOnce(level, feedback);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    }
    state.counters["frames"] = static_cast<double>(played.frames);
    state.counters["us_per_frame"] =
        seconds * 1e6 / (static_cast<double>(played.frames) * static_cast<double>(state.iterations()));
    state.counters["allocations"] = static_cast<double>(played.allocations);
}
BENCHMARK(BM_GreedyGame)
    ->ArgsProduct({{8, 12}, {0, 1}})
    ->ArgNames({"level", "feedback"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
}  // namespace hexfront

BENCHMARK_MAIN();
