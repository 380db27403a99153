// The best-line search on every shipped layout (levels 1 to 14), as a designer runs it: wall time
// of the whole search with every core, the branches it played and how its line ends. Each level's
// search should take well under 10 s on a machine like the build machine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <thread>

#include "app/player/BestLineSearch.h"
#include "app/player/ForkedGameTree.h"
#include "level/LayoutChoice.h"

namespace hexfront {
namespace {

void BM_BestLine(benchmark::State& state) {
    GameSetup setup;
    setup.level = static_cast<int>(state.range(0));
    const int cores = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    const int jobs = state.range(1) > 0 ? static_cast<int>(state.range(1)) : cores;
    SearchResult found;
    for (auto _ : state) {
        ForkedGameTree tree(setup);
        found = SearchBestLine(tree, {}, {.beamWidth = SearchOptions{}.beamWidth, .jobs = jobs});
    }
    if (!found.problem.empty()) state.SkipWithError(found.problem.c_str());
    state.counters["branches"] = static_cast<double>(found.branches);
    state.counters["won"] = found.end.result == "won" ? 1 : 0;
    state.counters["survivors"] = found.end.blue;
    state.counters["jobs"] = jobs;
}
// Every shipped level with every core, then one level on one core to show how the search scales.
void ShippedLevels(benchmark::internal::Benchmark* bench) {
    for (int level = 1; level <= kLastCountedLevel; ++level) bench->Args({level, 0});
    bench->Args({6, 1});
}
BENCHMARK(BM_BestLine)->Apply(ShippedLevels)->ArgNames({"level", "jobs"})->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hexfront

BENCHMARK_MAIN();
