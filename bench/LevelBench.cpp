// Whole levels played headless, as `hexfront sim` plays them (the store in memory, the trace only
// digested), from building the scene to the won or lost screen: every shipped level (1 to 14)
// with the first and the greedy player. `x_real_time` is the simulated time over the processor
// time the game took, the median of three plays.
#include <benchmark/benchmark.h>

#include <ctime>
#include <string>

#include "app/player/Player.h"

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
    GameOutcome outcome;
    double seconds = 0.0;
    for (auto _ : state) {
        std::string problem;
        const double start = ProcessSeconds();
        outcome = PlayGame(setup, {}, policy, problem);
        seconds += ProcessSeconds() - start;
        if (!problem.empty() || !outcome.problem.empty()) state.SkipWithError("the level did not play");
    }
    const double plays = static_cast<double>(state.iterations());
    state.counters["game_s"] = outcome.seconds;
    state.counters["x_real_time"] = outcome.seconds * plays / seconds;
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
