/*
 * Reads the text table of fixed games, plays its games and writes the table out again with fresh
 * results. ReadGoldenTable keeps two lists in step, the raw lines and an optional game for each,
 * so that remarks and blank lines survive a rewrite. The caller runs PlayGolden once per game, in
 * table order, and hands the plays to RenewGoldenTable, which pairs them with the games by
 * counting, and to MissingGoldenFeatures, which looks at what they went through together.
 * ParseGame and Columns are each other's inverse and must agree on the column order.
 */
#include "app/cli/GoldenTable.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "app/player/Player.h"
#include "level/StageLimits.h"

namespace hexfront::cli {

namespace {

// level policy seed choose result frames coins blue red defenders trace_sha256
constexpr std::size_t kColumns = 11;
// Same order as the words ParseGame reads and the cells Columns makes. The first name also serves
// IsColumnHeader to recognise the heading line.
const char* const kColumnNames[kColumns] = {"level", "policy", "seed", "choose", "result", "frames",
                                            "coins", "blue", "red", "defenders", "trace_sha256"};

// The whole text must be the number: "12x", " 12", "+12" and a value too large for T all give
// nothing. A minus sign is accepted for signed types, so callers check the range themselves.
template <class T>
std::optional<T> WholeNumber(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool IsHexDigest(const std::string& text) {
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// Appends to out, which must come in empty; "-" leaves it so. The upper bound is inclusive, so
// kTileCount itself is a valid position.
bool ParseChoose(const std::string& text, std::vector<int>& out) {
    if (text == "-") return true;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, ',')) {
        const auto position = WholeNumber<int>(part);
        if (!position || *position < 0 || *position > StageLimits::kTileCount) return false;
        out.push_back(*position);
    }
    // getline yields no empty last part, so "3,5," would pass as 3 and 5 without the look at the
    // final comma. An empty part in the middle, as in "3,,5", already fails as a number.
    return !out.empty() && text.back() != ',';
}

// Fills game from the words of one line; an empty answer means it worked.
std::string ParseGame(const std::vector<std::string>& w, GoldenGame& game) {
    // Checked first, because everything below indexes w up to 10.
    if (w.size() != kColumns)
        return "expected " + std::to_string(kColumns) + " columns (level policy seed choose result frames coins "
               "blue red defenders trace_sha256), found " + std::to_string(w.size());
    const auto level = WholeNumber<int>(w[0]);
    if (!level || *level < 1) return "level '" + w[0] + "' is not a level number";
    game.level = *level;
    const auto policy = ParsePolicy(w[1]);
    if (!policy) return "policy '" + w[1] + "' is not first, last, random, greedy or best";
    game.policy = *policy;
    const auto seed = WholeNumber<std::int64_t>(w[2]);
    if (!seed) return "seed '" + w[2] + "' is not a whole number";
    game.seed = *seed;
    if (!ParseChoose(w[3], game.choose))
        return "choose '" + w[3] + "' is not '-' or tile positions 0 to " +
               std::to_string(StageLimits::kTileCount) + " joined by commas";
    if (w[4] != "won" && w[4] != "lost" && w[4] != "unfinished")
        return "result '" + w[4] + "' is not won, lost or unfinished";
    game.end.result = w[4];
    const auto frames = WholeNumber<std::int64_t>(w[5]);
    const auto coins = WholeNumber<int>(w[6]);
    const auto blue = WholeNumber<int>(w[7]);
    const auto red = WholeNumber<int>(w[8]);
    const auto defenders = WholeNumber<int>(w[9]);
    if (!frames || !coins || !blue || !red || !defenders)
        return "frames, coins, blue, red and defenders must be whole numbers";
    game.end.frames = *frames;
    game.end.coins = *coins;
    game.end.left = {*blue, *red, *defenders};
    if (!IsHexDigest(w[10])) return "trace_sha256 '" + w[10] + "' is not 64 lowercase hex digits";
    game.end.traceSha256 = w[10];
    return "";
}

std::string JoinChoose(const std::vector<int>& choose) {
    // An empty cell would vanish when the line is split into words, leaving 10 columns instead of
    // 11.
    if (choose.empty()) return "-";
    std::string text;
    for (int p : choose) text += (text.empty() ? "" : ",") + std::to_string(p);
    return text;
}

std::vector<std::string> Columns(const GoldenGame& game, const GoldenEnd& end) {
    return {std::to_string(game.level), ToString(game.policy),         std::to_string(game.seed),
            JoinChoose(game.choose),    end.result,                    std::to_string(end.frames),
            std::to_string(end.coins),  std::to_string(end.left.blue), std::to_string(end.left.red),
            std::to_string(end.left.defenders), end.traceSha256};
}

// The note: the kinds claimed, then the rest, in the order a reader looks for them.
std::string Note(const std::set<std::string>& features) {
    std::string kinds;
    std::vector<std::string> rest;
    for (const std::string& f : features) {
        // rfind with position 0 tests for a prefix, and 8 is the length of "claimed ". The
        // features "claimed tnt", "claimed x2" and "explosion" become "claimed tnt x2; explosion".
        // The result and the "level " feature are left out, as the row's own columns show them.
        if (f.rfind("claimed ", 0) == 0)
            kinds += (kinds.empty() ? "claimed " : " ") + f.substr(8);
        else if (f != "won" && f != "lost" && f != "unfinished" && f.rfind("level ", 0) != 0)
            rest.push_back(f);
    }
    std::string note = kinds;
    for (const std::string& f : rest) note += (note.empty() ? "" : "; ") + f;
    return note;
}

// The "#" must stand apart from "level". Any remark that opens with these two words counts as the
// heading and is replaced on renewal.
bool IsColumnHeader(const std::string& line) {
    const std::vector<std::string> w = Words(line);
    return w.size() >= 2 && w[0] == "#" && w[1] == kColumnNames[0];
}

}  // namespace

std::optional<GoldenTable> ReadGoldenTable(const std::string& text, const std::string& fileName,
                                           std::string& problem) {
    GoldenTable table;
    std::istringstream in(text);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Stored before the remark is cut off, as renewal copies lines without a game from here.
        table.lines.push_back(line);
        const std::string body = Trim(line.substr(0, line.find('#')));
        if (body.empty()) {
            // The empty entry keeps games[i] belonging to lines[i].
            table.games.emplace_back();
            continue;
        }
        GoldenGame game;
        game.lineNumber = lineNumber;
        const std::string why = ParseGame(Words(body), game);
        if (!why.empty()) {
            problem = fileName + ":" + std::to_string(lineNumber) + ": " + why;
            return std::nullopt;
        }
        const auto hash = line.find('#');
        if (hash != std::string::npos) game.note = Trim(line.substr(hash + 1));
        table.games.push_back(std::move(game));
    }
    if (std::none_of(table.games.begin(), table.games.end(), [](const auto& g) { return g.has_value(); })) {
        problem = fileName + ": holds no games";
        return std::nullopt;
    }
    return table;
}

