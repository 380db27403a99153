/*
 * Checks text for well-formed UTF-8 and makes a printable copy of it. Both public functions walk
 * the text with SequenceLength, which measures one sequence at a time and returns 0 for a bad
 * byte. IsValidUtf8 stops there, while PrintableUtf8 writes that byte in hex and goes on.
 */
#include "platform/Utf8.h"

#include <cstdint>

namespace hexfront {

namespace {

// Length of the well-formed sequence starting at text[i], or 0 when the byte there starts none.
std::size_t SequenceLength(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    const std::uint8_t lead = byte(i);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    // The second byte's range depends on the lead: this rules out overlong forms, surrogates and
    // code points past U+10FFFF.
    std::uint8_t low = 0x80, high = 0xBF;
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After 0xE0 a lower second byte would be overlong; after 0xED a higher one would encode a
        // surrogate.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // Must come before the continuation bytes are read, or a sequence cut short would be read past
    // the end.
    if (i + length > text.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    return length;
}

bool IsControl(std::uint8_t c) { return c < 0x20 || c == 0x7F; }

}  // namespace

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = SequenceLength(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string PrintableUtf8(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = SequenceLength(text, i);
        // Unsigned, so that the shift below gives an index from 0 to 15 even for bytes of 0x80 and
        // up.
        const auto c = static_cast<std::uint8_t>(text[i]);
        if (length == 0 || (length == 1 && IsControl(c))) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
            // Moves on by one byte only, so a good character after a bad byte is kept. E2 82 at
            // the end of the text becomes \xE2\x82, one escape for each byte.
            ++i;
            continue;
        }
        out.append(text, i, length);
        i += length;
    }
    return out;
}

}  // namespace hexfront
