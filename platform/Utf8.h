// Utf8: keeps messages that quote outside input (level texts, file names, arguments, stored keys)
// printable and valid UTF-8, so no log line, trace, console line or screen label can be broken by
// the bytes it quotes.
//
// Bytes that are not part of a well-formed UTF-8 sequence (stray continuation bytes, overlong
// forms, surrogates, code points above U+10FFFF, sequences cut short) and control characters are
// written as \xHH: a level designer sees which byte is wrong, and the text stays one line.
#pragma once

#include <string>
#include <string_view>

namespace hexfront {

// True when the text is well-formed UTF-8 throughout.
bool IsValidUtf8(std::string_view text);

// The text with every byte outside a well-formed sequence, and every control character (tab
// and newline included), written as \xHH. Valid printable text comes back unchanged.
std::string PrintableUtf8(std::string_view text);

}  // namespace hexfront
