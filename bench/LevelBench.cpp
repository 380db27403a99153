// Whole levels played headless, as `hexfront sim` plays them (the store in memory, the trace only
// digested), from building the scene to the won or lost screen: every shipped level (1 to 14)
// with the first and the greedy player. `x_real_time` is the simulated time over the processor
// time the game took, the median of three plays. A level's cost grows with its crowds, so beside
// it: `soldiers`, the soldiers walking in an average frame (the navigation agents that took part
// in it), and `ns_per_soldier_frame`, the processor time over every frame's walking soldiers.
#include <benchmark/benchmark.h>

#include <ctime>
#include <string>

#include "app/player/Player.h"
#include "platform/Engine.h"
#include "platform/Navigation.h"

namespace hexfront {
namespace {

double ProcessSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_Level(benchmark::State& state) {
    GameSetup setup;
    setup.level = static_cast<int>(state.range(0));
    const PlayerPolicy policy = state.range(1) == 0 ? PlayerPolicy::First : PlayerPolicy::Greedy;
    // The walking soldiers of every frame, summed; counting them costs a frame one look.
    Engine* engine = nullptr;
    double soldierFrames = 0.0;
    setup.beforeScene = [&engine](Engine& e) { engine = &e; };
    setup.afterFrame = [&engine, &soldierFrames] {
        soldierFrames += static_cast<double>(engine->System<Navigation>().ListedAgents());
    };
    GameOutcome outcome;
    double seconds = 0.0;
    for (auto _ : state) {
        std::string problem;
        soldierFrames = 0.0;
        const double start = ProcessSeconds();
        outcome = PlayGame(setup, {}, policy, problem);
        seconds += ProcessSeconds() - start;
        if (!problem.empty() || !outcome.problem.empty()) state.SkipWithError("the level did not play");
    }
    const double plays = static_cast<double>(state.iterations());
    state.counters["game_s"] = outcome.seconds;
    state.counters["x_real_time"] = outcome.seconds * plays / seconds;
    state.counters["soldiers"] = soldierFrames / static_cast<double>(outcome.frames);
    state.counters["ns_per_soldier_frame"] = seconds / plays / soldierFrames * 1e9;
    state.SetLabel(outcome.result);
}
BENCHMARK(BM_Level)
    ->ArgNames({"level", "greedy"})
    ->ArgsProduct({benchmark::CreateDenseRange(1, 14, 1), {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace hexfront

BENCHMARK_MAIN();
