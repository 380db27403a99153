// battle_frames: the battle's frame times on this machine, as the browser's battle page measures
// them (one JSON line per size), for the side-by-side comparison in `./run bench web`.
//   battle_frames [SOLDIERS...]           default 1000 10000
//   battle_frames --cpu FRAMES SOLDIERS   the processor time of FRAMES frames (and their
//                                         refills) after the warm-up, as the page's run of them:
//                                         prints "ready" after the warm-up and starts on a line
//                                         of input, so the measure can run both at once
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/battle/BattleTimer.h"

namespace {

bool ReadCount(const char* program, const char* text, long low, long high, long& out) {
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    if (end && !*end && out >= low && out <= high) return true;
    std::fprintf(stderr, "%s: %s: expected a number from %ld to %ld\n", program, text, low, high);
    return false;
}

double ThreadCpuUs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Processor time is what the thread itself ran, so other programs taking the core do not count.
int CpuRun(const char* program, const char* framesText, const char* soldiersText) {
    long frames = 0, soldiers = 0;
    if (!ReadCount(program, framesText, 1, 1000000, frames) ||
        !ReadCount(program, soldiersText, 2, 100000, soldiers))
        return 2;
    hexfront::BattleScene scene(static_cast<int>(soldiers));
    scene.Run(hexfront::kBattleWarmUpFrames);
    std::printf("ready\n");
    std::fflush(stdout);
    for (int c = std::getchar(); c != '\n' && c != EOF;) c = std::getchar();
    const auto wall = std::chrono::steady_clock::now();
    const double cpu = ThreadCpuUs();
    scene.Run(static_cast<int>(frames));
    const double cpuUs = ThreadCpuUs() - cpu;
    const double wallUs =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - wall).count();
    std::printf("{\"soldiers\":%ld,\"frames\":%ld,\"cpuUs\":%.1f,\"wallUs\":%.1f}\n", soldiers,
                frames, cpuUs, wallUs);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--cpu") == 0) {
        if (argc != 4) {
            std::fprintf(stderr, "usage: %s --cpu FRAMES SOLDIERS\n", argv[0]);
            return 2;
        }
        return CpuRun(argv[0], argv[2], argv[3]);
    }
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) {
        long n = 0;
        if (!ReadCount(argv[0], argv[i], 2, 100000, n)) return 2;
        sizes.push_back(static_cast<int>(n));
    }
    if (sizes.empty()) sizes = {1000, 10000};
    for (int n : sizes) {
        hexfront::BattleTimer timer(n);
        while (!timer.Advance(1e9)) {
        }
        std::printf("%s\n", timer.times().Json().c_str());
        std::fflush(stdout);
    }
    return 0;
}
