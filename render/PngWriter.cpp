/*
 * Builds stb's PNG encoder into this unit with static functions and saves tightly packed RGBA rows
 * through it, turned over.
 */
#include "render/PngWriter.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace hexfront {

bool WritePngFlipped(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba) {
    // The product is formed in size_t, so large sizes don't overflow int; a longer buffer passes
    // and its tail is ignored.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return false;
    stbi_flip_vertically_on_write(1);  // the file's top row is GL's bottom one
    return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

}  // namespace hexfront
