/*
 * Checks a UTF-8 validator and an escaping printer against one table. Well-formed characters must
 * come through unchanged, while malformed bytes and control characters become a backslash, an x
 * and two hex digits.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Utf8.h"

namespace hexfront {
namespace {

struct Bytes {
    const char* what;
    std::string text;
    bool valid;
    std::string printable;  // PrintableUtf8 of it
};

TEST(Utf8, WellFormedTextPassesAndEveryOtherByteIsWrittenAsItsHexCode) {
    // The literal holding \xFF is split before the b because a hex escape takes in every hex digit
    // that follows it. The nul row passes its length, since a char pointer alone would end at the
    // zero byte.
    for (const Bytes& c : {
             Bytes{"ascii", "row 3", true, "row 3"},
             Bytes{"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB2", true,
                   "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB2"},
             Bytes{"highest code point", "\xF4\x8F\xBF\xBF", true, "\xF4\x8F\xBF\xBF"},
             Bytes{"a byte that is never UTF-8", "a\xFF" "b", false, "a\\xFFb"},
             Bytes{"stray continuation", "\x80", false, "\\x80"},
             Bytes{"overlong slash", "\xC0\xAF", false, "\\xC0\\xAF"},
             Bytes{"overlong three bytes", "\xE0\x80\xAF", false, "\\xE0\\x80\\xAF"},
             Bytes{"surrogate", "\xED\xA0\x80", false, "\\xED\\xA0\\x80"},
             Bytes{"beyond U+10FFFF", "\xF4\x90\x80\x80", false, "\\xF4\\x90\\x80\\x80"},
             Bytes{"cut short at the end", "ok\xE2\x82", false, "ok\\xE2\\x82"},
             Bytes{"cut short before ascii", "\xE2(", false, "\\xE2("},
             Bytes{"control characters stay on one line", "a\nb\x1B[2J", true, "a\\x0Ab\\x1B[2J"},
             Bytes{"nul and delete", std::string("\0\x7F", 2), true, "\\x00\\x7F"},
         }) {
        EXPECT_EQ(IsValidUtf8(c.text), c.valid) << c.what;
        const std::string shown = PrintableUtf8(c.text);
        EXPECT_EQ(shown, c.printable) << c.what;
        // Whatever the input, the printed form must itself be valid.
        EXPECT_TRUE(IsValidUtf8(shown)) << c.what;
    }
}

}  // namespace
}  // namespace hexfront
