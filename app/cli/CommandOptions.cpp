/*
 * Turns the text of an option's value into numbers or policies, writing a number out only once the
 * whole value has passed its checks, so a default set beforehand survives a bad range or count.
 */
#include "app/cli/CommandOptions.h"

#include "app/cli/ShippedLevels.h"
#include "platform/Utf8.h"

namespace hexfront::cli {

bool ParseLevelRange(const std::string& text, std::string_view name, int& first, int& last,
                     std::string& problem) {
    const std::size_t dash = text.find('-');
    const std::optional<int> a = ParseInt(text.substr(0, dash));
    // Without a dash both ends are the same number: "7" gives 7 to 7, "3-9" gives 3 to 9.
    const std::optional<int> b = dash == std::string::npos ? a : ParseInt(text.substr(dash + 1));
    if (!a || !b || *a < 1 || *b < *a) {
        problem = std::string(name) + " needs A-B with 1 <= A <= B, or one level number, got '" +
                  PrintableUtf8(text) + "'";
        return false;
    }
    first = *a;
    last = *b;
    return true;
}

bool ParsePolicyList(const std::string& text, std::string_view name, std::vector<PlayerPolicy>& out,
                     std::string& problem) {
    // Clearing first makes the list replace the caller's default policies instead of adding to
    // them. After a failure it holds the names read before the bad one.
    out.clear();
    std::string_view rest = text;
    while (true) {
        const std::size_t comma = rest.find(',');
        const std::string policy(rest.substr(0, comma));
        const std::optional<PlayerPolicy> parsed = ParsePolicy(policy);
        if (!parsed) {
            problem = std::string(name) + ": '" + PrintableUtf8(policy) +
                      "' is not first, last, random, greedy or best";
            return false;
        }
        // Repeats are kept, and a list that parses has at least one entry.
        out.push_back(*parsed);
        if (comma == std::string_view::npos) return true;
        rest.remove_prefix(comma + 1);
    }
}

bool ParseCount(const std::string& text, std::string_view name, int low, int high, int& out,
                std::string& problem) {
    const std::optional<int> value = ParseInt(text);
    if (!value || *value < low || *value > high) {
        problem = std::string(name) + " needs a whole number from " + std::to_string(low) + " to " +
                  std::to_string(high) + ", got '" + PrintableUtf8(text) + "'";
        return false;
    }
    out = *value;
    return true;
}

}  // namespace hexfront::cli
