// crowd.html: frame times in the browser with a crowd of soldiers on screen (?soldiers=N, default
// 1000), and with the feedback's effects over them (&effects=1), which the page may switch on and
// off as it runs (window.hexfrontEffects = true or false), so one page measures both in turns;
// the page's hook reports the times.
#include <emscripten.h>

#include "app/web/WebApp.h"
#include "bench/render/CrowdEffects.h"
#include "bench/render/CrowdScene.h"

EM_JS(int, hexfront_soldiers_asked, (), {
    var n = parseInt(new URLSearchParams(location.search).get('soldiers') || '1000', 10);
    return isFinite(n) && n >= 0 && n <= 100000 ? n : 1000;
});

EM_JS(int, hexfront_effects_asked, (), {
    return new URLSearchParams(location.search).get('effects') === '1' ? 1 : 0;
});

EM_JS(int, hexfront_effects_playing, (), {
    return window.hexfrontEffects === false ? 0 : 1;
});

int main() {
    int soldiers = hexfront_soldiers_asked();
    bool effects = hexfront_effects_asked() != 0;
    hexfront::RunWeb([soldiers, effects](hexfront::Engine& e) {
        hexfront::SceneRoots roots = hexfront::BuildCrowdScene(e, soldiers);
        if (effects) {
            hexfront::CrowdEffectsSwitch* onOff = &hexfront::AddCrowdEffects(e);
            roots.afterFrame = [onOff] { onOff->playing = hexfront_effects_playing() != 0; };
        }
        return roots;
    });
    return 0;
}
