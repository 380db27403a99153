// battle.html: the battle's frame times in the browser, the same measurement as battle_frames.
// ?soldiers=1000,10000 picks the sizes; each result is handed to the page as one JSON line, and
// the thread goes back to the browser every few milliseconds.
#include <emscripten.h>

#include <memory>
#include <vector>

#include "bench/battle/BattleTimer.h"

namespace {

EM_JS(int, hexfront_battle_size, (int index), {
    var list = (new URLSearchParams(location.search).get('soldiers') || '1000,10000').split(',');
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
        run.timer = std::make_unique<hexfront::BattleTimer>(n);
    }
    if (run.timer->Advance(50.0)) {
        hexfront_battle_result(run.timer->times().Json().c_str());
        run.timer.reset();
    }
}

}  // namespace

int main() {
    emscripten_set_main_loop_arg(Frame, new Run(), 0, EM_FALSE);
    return 0;
}
