/*
 * Reads the JSON text of a level into stage and tile records and collects what is wrong with it,
 * so one reading can report several faults. Read parses the text; if it is not JSON, a second
 * parse finds the line and column of the error. Otherwise Reader walks from the root through
 * stages and tiles down to the integers. Fields that are left out keep their defaults, but a
 * single recorded problem makes TryDeserializeJson reject the whole level.
 */
#include "level/JsonHexModel.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/Utf8.h"

namespace hexfront {

namespace {

using Json = nlohmann::json;

// What a value is, in words, for the messages.
std::string Describe(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        // The parser keeps any number written with a point or exponent as a float, and also
        // integers too large for 64 bits. So 2.5 becomes "the fraction 2.5", 1e10 "the number
        // 1e+10, beyond the 32-bit range", and 3.0 "the number 3 written with a fraction or
        // exponent". The last wording is needed because "the number 3" alone would not show what
        // is wrong.
        case Json::value_t::number_float: {
            double d = value.get<double>();
            char buffer[64];
#if defined(__EMSCRIPTEN__)
            // The browser build's standard library has no floating-point to_chars: the shortest
            // of 15 or 17 digits that reads back as the same number.
            std::snprintf(buffer, sizeof buffer, "%.15g", d);
            if (std::strtod(buffer, nullptr) != d) std::snprintf(buffer, sizeof buffer, "%.17g", d);
            std::string text(buffer);
#else
            // to_chars writes no closing zero, so the string is built from the range it returns.
            auto end = std::to_chars(buffer, buffer + sizeof buffer, d).ptr;
            std::string text(buffer, end);
#endif
            if (std::floor(d) != d) return "the fraction " + text;
            if (std::fabs(d) > std::numeric_limits<int>::max())
                return "the number " + text + ", beyond the 32-bit range";
            return "the number " + text + " written with a fraction or exponent";
        }
        case Json::value_t::number_integer:
            return "the integer " + std::to_string(value.get<std::int64_t>());
        case Json::value_t::number_unsigned:
            return "the integer " + std::to_string(value.get<std::uint64_t>());
        default:
            return "a value of another kind";
    }
}

// The reading of one text: records what it finds wrong and goes on.
class Reader {
public:
    // The list belongs to the caller and must outlive the reader; problems are added to what it
    // already holds.
    explicit Reader(std::vector<LevelProblem>& problems) : problems_(problems) {}

    void Level(const Json& root, WrappersHexagon& level) {
        if (!root.is_object()) {
            Fail("(root)", "a level text must be a JSON object, found " + Describe(root));
            return;
        }
        auto list = root.find("ListWrapperHexagon");
        // A root object without the list is no problem here and gives a level with no stages.
        if (list == root.end()) return;
        if (!list->is_array()) {
            Fail("ListWrapperHexagon", "expected an array of stages, found " + Describe(*list));
            return;
        }
        for (std::size_t i = 0; i < list->size(); ++i) {
            std::string path = "ListWrapperHexagon[" + std::to_string(i) + "]";
            // The record is added even when the value turns out not to be a stage, so records and
            // array entries keep the same indexes. The reference stays valid during the call
            // because the outer list grows only after Stage returns.
            Stage((*list)[i], path, level.ListWrapperHexagon.emplace_back());
        }
    }

private:
    // A value that is not an object costs one problem and leaves the stage at its defaults; the
    // caller goes on with the next one. The path grows on the way down, so a message can point to
    // "ListWrapperHexagon[0].typesOfHexagon[4].Row".
    void Stage(const Json& value, const std::string& path, WrapperHexagon& stage) {
        if (!value.is_object()) {
            Fail(path, "expected a stage object, found " + Describe(value));
            return;
        }
        Int(value, path, "NumbersOfEnemies", stage.NumbersOfEnemies);
        Int(value, path, "NumbersOfEnemiesAtCheckpoints", stage.NumbersOfEnemiesAtCheckpoints);
        auto tiles = value.find("typesOfHexagon");
        if (tiles == value.end()) return;
        std::string tilesPath = path + ".typesOfHexagon";
        if (!tiles->is_array()) {
            Fail(tilesPath, "expected an array of tile records, found " + Describe(*tiles));
            return;
        }
        for (std::size_t i = 0; i < tiles->size(); ++i) {
            std::string tilePath = tilesPath + "[" + std::to_string(i) + "]";
            Tile((*tiles)[i], tilePath, stage.typesOfHexagon.emplace_back());
        }
    }

    void Tile(const Json& value, const std::string& path, TypeOfHexagon& tile) {
        if (!value.is_object()) {
            Fail(path, "expected a tile record object, found " + Describe(value));
            return;
        }
        Int(value, path, "Row", tile.Row);
        Int(value, path, "Column", tile.Column);
        Int(value, path, "HexagonStatusArrayNumber", tile.HexagonStatusArrayNumber);
        Int(value, path, "SpecialHexagonStatusInfo", tile.SpecialHexagonStatusInfo);
        Int(value, path, "SecondSpecialHexagonRow", tile.SecondSpecialHexagonRow);
        Int(value, path, "SecondSpecialHexagonColumn", tile.SecondSpecialHexagonColumn);
    }

