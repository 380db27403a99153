// Digits: a whole number written into a label's text in place, after an optional sign, so the
// labels that count each frame do no heap work (a label's text keeps its room).
#pragma once

#include <string>

namespace hexfront {

inline void WriteNumber(std::string& text, int value, char sign = '\0') {
    char digits[12];
    int len = 0;
    unsigned v = value < 0 ? 0u : static_cast<unsigned>(value);
    do {
        digits[len++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v > 0 && len < 11);
    text.clear();
    if (sign) text.push_back(sign);
    while (len > 0) text.push_back(digits[--len]);
}

}  // namespace hexfront
