/*
 * Turns a font into a one-channel distance-field atlas, stores it as bytes and reads it back, and
 * lays out text as textured quads. Load reads a file and passes its bytes to LoadFromMemory, which
 * checks them, packs the glyphs in rows and trims the unused height; LoadSaved instead restores
 * what Save wrote, without needing the font. Glyph boxes and advances are kept in ems, so one
 * atlas serves all text sizes. Layout and Measure need a successful load first, and a failed load
 * says why in problem_.
 */
#include "render/FontAtlas.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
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
// 25.6 steps a pixel: the outline is 128, two pixels inside is about 179, and the value reaches 0
// five pixels outside, just at the padding's rim.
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

namespace {
// stb_truetype trusts its input and reads wherever the tables point, so a truncated or damaged
// file is checked first: a TrueType or OpenType header whose table directory and every table lie
// inside the bytes.
bool LooksLikeWholeFont(const std::vector<unsigned char>& ttf) {
    // Font files are big-endian: bytes 1 and 2 make 258. Neither reader checks its range, so the
    // sizes are tested before each use.
    auto u16 = [&](std::size_t at) { return static_cast<std::uint32_t>(ttf[at] << 8 | ttf[at + 1]); };
    auto u32 = [&](std::size_t at) { return u16(at) << 16 | u16(at + 2); };
    if (ttf.size() < 12) return false;
    std::uint32_t tag = u32(0);
    if (tag != 0x00010000u && tag != 0x4F54544Fu /* OTTO */ && tag != 0x74727565u /* true */) return false;
    std::size_t tables = u16(4);
    // The directory has 16 bytes a table after the 12 of the header, so ten tables need 172 bytes.
    // This keeps the loop's reads inside the data.
    if (12 + 16 * tables > ttf.size()) return false;
    for (std::size_t i = 0; i < tables; ++i) {
        std::size_t entry = 12 + 16 * i;
        // Held in 64 bits, as two large 32-bit values could wrap round in the sum and pass the
        // test.
        std::uint64_t offset = u32(entry + 8), length = u32(entry + 12);
        if (offset + length > ttf.size()) return false;
    }
    return true;
}
}  // namespace

bool FontAtlas::LoadFromMemory(const std::vector<unsigned char>& ttf) {
    stbtt_fontinfo font;
    // The check must stay first, as stbtt_InitFont already follows the tables. font keeps a
    // pointer into ttf, which need only last for this call.
    if (!LooksLikeWholeFont(ttf) || !stbtt_InitFont(&font, ttf.data(), 0)) {
        problem_ = "not a TrueType font";
        return false;
    }
    // Font units to pixels; dividing by kEmPixels afterwards gives ems. With 1000 units an em and
    // an H 700 high, the capital height is 0.7.
    float scale = stbtt_ScaleForMappingEmToPixels(&font, kEmPixels);
    int x0, y0, x1, y1;
    if (stbtt_GetCodepointBox(&font, 'H', &x0, &y0, &x1, &y1))
        capHeightEm_ = static_cast<float>(y1) * scale / kEmPixels;
    spreadEm_ = static_cast<float>(kPadding) / kEmPixels;

    width_ = height_ = kAtlasSize;
    pixels_.assign(static_cast<std::size_t>(width_ * height_), 0);
    // One empty pixel is kept at the borders and between glyphs, so sampling at a glyph's edge
    // does not pick up its neighbour.
    int penX = 1, penY = 1, rowHeight = 0;
    for (int c = kFirstChar; c <= kLastChar; ++c) {
        Glyph& g = glyphs_[static_cast<std::size_t>(c - kFirstChar)];
        int advance, bearing;
        stbtt_GetCodepointHMetrics(&font, c, &advance, &bearing);
        // Stored before the bitmap is made, because a space has no outline and leaves the loop
        // body at the null test below, yet must still move the pen.
        g.advance = static_cast<float>(advance) * scale / kEmPixels;
        int w = 0, h = 0, xoff = 0, yoff = 0;
        unsigned char* sdf = stbtt_GetCodepointSDF(&font, scale, c, kPadding, kOnEdge, kPixelDistScale,
                                                   &w, &h, &xoff, &yoff);
        if (!sdf) continue;
        // Starts a new row when the glyph and its gap do not fit: at 490 a glyph 30 wide would
        // need 521 of 512. The row drops by the tallest glyph so far.
        if (penX + w + 1 > width_) {
            penX = 1;
            penY += rowHeight + 1;
            rowHeight = 0;
        }
        // Tested before the copy, which would otherwise write past the end of pixels_. The bitmap
        // is freed on this way out too.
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
        // The bitmap's corner relative to the pen on the baseline, y downward, padding included:
        // an offset of -3 pixels becomes -0.0625 em.
        g.x0 = static_cast<float>(xoff) / kEmPixels;
        g.y0 = static_cast<float>(yoff) / kEmPixels;
        g.x1 = static_cast<float>(xoff + w) / kEmPixels;
        g.y1 = static_cast<float>(yoff + h) / kEmPixels;
        penX += w + 1;
        if (h > rowHeight) rowHeight = h;
    }
    // Keep only the rows in use; the texture coordinates above are rescaled to the new height.
    const int used = std::min(height_, penY + rowHeight + 1);
    // A glyph starting at row 128 has v 0.25 of 512 rows and 0.5 of 256. This must run while
    // height_ still holds the old height.
    for (Glyph& g : glyphs_) {
        g.v0 = g.v0 * static_cast<float>(height_) / static_cast<float>(used);
        g.v1 = g.v1 * static_cast<float>(height_) / static_cast<float>(used);
    }
    height_ = used;
    // Rows lie one after another from the top at an unchanged width, so cutting the end drops only
    // the empty ones.
    pixels_.resize(static_cast<std::size_t>(width_ * height_));
    problem_.clear();
    return true;
}

