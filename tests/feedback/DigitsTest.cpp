// A label's number written in place: the digits in order, the sign in front, nothing left of the
// text before, and no negative count.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "feedback/Digits.h"

namespace hexfront {
namespace {

TEST(Digits, WritesTheNumberAfterItsSignOverWhateverTheTextHeld) {
    struct Case {
        int value;
        char sign;
        const char* text;
    };
    const Case cases[] = {
        {0, '\0', "0"},        {7, '+', "+7"},   {30, '\0', "30"},
        {1205, '-', "-1205"},  {-4, '\0', "0"},  {INT_MAX, '+', "+2147483647"},
    };
    std::string text = "old and longer text";
    for (const Case& c : cases) {
        WriteNumber(text, c.value, c.sign);
        EXPECT_EQ(text, c.text) << c.value;
    }
}

}  // namespace
}  // namespace hexfront
