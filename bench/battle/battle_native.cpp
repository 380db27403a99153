// battle_frames: the battle's frame times on this machine, as the browser's battle page measures
// them (one JSON line per size), for the side-by-side comparison in `./run bench web`.
//   battle_frames [SOLDIERS...]    default 1000 10000
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/battle/BattleTimer.h"

int main(int argc, char** argv) {
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) {
        char* end = nullptr;
        long n = std::strtol(argv[i], &end, 10);
        if (!end || *end || n < 2 || n > 100000) {
            std::fprintf(stderr, "%s: %s: expected a number of soldiers from 2 to 100000\n",
                         argv[0], argv[i]);
            return 2;
        }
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