namespace {
constexpr char kSavedMagic[4] = {'H', 'X', 'F', 'A'};
// Must change whenever Save writes its fields differently, so that LoadSaved refuses older data.
constexpr std::uint32_t kSavedVersion = 1;

// Copies the value in the machine's own byte order. Using memcpy matters, as the one-byte flags
// put later floats at unaligned places.
template <class T>
void Put(std::vector<unsigned char>& out, const T& value) {
    const std::size_t at = out.size();
    out.resize(at + sizeof value);
    std::memcpy(out.data() + at, &value, sizeof value);
}

template <class T>
bool Take(const std::vector<unsigned char>& in, std::size_t& at, T& value) {
    // On false, neither at nor value has changed. Should at lie beyond the end, the subtraction
    // wraps and the second test catches it.
    if (in.size() - at < sizeof value || at > in.size()) return false;
    std::memcpy(&value, in.data() + at, sizeof value);
    at += sizeof value;
    return true;
}
}  // namespace

// The layout is 24 bytes of header, 37 for each glyph (a flag and nine floats), then the pixels.
// LoadSaved must read the same fields in the same order.
std::vector<unsigned char> FontAtlas::Save() const {
    std::vector<unsigned char> out(4);
    std::memcpy(out.data(), kSavedMagic, 4);
    Put(out, kSavedVersion);
    Put(out, static_cast<std::uint32_t>(width_));
    Put(out, static_cast<std::uint32_t>(height_));
    Put(out, capHeightEm_);
    Put(out, spreadEm_);
    for (const Glyph& g : glyphs_) {
        Put(out, static_cast<std::uint8_t>(g.present ? 1 : 0));
        for (float f : {g.u0, g.v0, g.u1, g.v1, g.x0, g.y0, g.x1, g.y1, g.advance}) Put(out, f);
    }
    out.insert(out.end(), pixels_.begin(), pixels_.end());
    return out;
}

bool FontAtlas::LoadSaved(const std::vector<unsigned char>& bytes) {
    // Set beforehand so that each early return below reports it; only success clears it.
    problem_ = "not a saved font atlas";
    if (bytes.size() < 4 || std::memcmp(bytes.data(), kSavedMagic, 4) != 0) return false;
    std::size_t at = 4;
    std::uint32_t version = 0, w = 0, h = 0;
    float cap = 0, spread = 0;
    // The 4096 limit keeps w * h at 16777216 or less, well inside an int.
    if (!Take(bytes, at, version) || version != kSavedVersion || !Take(bytes, at, w) || !Take(bytes, at, h) ||
        !Take(bytes, at, cap) || !Take(bytes, at, spread) || w == 0 || h == 0 || w > 4096 || h > 4096)
        return false;
    // Read into a local copy, so data cut short leaves the present atlas as it was; the members
    // are written only after the last check.
    std::array<Glyph, kLastChar - kFirstChar + 1> glyphs{};
    for (Glyph& g : glyphs) {
        std::uint8_t present = 0;
        if (!Take(bytes, at, present)) return false;
        g.present = present != 0;
        for (float* f : {&g.u0, &g.v0, &g.u1, &g.v1, &g.x0, &g.y0, &g.x1, &g.y1, &g.advance})
            if (!Take(bytes, at, *f)) return false;
    }
    // The rest must be exactly the pixels, 131072 bytes for 512 by 256; spare bytes are refused as
    // well as missing ones.
    if (bytes.size() - at != static_cast<std::size_t>(w) * h) return false;
    glyphs_ = glyphs;
    width_ = static_cast<int>(w);
    height_ = static_cast<int>(h);
    capHeightEm_ = cap;
    spreadEm_ = spread;
    // One copy of the block: a copy through iterators goes a byte at a time in a size-optimised
    // build, a dozen milliseconds of the page's start.
    pixels_.resize(bytes.size() - at);
    std::memcpy(pixels_.data(), bytes.data() + at, pixels_.size());
    problem_.clear();
    return true;
}

// y is the middle of the capitals, so the baseline lies half their height below it. With a capital
// height of 0.7 em, 21 pixels make an em of 30. Quads are added to out without clearing it, and
// the width is returned.
float FontAtlas::Layout(const std::string& text, float capPixels, float x, float y,
                        std::vector<GlyphQuad>& out) const {
    float em = capPixels / capHeightEm_;
    float baseline = y + capPixels * 0.5f;
    float pen = x;
    for (char ch : text) {
        // Where char is signed, bytes above 127 would be negative, so they are widened through
        // unsigned char first.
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

// Adds the same advances with the same '?' for characters outside the atlas as Layout, so the two
// widths agree; change both together.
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
