// hexfront-crowd: frame times of the desktop window with a crowd of soldiers on screen, and the
// feedback's effects playing over it with --effects.
//   hexfront-crowd [--soldiers N] [--effects] [desktop window options, e.g. --screenshot F --seconds S --timing]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/desktop/DesktopMain.h"
#include "bench/render/CrowdEffects.h"
#include "bench/render/CrowdScene.h"

int main(int argc, char** argv) {
    int soldiers = 1000;
    bool effects = false;
    std::vector<const char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--effects") {
            effects = true;
        } else if (std::string(argv[i]) == "--soldiers" && i + 1 < argc) {
            soldiers = std::atoi(argv[++i]);
            if (soldiers < 0 || soldiers > 100000) {
                std::fprintf(stderr, "%s: --soldiers takes 0 to 100000\n", argv[0]);
                return 2;
            }
        } else {
            rest.push_back(argv[i]);
        }
    }
    return hexfront::RunDesktop(static_cast<int>(rest.size()), rest.data(), "hexfront crowd",
                                [soldiers, effects](hexfront::Engine& e) {
                                    hexfront::SceneRoots roots = hexfront::BuildCrowdScene(e, soldiers);
                                    if (effects) hexfront::AddCrowdEffects(e);
                                    return roots;
                                });
}
