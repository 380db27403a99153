#include "render/FontAtlas.h"

#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb/stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace hexfront {

namespace {
constexpr int kAtlasSize = 512;
constexpr float kEmPixels = 48.0f;   // rasterised size of one em
constexpr int kPadding = 5;          // distance-field spread in pixels
constexpr unsigned char kOnEdge = 128;
constexpr float kPixelDistScale = 128.0f / kPadding;
}  // namespace

bool FontAtlas::Load(const std::filesystem::path& ttf) {
    std::ifstream in(ttf, std::ios::binary);
    if (!in) {
        problem_ = "cannot open font " + ttf.string();
        return false;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return LoadFromMemory(bytes);
}

bool FontAtlas::LoadFromMemory(const std::vector<unsigned char>& ttf) {
    stbtt_fontinfo font;
    if (ttf.empty() || !stbtt_InitFont(&font, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        problem_ = "not a TrueType font";
        return false;
    }
    float scale = stbtt_ScaleForMappingEmToPixels(&font, kEmPixels);
    int x0, y0, x1, y1;
    if (stbtt_GetCodepointBox(&font, 'H', &x0, &y0, &x1, &y1))
        capHeightEm_ = static_cast<float>(y1) * scale / kEmPixels;
    spreadEm_ = static_cast<float>(kPadding) / kEmPixels;

    width_ = height_ = kAtlasSize;
    pixels_.assign(static_cast<std::size_t>(width_ * height_), 0);
    int penX = 1, penY = 1, rowHeight = 0;
    for (int c = kFirstChar; c <= kLastChar; ++c) {
        Glyph& g = glyphs_[static_cast<std::size_t>(c - kFirstChar)];
        int advance, bearing;
        stbtt_GetCodepointHMetrics(&font, c, &advance, &bearing);
        g.advance = static_cast<float>(advance) * scale / kEmPixels;
        int w = 0, h = 0, xoff = 0, yoff = 0;
        unsigned char* sdf = stbtt_GetCodepointSDF(&font, scale, c, kPadding, kOnEdge, kPixelDistScale,
                                                   &w, &h, &xoff, &yoff);
        if (!sdf) continue;
        if (penX + w + 1 > width_) {
            penX = 1;
            penY += rowHeight + 1;
            rowHeight = 0;
        }
        if (penY + h + 1 > height_) {
            stbtt_FreeSDF(sdf, nullptr);
            problem_ = "font atlas too small";
            return false;
        }
        for (int row = 0; row < h; ++row)
            for (int col = 0; col < w; ++col)
                pixels_[static_cast<std::size_t>((penY + row) * width_ + penX + col)] = sdf[row * w + col];
        stbtt_FreeSDF(sdf, nullptr);
        g.present = true;
        g.u0 = static_cast<float>(penX) / width_;
        g.v0 = static_cast<float>(penY) / height_;
        g.u1 = static_cast<float>(penX + w) / width_;
        g.v1 = static_cast<float>(penY + h) / height_;
        g.x0 = static_cast<float>(xoff) / kEmPixels;
        g.y0 = static_cast<float>(yoff) / kEmPixels;
        g.x1 = static_cast<float>(xoff + w) / kEmPixels;
        g.y1 = static_cast<float>(yoff + h) / kEmPixels;
        penX += w + 1;
        if (h > rowHeight) rowHeight = h;
    }
    problem_.clear();
    return true;
}

float FontAtlas::Layout(const std::string& text, float capPixels, float x, float y,
                        std::vector<GlyphQuad>& out) const {
    float em = capPixels / capHeightEm_;
    float baseline = y + capPixels * 0.5f;
    float pen = x;
    for (char ch : text) {
        int c = static_cast<unsigned char>(ch);
        if (c < kFirstChar || c > kLastChar) c = '?';
        const Glyph& g = glyphs_[static_cast<std::size_t>(c - kFirstChar)];
        if (g.present)
            out.push_back({pen + g.x0 * em, baseline + g.y0 * em, pen + g.x1 * em, baseline + g.y1 * em,
                           g.u0, g.v0, g.u1, g.v1});
        pen += g.advance * em;
    }
    return pen - x;
}

float FontAtlas::Measure(const std::string& text, float capPixels) const {
    float em = capPixels / capHeightEm_;
    float w = 0.0f;
    for (char ch : text) {
        int c = static_cast<unsigned char>(ch);
        if (c < kFirstChar || c > kLastChar) c = '?';
        w += glyphs_[static_cast<std::size_t>(c - kFirstChar)].advance * em;
    }
    return w;
}

}  // namespace hexfront
