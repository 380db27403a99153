// Digits: a whole number written into a label's text in place, after an optional sign, so the
// labels that count each frame do no heap work (a label's text keeps its room).
#pragma once

#include <algorithm>
#include <charconv>
#include <string>

namespace hexfront {

// A negative value is written as 0.
inline void WriteNumber(std::string& text, int value, char sign = '\0') {
    char digits[12];
    const char* end = std::to_chars(digits, digits + sizeof digits, std::max(value, 0)).ptr;
    text.clear();
    if (sign) text.push_back(sign);
    text.append(digits, static_cast<std::size_t>(end - digits));
}

}  // namespace hexfront