GoldenPlay PlayGolden(const GoldenGame& game, const GameSetup& base) {
    GameSetup setup = base;
    setup.level = game.level;
    setup.seed = game.seed;
    GoldenPlay play;
    const GameOutcome outcome = PlayGame(setup, game.choose, game.policy, play.problem);
    // The problem PlayGame reports itself comes first; the outcome's own is used only when there
    // is none.
    if (play.problem.empty() && !outcome.problem.empty()) play.problem = outcome.problem;
    play.end.result = outcome.result;
    play.end.frames = outcome.frames;
    play.end.coins = outcome.coins;
    play.end.left = outcome.atEnd;
    play.end.traceSha256 = outcome.traceSha256;
    play.features = outcome.features;
    // The result counts as a feature, which is how "won" and "lost" can be required of the table.
    play.features.insert(outcome.result);
    if (game.level >= 15) play.features.insert("level 15 or later");
    return play;
}

std::string RenewGoldenTable(const GoldenTable& table, const std::vector<GoldenPlay>& plays) {
    // Rows of columns, then the widths that line them up.
    std::vector<std::vector<std::string>> rows(table.lines.size());
    // Counts games only, since plays has no entry for other lines. With fewer plays than games,
    // at() throws.
    std::size_t played = 0;
    for (std::size_t i = 0; i < table.lines.size(); ++i) {
        if (table.games[i]) rows[i] = Columns(*table.games[i], plays.at(played++).end);
        else if (IsColumnHeader(table.lines[i])) rows[i] = {kColumnNames, kColumnNames + kColumns};
    }
    std::vector<std::size_t> width(kColumns, 0);
    for (const auto& row : rows)
        for (std::size_t c = 0; c < row.size(); ++c) width[c] = std::max(width[c], row[c].size());
    // Game rows pad the first column to the full width, while the heading prints "# " and pads to
    // two less. With "level" as the widest cell the width is 5 + 2 = 7: "3" gets six spaces, and
    // "# level" fills 7 by itself.
    width[0] += 2;  // room for the header's "# "

    std::string out;
    played = 0;
    for (std::size_t i = 0; i < table.lines.size(); ++i) {
        if (rows[i].empty()) {
            out += table.lines[i] + "\n";
            continue;
        }
        const bool header = !table.games[i];
        std::string line = header ? "# " : "";
        for (std::size_t c = 0; c < kColumns; ++c) {
            std::string cell = rows[i][c];
            const std::size_t room = width[c] - (c == 0 && header ? 2 : 0);
            // The last column stays unpadded, so lines have no trailing spaces.
            if (c + 1 < kColumns) cell.resize(std::max(room, cell.size()), ' ');
            line += cell + (c + 1 < kColumns ? " " : "");
        }
        if (header) {
            line += "  # what the game went through";
        } else {
            // The note is made afresh from the play; the one read from the table is not carried
            // over.
            const std::string note = Note(plays.at(played++).features);
            if (!note.empty()) line += "  # " + note;
        }
        out += line + "\n";
    }
    return out;
}

const std::vector<std::string>& RequiredGoldenFeatures() {
    // These must match, letter for letter, the features a play reports, including those PlayGolden
    // adds.
    static const std::vector<std::string> required = {
        "claimed x2",      "claimed x3",        "claimed cucumber", "claimed lejyoner", "claimed tnt",
        "claimed subtract", "claimed portal",   "black tiles",      "defenders fought", "explosion",
        "won",             "lost",              "reached stage 5",  "level 15 or later"};
    return required;
}

std::vector<std::string> MissingGoldenFeatures(const std::vector<GoldenPlay>& plays) {
    // Features are pooled over all plays, so one game may cover several and no single game needs
    // them all. Without plays, every required feature is missing.
    std::set<std::string> seen;
    for (const GoldenPlay& p : plays) seen.insert(p.features.begin(), p.features.end());
    std::vector<std::string> missing;
    for (const std::string& f : RequiredGoldenFeatures())
        if (!seen.count(f)) missing.push_back(f);
    return missing;
}

std::string DescribeGoldenEnd(const GoldenEnd& end) {
    return end.result + " after " + std::to_string(end.frames) + " frames, " + std::to_string(end.coins) +
           " coins, left blue " + std::to_string(end.left.blue) + " red " + std::to_string(end.left.red) +
           " defenders " + std::to_string(end.left.defenders) + ", trace " + end.traceSha256;
}

}  // namespace hexfront::cli
