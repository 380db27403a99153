// crowd.html: frame times in the browser with a crowd of soldiers on screen (?soldiers=N, default
// 1000); the page's hook reports them.
#include <emscripten.h>

#include "app/web/WebApp.h"
#include "bench/render/CrowdScene.h"

EM_JS(int, hexfront_soldiers_asked, (), {
    var n = parseInt(new URLSearchParams(location.search).get('soldiers') || '1000', 10);
    return isFinite(n) && n >= 0 && n <= 100000 ? n : 1000;
});

int main() {
    int soldiers = hexfront_soldiers_asked();
    hexfront::RunWeb([soldiers](hexfront::Engine& e) { return hexfront::BuildCrowdScene(e, soldiers); });
    return 0;
}
