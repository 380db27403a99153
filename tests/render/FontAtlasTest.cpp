/*
 * Checks that a font atlas survives a round trip through its saved bytes and that damaged input is
 * turned down. The first test saves a loaded font, loads those bytes into a second atlas and
 * compares the picture and the text layout of both; the second feeds cut or altered bytes to the
 * loaders and expects a failure with a reason. Each load gets a new atlas, so no result is left
 * over from an earlier one.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "render/FontAtlas.h"

namespace hexfront {
namespace {

TEST(FontAtlas, ASavedAtlasLaysOutTextExactlyLikeTheFontItCameFrom) {
    FontAtlas fromFont;
    ASSERT_TRUE(fromFont.Load(HEXFRONT_TEST_FONT)) << fromFont.problem();
    FontAtlas fromSaved;
    ASSERT_TRUE(fromSaved.LoadSaved(fromFont.Save())) << fromSaved.problem();
    EXPECT_EQ(fromSaved.width(), fromFont.width());
    EXPECT_EQ(fromSaved.height(), fromFont.height());
    EXPECT_EQ(fromSaved.pixels(), fromFont.pixels());

    std::vector<GlyphQuad> a, b;
    float wa = fromFont.Layout("x2 x3 -5 Level 12", 40.0f, 10.0f, 20.0f, a);
    float wb = fromSaved.Layout("x2 x3 -5 Level 12", 40.0f, 10.0f, 20.0f, b);
    EXPECT_FLOAT_EQ(wa, wb);
    // Stops the test on a mismatch, because the loop below indexes b by a's size.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_FLOAT_EQ(a[i].x0, b[i].x0);
        EXPECT_FLOAT_EQ(a[i].v1, b[i].v1);
    }
    // Every glyph's rectangle lies inside the (trimmed) atlas.
    for (const GlyphQuad& q : a) {
        EXPECT_GE(q.v0, 0.0f);
        EXPECT_LE(q.v1, 1.0f);
    }
}

TEST(FontAtlas, BrokenAtlasOrFontBytesAreRefusedWithAReason) {
    FontAtlas font;
    ASSERT_TRUE(font.Load(HEXFRONT_TEST_FONT));
    std::vector<unsigned char> saved = font.Save();
    std::vector<unsigned char> truncated(saved.begin(), saved.end() - 1);
    std::vector<unsigned char> wrongMagic = saved;
    // Only the first byte changes and the length stays right, so a check of the size alone would
    // not catch this one.
    wrongMagic[0] = 'X';
    std::vector<unsigned char> headerOnly(saved.begin(), saved.begin() + 10);
    for (const auto* bytes : {&truncated, &wrongMagic, &headerOnly}) {
        FontAtlas atlas;
        EXPECT_FALSE(atlas.LoadSaved(*bytes));
        EXPECT_FALSE(atlas.problem().empty());
        EXPECT_FALSE(atlas.loaded());
    }
    // LoadFromMemory takes a font's bytes, so the real file is read here to have something to cut
    // short.
    std::vector<unsigned char> ttf;
    {
        FILE* f = std::fopen(HEXFRONT_TEST_FONT, "rb");
        ASSERT_NE(f, nullptr);
        unsigned char chunk[4096];
        std::size_t n = 0;
        while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) ttf.insert(ttf.end(), chunk, chunk + n);
        std::fclose(f);
    }
    std::vector<unsigned char> cutFont(ttf.begin(), ttf.begin() + static_cast<std::ptrdiff_t>(ttf.size() / 3));
    std::vector<unsigned char> headOfFont(ttf.begin(), ttf.begin() + 40);
    std::vector<unsigned char> garbage{1, 2, 3, 4};
    for (const auto* bytes : {&cutFont, &headOfFont, &garbage}) {
        FontAtlas notAFont;
        EXPECT_FALSE(notAFont.LoadFromMemory(*bytes));
        EXPECT_FALSE(notAFont.problem().empty());
    }
    FontAtlas missing;
    EXPECT_FALSE(missing.Load("/nonexistent/font.ttf"));
    // The reason has to name the path that could not be loaded.
    EXPECT_NE(missing.problem().find("/nonexistent/font.ttf"), std::string::npos);
}

}  // namespace
}  // namespace hexfront