    // Assigns the member when present and a 32-bit integer; otherwise the field keeps its value.
    void Int(const Json& object, const std::string& path, const char* name, int& field) {
        auto member = object.find(name);
        if (member == object.end()) return;
        std::string memberPath = path + "." + name;
        // This test must come first, because the library counts unsigned values as integers too.
        // Read as signed, 18446744073709551615 would turn into -1 and pass the range check below.
        if (member->is_number_unsigned()) {
            auto n = member->get<std::uint64_t>();
            // 2147483647 is accepted and 2147483648 is refused; the cast below is exact only
            // because of this check.
            if (n > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
                Fail(memberPath, "expected a 32-bit integer, found " + Describe(*member) +
                                     ", beyond the 32-bit range");
                return;
            }
            field = static_cast<int>(n);
        } else if (member->is_number_integer()) {
            // Negative numbers from the parser arrive here; -2147483648 is the lowest one
            // accepted.
            auto n = member->get<std::int64_t>();
            if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
                Fail(memberPath, "expected a 32-bit integer, found " + Describe(*member) +
                                     ", beyond the 32-bit range");
                return;
            }
            field = static_cast<int>(n);
        } else {
            // Also refuses 3.0, "3" and null: nothing is converted, and a member that is present
            // must be an integer.
            Fail(memberPath, "expected an integer, found " + Describe(*member));
        }
    }

    void Fail(std::string path, std::string what) {
        problems_.push_back({std::move(path), std::move(what)});
    }

    std::vector<LevelProblem>& problems_;
};

// Finds where and why a text is not JSON: the non-throwing parse only says that it is not.
class SyntaxErrorFinder : public nlohmann::json_sax<Json> {
public:
    // Each of these handlers returns true only to keep the parser going, since the values
    // themselves are not wanted.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    // Returning false ends the parse at the first error. The message is copied because the
    // exception belongs to the parser.
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        found = true;
        this->position = position;
        reason = ex.what();
        return false;
    }

    bool found = false;
    std::size_t position = 0;
    std::string reason;
};

LevelProblem SyntaxProblem(std::string_view text) {
    SyntaxErrorFinder finder;
    Json::sax_parse(text, &finder);
    std::size_t at = finder.found ? finder.position : text.size();
    if (at > 0) --at;  // the parser counts the character it failed on
    // An error at the end of the input may be counted past the last character; the limit keeps the
    // loop below inside the text.
    if (at > text.size()) at = text.size();
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < at; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    std::size_t column = at - lineStart + 1;
    // The parser's message repeats the position before its reason; keep only the reason.
    std::string reason = finder.found ? finder.reason : "not a JSON text";
    if (auto col = reason.find("column "); col != std::string::npos)
        if (auto colon = reason.find(": ", col); colon != std::string::npos)
            reason = reason.substr(colon + 2);
    // The reason quotes the bytes read last, which may be anything.
    return {"line " + std::to_string(line) + ", column " + std::to_string(column),
            "not valid JSON: " + PrintableUtf8(reason)};
}

}  // namespace

// Adds to problems without clearing it, so the caller should pass an empty list if it takes an
// empty one to mean success. With exceptions off, a text that is not JSON comes back as a
// discarded value, and only then is the second parse made.
WrappersHexagon JsonHexModel::Read(std::string_view jsonText,
                                   std::vector<LevelProblem>& problems) const {
    WrappersHexagon level;
    Json root = Json::parse(jsonText, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        problems.push_back(SyntaxProblem(jsonText));
        return level;
    }
    Reader(problems).Level(root, level);
    return level;
}

// The text is read into a local level, so out never shows a half-read one: it receives the
// complete level or is emptied. The error text is set on failure and cleared on success, so
// nothing from an earlier call stays in it.
bool JsonHexModel::TryDeserializeJson(std::string_view jsonText, std::string_view resourceName,
                                      WrappersHexagon& out, std::string& error) const {
    std::vector<LevelProblem> problems;
    WrappersHexagon level = Read(jsonText, problems);
    if (!problems.empty()) {
        out = {};
        error = FormatLevelProblems(resourceName, problems);
        return false;
    }
    out = std::move(level);
    error.clear();
    return true;
}

// Drops the error text: a text that cannot be read gives an empty level, just like a valid one
// without stages. A caller that must tell the two apart needs TryDeserializeJson.
WrappersHexagon JsonHexModel::DeserializeJson(std::string_view jsonText) const {
    WrappersHexagon level;
    std::string error;
    TryDeserializeJson(jsonText, "level text", level, error);
    return level;
}

}  // namespace hexfront
