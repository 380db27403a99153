/*
 * Checks the table of recorded games, from reading its text to the golden command that plays the
 * games again. The first tests work on strings alone: bad lines are refused, renewing replaces the
 * ends but keeps the comments, and the coverage check lists features that no play went through.
 * The GoldenCheck tests then call RunTool on a table in the temporary folder. There the file
 * carries over from one run to the next while the captured output does not, so the order of check,
 * print and write matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli/Command.h"
#include "app/cli/GoldenTable.h"

namespace hexfront::cli {
namespace {

namespace fs = std::filesystem;

// Has the form the reader wants, 64 lowercase hex digits, so lines with it are read. The check
// test counts on it not being the digest of the game played.
const std::string kDigest(64, 'a');

struct BadLine {
    // Becomes part of the test's name, where GoogleTest allows only letters, digits and
    // underscores, and has to be unique in the list.
    const char* name;
    std::string line;
    std::string says;  // part of the problem
    // GoogleTest finds this function by argument-dependent lookup and prints the name in place of
    // the struct's raw bytes.
    friend void PrintTo(const BadLine& line, std::ostream* os) { *os << line.name; }
};

class GoldenTableBadLine : public testing::TestWithParam<BadLine> {};

TEST_P(GoldenTableBadLine, IsRefusedNamingTheFileLineAndWhatIsWrong) {
    // The comment and the blank line put the bad line third, so the reader must count the lines it
    // skips as well.
    const std::string text = "# header\n\n" + GetParam().line + "\n";
    std::string problem;
    EXPECT_FALSE(ReadGoldenTable(text, "games.txt", problem));
    EXPECT_NE(problem.find("games.txt:3: "), std::string::npos) << problem;
    EXPECT_NE(problem.find(GetParam().says), std::string::npos) << problem;
}

// Each line has one thing wrong, so the problem has to name that and nothing else. TooFewColumns
// has 10 of the 11 columns, the digest being left out. In 3,39 it is the 39 that fails: the
// renewing test below has 38 accepted.
INSTANTIATE_TEST_SUITE_P(
    Lines, GoldenTableBadLine,
    testing::Values(
        BadLine{"TooFewColumns", "1 first 0 - won 925 47 47 0 0", "expected 11 columns"},
        BadLine{"LevelZero", "0 first 0 - won 925 47 47 0 0 " + kDigest, "level '0'"},
        BadLine{"UnknownPolicy", "1 clever 0 - won 925 47 47 0 0 " + kDigest, "policy 'clever'"},
        BadLine{"SeedNotANumber", "1 first x - won 925 47 47 0 0 " + kDigest, "seed 'x'"},
        BadLine{"ChoiceBeyondTheRedBase", "1 first 0 3,39 won 925 47 47 0 0 " + kDigest, "choose '3,39'"},
        BadLine{"ChoiceListEndsInAComma", "1 first 0 3, won 925 47 47 0 0 " + kDigest, "choose '3,'"},
        BadLine{"UnknownResult", "1 first 0 - draw 925 47 47 0 0 " + kDigest, "result 'draw'"},
        BadLine{"CountNotANumber", "1 first 0 - won 925 47 -x 0 0 " + kDigest, "whole numbers"},
        BadLine{"ShortDigest", "1 first 0 - won 925 47 47 0 0 abc", "64 lowercase hex"}),
    [](const testing::TestParamInfo<BadLine>& info) { return info.param.name; });

TEST(GoldenTable, ATableWithoutGamesIsRefused) {
    std::string problem;
    EXPECT_FALSE(ReadGoldenTable("# only words\n\n", "games.txt", problem));
    // No line number here, since no single line is at fault.
    EXPECT_EQ(problem, "games.txt: holds no games");
}

TEST(GoldenTable, RenewingKeepsTheCommentsAndReadsBackAsTheNewEnds) {
    const std::string text = "# why this table exists\n# level policy\n\n"
                             "1 first 0 - won 1 2 3 4 5 " + kDigest + "  # an old note\n"
                             "# between\n"
                             "19 random 7 2,38 lost 6 7 8 9 10 " + kDigest + "\n";
    std::string problem;
    const auto table = ReadGoldenTable(text, "games.txt", problem);
    ASSERT_TRUE(table) << problem;

    // Every number and both digests differ from those in the text above, so an old value left in
    // the renewed table would show in the comparisons below.
    GoldenPlay won{{"won", 925, 47, {47, 0, 0}, std::string(64, 'b')}, {"claimed x2", "defenders fought", "won"}, ""};
    GoldenPlay lost{{"lost", 936, 0, {0, 159, 8}, std::string(64, 'c')}, {"lost", "level 15 or later"}, ""};
    const std::string renewed = RenewGoldenTable(*table, {won, lost});
    EXPECT_EQ(renewed.rfind("# why this table exists\n# level ", 0), 0u) << renewed;
    EXPECT_NE(renewed.find("\n# between\n"), std::string::npos) << renewed;
    // The note is made from the play's features, but "won" is not repeated in it.
    EXPECT_NE(renewed.find("# claimed x2; defenders fought\n"), std::string::npos) << renewed;
    // A note behind a game belongs to its old end and goes, while a comment on a line of its own
    // stays.
    EXPECT_EQ(renewed.find("an old note"), std::string::npos) << renewed;

    const auto again = ReadGoldenTable(renewed, "games.txt", problem);
    ASSERT_TRUE(again) << problem;
    std::vector<GoldenGame> games;
    // An entry may hold no game, so the games are gathered first and the indexes below count games
    // only.
    for (const auto& g : again->games)
        if (g) games.push_back(*g);
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0].end, won.end);
    EXPECT_EQ(games[1].end, lost.end);
    EXPECT_EQ(games[1].level, 19);
    EXPECT_EQ(games[1].seed, 7);
    EXPECT_EQ(games[1].choose, (std::vector<int>{2, 38}));
    EXPECT_EQ(games[1].lineNumber, 6);
}

TEST(GoldenTable, CoverageNamesWhatNoGameWentThrough) {
    GoldenPlay a{{}, {"claimed x2", "claimed x3", "won", "black tiles"}, ""};
    GoldenPlay b{{}, {"lost", "level 15 or later", "explosion"}, ""};
    // The features of both plays are pooled, so one is missing only if neither play has it. The
    // comparison also fixes the order of the list.
    const std::vector<std::string> missing = MissingGoldenFeatures({a, b});
    EXPECT_EQ(missing, (std::vector<std::string>{"claimed cucumber", "claimed lejyoner", "claimed tnt",
                                                 "claimed subtract", "claimed portal", "defenders fought",
                                                 "reached stage 5"}));
}

// The check plays the games itself: one short level, once with its true end and once with a
// digest that no longer matches.
class GoldenCheck : public testing::Test {
protected:
    void SetUp() override {
        // The test's name in the file name keeps tests that run side by side in separate processes
        // off each other's table.
        file_ = fs::temp_directory_path() /
                ("hexfront-golden-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) +
                 ".txt");
    }
    void TearDown() override {
        fs::remove(file_);
        // fs::remove just returns false when there is no such file, so this suits tests that leave
        // none.
        fs::remove(file_.string() + ".new");
    }
    int Run(const std::vector<std::string>& args) {
        // Clearing both streams first means that a check sees the latest run only. Output needed
        // after another run has to be copied.
        out_.str("");
        err_.str("");
        return RunTool(args, out_, err_);
    }
    // Binary mode keeps the line ends as given, and the temporary stream is closed before the next
    // statement, so Run sees the whole text.
    void Write(const std::string& text) { std::ofstream(file_, std::ios::binary) << text; }
    std::string Read() {
        std::ifstream in(file_, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path file_;
    std::ostringstream out_, err_;
};

TEST_F(GoldenCheck, AChangedGameFailsNamingItsLineAndHowToRenewAndWriteRenewsIt) {
    Write("# one game\n1 greedy 0 - won 925 47 47 0 0 " + kDigest + "\n");
    EXPECT_EQ(Run({"golden", "check", file_.string()}), kExitFailed);
    const std::string err = err_.str();
    EXPECT_NE(err.find(file_.string() + ":2: level 1 greedy seed 0: play changed"), std::string::npos) << err;
    EXPECT_NE(err.find("table: won after 925 frames"), std::string::npos) << err;
    EXPECT_NE(err.find("./run golden --write"), std::string::npos) << err;
    EXPECT_NE(err.find("no longer covers: claimed x3"), std::string::npos) << err;

    // Printing leaves the file as it is; writing puts the true digest in, after which only the
    // coverage still fails.
    EXPECT_EQ(Run({"golden", "print", file_.string()}), kExitFailed);
    EXPECT_EQ(out_.str().find(kDigest), std::string::npos) << out_.str();
    // The old digest is still in the file, which shows that print wrote only to its output.
    EXPECT_NE(Read().find(kDigest), std::string::npos);
    Run({"golden", "write", file_.string()});
    EXPECT_EQ(Read().find(kDigest), std::string::npos) << Read();
    // The exit code is the same as before the renewal, because one game cannot cover every
    // feature. Only the missing "play changed" shows that the new digest matches.
    EXPECT_EQ(Run({"golden", "check", file_.string()}), kExitFailed);
    EXPECT_EQ(err_.str().find("play changed"), std::string::npos) << err_.str();
    EXPECT_NE(err_.str().find("no longer covers"), std::string::npos) << err_.str();
}

TEST_F(GoldenCheck, BadUsageAndBadTablesExitWithTwo) {
    EXPECT_EQ(Run({"golden"}), kExitUsage);
    EXPECT_EQ(Run({"golden", "verify", file_.string()}), kExitUsage);
    EXPECT_EQ(Run({"golden", "check", (fs::temp_directory_path() / "no-such-golden-table.txt").string()}),
              kExitUsage);
    // Two columns of 11. A table that cannot be read ends like bad usage, not like a game that
    // changed.
    Write("1 first\n");
    EXPECT_EQ(Run({"golden", "check", file_.string()}), kExitUsage);
    EXPECT_NE(err_.str().find(":1: expected 11 columns"), std::string::npos) << err_.str();
}

}  // namespace
}  // namespace hexfront::cli
