// hexfront-bake-font: rasterises the game font into its atlas file when the web page is built.
//   hexfront-bake-font FONT.ttf OUT.atlas
#include <cstdio>
#include <vector>

#include "render/FontAtlas.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FONT.ttf OUT.atlas\n", argv[0]);
        return 2;
    }
    hexfront::FontAtlas atlas;
    if (!atlas.Load(argv[1])) {
        std::fprintf(stderr, "%s: %s: %s\n", argv[0], argv[1], atlas.problem().c_str());
        return 1;
    }
    std::vector<unsigned char> bytes = atlas.Save();
    FILE* out = std::fopen(argv[2], "wb");
    if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() || std::fclose(out) != 0) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
