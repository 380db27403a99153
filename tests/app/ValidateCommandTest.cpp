/*
 * Feeds level texts to the validate command and checks which it accepts and what it says of the
 * rest. The LevelFiles fixture gives each test a folder, Stage and Level build the JSON around the
 * part under test, and Tool runs the command. One table breaks a single rule per text and expects
 * the JSON path of the fault. Further tests hold the limits that must still pass, the exact report
 * for several files, the shipped texts and the refusal of bad command lines.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli/Command.h"
#include "tests/app/ToolRun.h"

namespace hexfront::cli {
namespace {

namespace fs = std::filesystem;

// A folder of level files for one test, removed afterwards.
class LevelFiles : public testing::Test {
protected:
    // The test's name is part of the path, which keeps the tests' folders apart. For a
    // parameterized test that name contains a slash, as in
    // "IsRejectedWithTheFileAndThePathOfTheFault/NotJson", so the path gains a level and
    // create_directories has to make the parents as well.
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("hexfront-validate-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                   "-" + testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    // GoogleTest calls this after a failed assertion too, so the test's files do not outlive it.
    void TearDown() override { fs::remove_all(folder_); }

    // The stream is a temporary that closes at the end of its statement, so the file is complete
    // before its path is handed to the tool. Binary mode writes the text's bytes unchanged.
    std::string Write(const std::string& name, const std::string& text) {
        fs::path p = folder_ / name;
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }

    fs::path folder_;
};

// One stage with the given members and tile records; the rest is a valid stage.
std::string Stage(const std::string& tiles, const std::string& counts = "\"NumbersOfEnemies\":8") {
    return "{" + counts + ",\"typesOfHexagon\":[" + tiles + "]}";
}
std::string Level(const std::string& stages) { return "{\"ListWrapperHexagon\":[" + stages + "]}"; }

// The path points at the record that completes a fault. In FirstRowAllBlack record 0 blackens
// column 1, record 1 repeats that kind on column 0, and record 3 blackens column 2, so the path
// names record 3 and not the first black one.
struct BrokenLevel {
    const char* name;
    std::string text;
    std::string path;  // the JSON path the first problem line names
};

// LevelFiles already derives from testing::Test, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second Test base.
class ValidateBrokenLevel : public LevelFiles, public testing::WithParamInterface<BrokenLevel> {};

TEST_P(ValidateBrokenLevel, IsRejectedWithTheFileAndThePathOfTheFault) {
    const BrokenLevel& c = GetParam();
    std::string file = Write("level.json", c.text);
    ToolRun run = Tool({"validate", file});
    EXPECT_EQ(run.code, kExitUsage);
    // Only the start of the output is compared, so further problems may follow, but the expected
    // one has to be the first line printed.
    EXPECT_EQ(run.out.rfind(file + ": " + c.path + ": ", 0), 0u) << run.out;
}

// Kind 1 on tile 5, a valid record that fills a stage whose fault lies elsewhere.
const std::string kX2 = R"({"Row":1,"Column":2,"HexagonStatusArrayNumber":1})";
// These prefixes end in a dot, ready for a member's name. The two differ in the index of the tile
// record, 0 or 1.
const std::string kT0 = "ListWrapperHexagon[0].typesOfHexagon[0].";
const std::string kT1 = "ListWrapperHexagon[0].typesOfHexagon[1].";

// Positions are judged by tile number. Row 0 has three tiles and the later rows five each, so row
// 7 starts at 3 + 6 * 5 = 33 and its column 5 would be tile 38, one past the last. Row 8 column 0
// and row 0 column 38 reach the same number, and row 1 column -6 gives 3 - 6 = -3. The column
// 4294967296 is 2 to the power 32, which would turn into 0 if it were cut to 32 bits. NotJson is
// 23 characters long, so its fault is at column 24.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValidateBrokenLevel,
    testing::Values(
        BrokenLevel{"NotJson", "{\"ListWrapperHexagon\":[", "line 1, column 24"},
        BrokenLevel{"StringWhereAnIntegerBelongs",
                    Level(Stage(R"({"Row":"1","HexagonStatusArrayNumber":1})")), kT0 + "Row"},
        BrokenLevel{"FractionWhereAnIntegerBelongs",
                    Level(Stage(R"({"Row":1.5,"HexagonStatusArrayNumber":1})")), kT0 + "Row"},
        BrokenLevel{"NumberBeyondThirtyTwoBits",
                    Level(Stage(R"({"Column":4294967296,"HexagonStatusArrayNumber":1})")),
                    kT0 + "Column"},
        BrokenLevel{"NoStage", Level(""), "ListWrapperHexagon"},
        BrokenLevel{"SixStages",
                    Level(Stage("") + "," + Stage("") + "," + Stage("") + "," + Stage("") + "," +
                          Stage("") + "," + Stage("")),
                    "ListWrapperHexagon"},
        BrokenLevel{"KindAbove8", Level(Stage(R"({"Row":1,"HexagonStatusArrayNumber":9})")),
                    kT0 + "HexagonStatusArrayNumber"},
        BrokenLevel{"NegativeKind", Level(Stage(R"({"Row":1,"HexagonStatusArrayNumber":-2})")),
                    kT0 + "HexagonStatusArrayNumber"},
        BrokenLevel{"MissingKind", Level(Stage(kX2 + R"(,{"Row":2,"Column":1})")),
                    kT1 + "HexagonStatusArrayNumber"},
        BrokenLevel{"RepeatedKindWithNothingBefore",
                    Level(Stage(R"({"Row":1,"HexagonStatusArrayNumber":0})")),
                    kT0 + "HexagonStatusArrayNumber"},
        BrokenLevel{"ColumnBeyondTheFirstRow",
                    Level(Stage(R"({"Row":0,"Column":38,"HexagonStatusArrayNumber":1})")),
                    kT0 + "Column"},
        BrokenLevel{"RowBeyondTheLastRow",
                    Level(Stage(R"({"Row":8,"Column":0,"HexagonStatusArrayNumber":1})")),
                    kT0 + "Row"},
        BrokenLevel{"NegativeColumn",
                    Level(Stage(R"({"Row":1,"Column":-6,"HexagonStatusArrayNumber":1})")),
                    kT0 + "Column"},
        BrokenLevel{"RowMinusOneOnTheFirstRecord",
                    Level(Stage(R"({"Row":-1,"HexagonStatusArrayNumber":1})")), kT0 + "Row"},
        BrokenLevel{"TntWithoutDynamiteTile",
                    Level(Stage(R"({"Row":2,"Column":2,"HexagonStatusArrayNumber":6})")),
                    kT0 + "SecondSpecialHexagonColumn"},
        BrokenLevel{"TntDynamiteBeyondTheLastRow",
                    Level(Stage(R"({"Row":2,"HexagonStatusArrayNumber":6,
                        "SecondSpecialHexagonRow":9,"SecondSpecialHexagonColumn":0})")),
                    kT0 + "SecondSpecialHexagonRow"},
        BrokenLevel{"RepeatedTntKindChecksItsDynamite",
                    Level(Stage(R"({"Row":2,"HexagonStatusArrayNumber":6,
                        "SecondSpecialHexagonRow":3,"SecondSpecialHexagonColumn":0},
                        {"Row":4,"HexagonStatusArrayNumber":0})")),
                    kT1 + "SecondSpecialHexagonColumn"},
        BrokenLevel{"MysteryBoxWithoutCount",
                    Level(Stage(R"({"Row":3,"HexagonStatusArrayNumber":4,
                        "SecondSpecialHexagonRow":4,"SecondSpecialHexagonColumn":1})")),
                    kT0 + "SpecialHexagonStatusInfo"},
        BrokenLevel{"MysteryBoxWithoutDynamiteTile",
                    Level(Stage(R"({"Row":3,"HexagonStatusArrayNumber":4,
                        "SpecialHexagonStatusInfo":3})")),
                    kT0 + "SecondSpecialHexagonColumn"},
        BrokenLevel{"LejyonersBeyondTheTileSpawnPoints",
                    Level(Stage(R"({"Row":3,"HexagonStatusArrayNumber":5,
                        "SpecialHexagonStatusInfo":17})")),
                    kT0 + "SpecialHexagonStatusInfo"},
        BrokenLevel{"NegativeSubtract",
                    Level(Stage(R"({"Row":3,"HexagonStatusArrayNumber":7,
                        "SpecialHexagonStatusInfo":-1})")),
                    kT0 + "SpecialHexagonStatusInfo"},
        BrokenLevel{"RedCrowdOfNone",
                    Level(Stage("", "\"NumbersOfEnemies\":0")),
                    "ListWrapperHexagon[0].NumbersOfEnemies"},
        BrokenLevel{"RedCrowdBeyondTheBaseSpawnPoints",
                    Level(Stage("", "\"NumbersOfEnemies\":66")),
                    "ListWrapperHexagon[0].NumbersOfEnemies"},
        BrokenLevel{"DefendersBeyondTheCheckpointSpawnPoints",
                    Level(Stage("", "\"NumbersOfEnemies\":5,\"NumbersOfEnemiesAtCheckpoints\":41")),
                    "ListWrapperHexagon[0].NumbersOfEnemiesAtCheckpoints"},
        BrokenLevel{"FirstRowAllBlack",
                    Level(Stage(R"({"Row":0,"Column":1,"HexagonStatusArrayNumber":3},
                        {"Row":0,"Column":0,"HexagonStatusArrayNumber":0},
                        {"Row":3,"HexagonStatusArrayNumber":1},
                        {"Row":0,"Column":2,"HexagonStatusArrayNumber":3})")),
                    "ListWrapperHexagon[0].typesOfHexagon[3]"},
        BrokenLevel{"FirstRowOfALaterStageAllBlack",
                    Level(Stage(kX2) + "," +
                          Stage(R"({"Row":0,"Column":0,"HexagonStatusArrayNumber":3},
                              {"Row":0,"Column":1,"HexagonStatusArrayNumber":0},
                              {"Row":0,"Column":2,"HexagonStatusArrayNumber":0})")),
                    "ListWrapperHexagon[1].typesOfHexagon[2]"},
        BrokenLevel{"FaultInALaterStage",
                    Level(Stage(kX2) + "," + Stage(R"({"Row":7,"Column":5,"HexagonStatusArrayNumber":2})")),
                    "ListWrapperHexagon[1].typesOfHexagon[0].Column"}),
    [](const testing::TestParamInfo<BrokenLevel>& info) { return std::string(info.param.name); });

// These are the nearest values that pass beside the table's faults: 1 and 65 enemies against 0 and
// 66, 40 defenders against 41, 16 lejyoners against 17, five stages against six, and tile 37 at
// row 7 column 4. A wrong bound in the validator shows up in one test or the other.
TEST_F(LevelFiles, ValidTextsAtTheLimitsAreAccepted) {
    // Kind 0 repeats the kind of the record before it, and Row -1 also leans on that record. Both
    // are accepted in third place here, though each is refused on a first record. The last two
    // texts blacken row 0 and then dress one of its tiles again, so the rule on black tiles has to
    // look at how the row ends up, not at the records passed on the way.
    std::vector<std::string> texts = {
        Level(Stage("", "\"NumbersOfEnemies\":1")),
        Level(Stage("", "\"NumbersOfEnemies\":65,\"NumbersOfEnemiesAtCheckpoints\":40")),
        Level(Stage(R"({"Row":0,"Column":0,"HexagonStatusArrayNumber":1},
                       {"Row":7,"Column":4,"HexagonStatusArrayNumber":3},
                       {"Row":-1,"HexagonStatusArrayNumber":0},
                       {"Row":2,"HexagonStatusArrayNumber":5,"SpecialHexagonStatusInfo":16},
                       {"Row":3,"HexagonStatusArrayNumber":6,
                        "SecondSpecialHexagonRow":-1,"SecondSpecialHexagonColumn":2},
                       {"Row":4,"HexagonStatusArrayNumber":4,"SpecialHexagonStatusInfo":0,
                        "SecondSpecialHexagonRow":7,"SecondSpecialHexagonColumn":4},
                       {"Row":5,"HexagonStatusArrayNumber":7,"SpecialHexagonStatusInfo":0},
                       {"Row":6,"HexagonStatusArrayNumber":8})")),
        Level(Stage("") + "," + Stage("") + "," + Stage("") + "," + Stage("") + "," + Stage("")),
        // Two black tiles of row 0 and the third dressed over: the player still has a move.
        Level(Stage(R"({"Row":0,"Column":0,"HexagonStatusArrayNumber":3},
                       {"Row":0,"Column":1,"HexagonStatusArrayNumber":0},
                       {"Row":0,"Column":2,"HexagonStatusArrayNumber":0},
                       {"Row":0,"Column":2,"HexagonStatusArrayNumber":1})")),
        Level(Stage(R"({"Row":0,"Column":0,"HexagonStatusArrayNumber":3},
                       {"Row":0,"Column":1,"HexagonStatusArrayNumber":0},
                       {"Row":0,"Column":2,"HexagonStatusArrayNumber":0},
                       {"Row":-1,"HexagonStatusArrayNumber":4,"SpecialHexagonStatusInfo":2,
                        "SecondSpecialHexagonRow":3,"SecondSpecialHexagonColumn":1})")),
    };
    std::vector<std::string> args = {"validate"};
    // Each text gets its own file name, so none overwrites another and one command checks them
    // together.
    for (std::size_t i = 0; i < texts.size(); ++i)
        args.push_back(Write("good" + std::to_string(i) + ".json", texts[i]));
    ToolRun run = Tool(args);
    EXPECT_EQ(run.code, kExitOk) << run.out;
    // The whole output is compared, so a valid file adds no line of its own and only the count is
    // printed, here for six texts.
    EXPECT_EQ(run.out, std::to_string(texts.size()) + " level texts valid\n");
}

// The good file must add nothing to the output, the bad one gives three lines and the missing one
// a single line. A fault in one file therefore does not stop the check of the next.
TEST_F(LevelFiles, EveryProblemOfEveryFileIsPrintedOnItsOwnLine) {
    std::string good = Write("good.json", Level(Stage(kX2)));
    std::string bad = Write("bad.json", Level(Stage(R"({"Row":9,"HexagonStatusArrayNumber":11})",
                                                    "\"NumbersOfEnemies\":0")));
    // This path is never written, and its line has "(file)" where a JSON path would stand.
    std::string missing = (folder_ / "missing.json").string();
    ToolRun run = Tool({"validate", good, bad, missing});
    EXPECT_EQ(run.code, kExitUsage);
    std::string p = "ListWrapperHexagon[0].";
    // The exact comparison also fixes the order: files as they were given, a stage's counts before
    // its tiles, and a record's kind before its row. The record has no Column, which counts as 0,
    // so row 9 is tile 3 + 8 * 5 = 43. The bound of 65 enemies follows from 64 spawn points for a
    // crowd of one less.
    EXPECT_EQ(run.out, bad + ": " + p + "NumbersOfEnemies: is 0; the red base crowd is one less and "
                                        "has 64 spawn points, so it must be 1 to 65\n" +
                           bad + ": " + p + "typesOfHexagon[0].HexagonStatusArrayNumber: kind 11 "
                                            "does not exist; it must be 0 to 8\n" +
                           bad + ": " + p + "typesOfHexagon[0].Row: row 9, column 0 is tile 43, "
                                            "outside the stage's tiles 0 to 37\n" +
                           missing + ": (file): no such file\n");
}

// Without a file name the command checks the level texts of the assets folder. The count is exact,
// so adding or removing a shipped text means changing it here.
TEST(ValidateCommand, EveryShippedLevelTextIsValid) {
    ToolRun run = Tool({"validate"});
    EXPECT_EQ(run.code, kExitOk) << run.out;
    EXPECT_EQ(run.out, "14 level texts valid\n");
}

// The arguments start after the program's name, so the empty list stands for the bare command. The
// cases differ in where the fault lies: the command, a global option without its value, an
// option's value, or an argument left over.
TEST(HexfrontTool, BadCommandLinesAreRefusedWithUsage) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    for (const Case& c : std::vector<Case>{
             {{}, "usage: hexfront"},
             {{"fly"}, "unknown command 'fly'"},
             {{"validate", "--strict"}, "unknown option '--strict'"},
             {{"--data-dir"}, "--data-dir needs a folder"},
             {{"play", "--level", "zero"}, "--level needs a level number"},
             {{"play", "--level", "0"}, "--level needs a level number"},
             {{"play", "extra"}, "unexpected argument 'extra'"},
         }) {
        ToolRun run = Tool(c.args);
        EXPECT_EQ(run.code, kExitUsage) << c.message;
        // Refusals are looked for on the error stream, whereas the problems validate finds in a
        // level text go to the output stream.
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace hexfront::cli
