// FontAtlas: the game font (DejaVu Sans Bold, shipped with the build) rasterised once into a
// single-channel signed-distance atlas, so one texture draws crisp text at every size, plus the
// layout of a string into glyph quads. Printable ASCII only: every text the game shows is ASCII.
// The atlas can be saved and loaded back as it is, so it can be made once when the game is built.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Vec3.h"

namespace hexfront {

struct Glyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas rectangle, 0..1
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad relative to the pen on the baseline, in em units
    float advance = 0;                     // em units
    bool present = false;
};

struct GlyphQuad {
    float x0, y0, x1, y1;  // pixels, y down
    float u0, v0, u1, v1;
};

class FontAtlas {
public:
    static constexpr int kFirstChar = 32;
    static constexpr int kLastChar = 126;

    // Reads and rasterises the font file; false with the reason in problem().
    bool Load(const std::filesystem::path& ttf);
    bool LoadFromMemory(const std::vector<unsigned char>& ttf);

    // A rasterised atlas as bytes, and back: the web page ships the atlas made at build time
    // instead of the font, which is smaller and spares the phone the rasterising.
    std::vector<unsigned char> Save() const;
    bool LoadSaved(const std::vector<unsigned char>& bytes);
    bool loaded() const { return width_ > 0 && height_ > 0; }

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }  // owned, width*height
    const std::string& problem() const { return problem_; }
    // Distance-field units per em, so the shader can keep edges one pixel soft at any size.
    float spreadEm() const { return spreadEm_; }

    // Quads for text whose capital letters are capPixels high, laid out from the left edge x and
    // the vertical centre of the capitals at y. Returns the text's width in pixels.
    float Layout(const std::string& text, float capPixels, float x, float y,
                 std::vector<GlyphQuad>& out) const;
    float Measure(const std::string& text, float capPixels) const;

private:
    std::array<Glyph, kLastChar - kFirstChar + 1> glyphs_{};
    std::vector<std::uint8_t> pixels_;
    int width_ = 0;
    int height_ = 0;
    float capHeightEm_ = 0.73f;
    float spreadEm_ = 0.1f;
    std::string problem_;
};

}  // namespace hexfront
