// battle.html: the battle's frame times in the browser, the same measurement as battle_frames.
// ?soldiers=1000,10000 picks the sizes; each result is handed to the page as one JSON line, and
// the thread goes back to the browser every few milliseconds.
//
// ?soldiers=none runs nothing by itself: the measure calls hexfront_battle_prepare and
// hexfront_battle_run and reads the processor time the page's thread spent in the run (the
// browser cannot read that clock itself), as battle_frames --cpu does natively.
#include <emscripten.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/battle/BattleTimer.h"

namespace {

EM_JS(int, hexfront_battle_size, (int index), {
    var list = (new URLSearchParams(location.search).get('soldiers') || '1000,10000').split(',');
    if (list[0] === 'none') return 0;
    if (index >= list.length) return 0;
    var n = parseInt(list[index], 10);
    return isFinite(n) && n >= 2 && n <= 100000 ? n : -1;
});

EM_JS(void, hexfront_battle_result, (const char* json),
      { window.hexfrontBattle.results.push(JSON.parse(UTF8ToString(json))); });

EM_JS(void, hexfront_battle_done, (const char* problem), {
    window.hexfrontBattle.problem = problem ? UTF8ToString(problem) : null;
    window.hexfrontBattle.done = true;
});

std::unique_ptr<hexfront::BattleScene> gCalled;  // the battle of the calls below

// The browser first runs hot code as it loads and compiles it again, optimised, in the background
// once it has run a while: a throwaway battle of a second and a half comes before the measured
// one, so the measured frames run the code a player's long game runs.
void Tierup(int soldiers) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    hexfront::BattleScene scene(soldiers);
    while (std::chrono::steady_clock::now() < until) scene.Run(10);
}

struct Run {
    int next = 0;
    std::unique_ptr<hexfront::BattleTimer> timer;
};

void Frame(void* user) {
    auto& run = *static_cast<Run*>(user);
    if (!run.timer) {
        const int n = hexfront_battle_size(run.next++);
        if (n <= 0) {
            hexfront_battle_done(
                n < 0 ? "?soldiers= takes numbers from 2 to 100000, comma-separated" : nullptr);
            emscripten_cancel_main_loop();
            return;
        }
        if (run.next == 1) Tierup(n);
        run.timer = std::make_unique<hexfront::BattleTimer>(n);
    }
    if (run.timer->Advance(50.0)) {
        hexfront_battle_result(run.timer->times().Json().c_str());
        run.timer.reset();
    }
}

}  // namespace

// Builds a battle of this size and runs its warm-up; false for a size out of range.
extern "C" EMSCRIPTEN_KEEPALIVE bool hexfront_battle_prepare(int soldiers) {
    if (soldiers < 2 || soldiers > 100000) return false;
    gCalled.reset();
    Tierup(soldiers);
    gCalled = std::make_unique<hexfront::BattleScene>(soldiers);
    gCalled->Run(hexfront::kBattleWarmUpFrames);
    return true;
}

// frames frames of the prepared battle, with their refills, in one go; its real time in us.
extern "C" EMSCRIPTEN_KEEPALIVE double hexfront_battle_run(int frames) {
    if (!gCalled || frames < 1) return 0.0;
    const auto began = std::chrono::steady_clock::now();
    gCalled->Run(frames);
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - began).count();
}

int main() {
    if (hexfront_battle_size(0) == 0) return 0;  // ?soldiers=none: the measure calls
    emscripten_set_main_loop_arg(Frame, new Run(), 0, EM_FALSE);
    return 0;
}
