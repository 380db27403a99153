/*
 * Checks how level text becomes level records, and how a bad text is refused. Reading collects
 * problems, each with a path; the Try form turns a failure into one error line that starts with
 * the resource name, while the plain form just returns an empty level. Syntax faults are placed by
 * line and column, and wrong values by the path of the member. The last tests go through the
 * resources, where a text that reads well can still be refused by the validator.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/JsonHexModel.h"
#include "level/LevelLoader.h"

namespace hexfront {
namespace {

// These defaults also show through for members a text leaves out. The last four tile numbers start
// at -1, so an absent one differs from a written 0, but an absent Row or Column reads the same as
// 0.
TEST(LevelRecords, StartWithTheirConstructionDefaults) {
    TypeOfHexagon tile;
    EXPECT_EQ(tile.Row, 0);
    EXPECT_EQ(tile.Column, 0);
    EXPECT_EQ(tile.HexagonStatusArrayNumber, -1);
    EXPECT_EQ(tile.SpecialHexagonStatusInfo, -1);
    EXPECT_EQ(tile.SecondSpecialHexagonRow, -1);
    EXPECT_EQ(tile.SecondSpecialHexagonColumn, -1);
    WrapperHexagon stage;
    EXPECT_EQ(stage.NumbersOfEnemies, 0);
    EXPECT_EQ(stage.NumbersOfEnemiesAtCheckpoints, 0);
    EXPECT_TRUE(stage.typesOfHexagon.empty());
    EXPECT_TRUE(WrappersHexagon{}.ListWrapperHexagon.empty());
}

// The second tile lists its members in reverse order, so a reader that went by position would mix
// them up. Its Row of -1 comes through unchanged: reading does not judge whether a place makes
// sense.
TEST(JsonHexModelRead, FillsEveryFieldByNameAndKeepsArrayOrder) {
    const char* text = R"({"ListWrapperHexagon":[
        {"NumbersOfEnemies":12,"NumbersOfEnemiesAtCheckpoints":3,"typesOfHexagon":[
            {"Row":2,"Column":1,"HexagonStatusArrayNumber":6,"SpecialHexagonStatusInfo":4,
             "SecondSpecialHexagonRow":5,"SecondSpecialHexagonColumn":3},
            {"SecondSpecialHexagonColumn":9,"SecondSpecialHexagonRow":8,"SpecialHexagonStatusInfo":7,
             "HexagonStatusArrayNumber":1,"Column":0,"Row":-1}]},
        {"NumbersOfEnemies":40}]})";
    WrappersHexagon level = JsonHexModel().DeserializeJson(text);
    // ASSERT and not EXPECT, because the lines below index into the list and must not run on a
    // shorter one.
    ASSERT_EQ(level.ListWrapperHexagon.size(), 2u);
    const WrapperHexagon& first = level.ListWrapperHexagon[0];
    EXPECT_EQ(first.NumbersOfEnemies, 12);
    EXPECT_EQ(first.NumbersOfEnemiesAtCheckpoints, 3);
    ASSERT_EQ(first.typesOfHexagon.size(), 2u);
    EXPECT_EQ(first.typesOfHexagon[0], (TypeOfHexagon{2, 1, 6, 4, 5, 3}));
    EXPECT_EQ(first.typesOfHexagon[1], (TypeOfHexagon{-1, 0, 1, 7, 8, 9}));
    EXPECT_EQ(level.ListWrapperHexagon[1].NumbersOfEnemies, 40);
}

// Unknown members appear at three depths, beside the stages, in a stage and in a tile, and one
// holds a nested object. None of them may disturb the known members next to it.
TEST(JsonHexModelRead, AbsentMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    const char* text = R"({"Version":3,"ListWrapperHexagon":[
        {"typesOfHexagon":[{"Row":1,"Comment":"x2 in the middle","Extra":{"a":[1,2]}}],
         "Name":"first"}]})";
    WrappersHexagon level = JsonHexModel().DeserializeJson(text);
    ASSERT_EQ(level.ListWrapperHexagon.size(), 1u);
    const WrapperHexagon& stage = level.ListWrapperHexagon[0];
    EXPECT_EQ(stage.NumbersOfEnemies, 0);
    EXPECT_EQ(stage.NumbersOfEnemiesAtCheckpoints, 0);
    ASSERT_EQ(stage.typesOfHexagon.size(), 1u);
    // Starts from the defaults and sets Row alone, so the comparison also covers the five members
    // the text omits.
    TypeOfHexagon expected;
    expected.Row = 1;
    EXPECT_EQ(stage.typesOfHexagon[0], expected);
}

TEST(JsonHexModelRead, ObjectWithoutStagesIsALevelWithNoStage) {
    // Shared by both texts and checked once after the loop, so a problem from either one fails the
    // test.
    std::vector<LevelProblem> problems;
    for (const char* text : {"{}", R"({"ListWrapperHexagon":[]})"}) {
        WrappersHexagon level = JsonHexModel().Read(text, problems);
        EXPECT_TRUE(level.ListWrapperHexagon.empty()) << text;
    }
    EXPECT_TRUE(problems.empty());
}

// The two outermost values that fit. The broken texts below go one step further each way,
// 2147483648 and -2147483649, and must be refused.
TEST(JsonHexModelRead, ThirtyTwoBitLimitsAreReadExactly) {
    const char* text = R"({"ListWrapperHexagon":[{"NumbersOfEnemies":2147483647,
        "NumbersOfEnemiesAtCheckpoints":-2147483648}]})";
    WrappersHexagon level = JsonHexModel().DeserializeJson(text);
    ASSERT_EQ(level.ListWrapperHexagon.size(), 1u);
    EXPECT_EQ(level.ListWrapperHexagon[0].NumbersOfEnemies, 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, and the minus sign would be
    // applied only after the literal had been given a wider type.
    EXPECT_EQ(level.ListWrapperHexagon[0].NumbersOfEnemiesAtCheckpoints, -2147483647 - 1);
}

// One text that must be refused, and where and how the refusal is worded. The name becomes part of
// the test's name, so it must be unique and made of letters and digits.
struct BrokenText {
    const char* name;
    // A std::string, so that a text can hold a NUL byte in its middle.
    std::string text;
    std::string path;   // where the first problem is
    std::string words;  // a part of its message
};

class JsonHexModelBrokenText : public testing::TestWithParam<BrokenText> {};

TEST_P(JsonHexModelBrokenText, IsRefusedWithTheResourceAndThePathOfTheFault) {
    const BrokenText& c = GetParam();
    WrappersHexagon out;
    out.ListWrapperHexagon.resize(2);  // must come back empty, never half read
    std::string error;
    EXPECT_FALSE(JsonHexModel().TryDeserializeJson(c.text, "JsonTexts/LevelData_7", out, error));
    EXPECT_TRUE(out.ListWrapperHexagon.empty());
    // The path has to match in full, as the colon after it closes the prefix; searching backwards
    // from position 0 makes rfind a "starts with" test. The words may stand anywhere in the
    // message.
    std::string prefix = "JsonTexts/LevelData_7: " + c.path + ": ";
    EXPECT_EQ(error.rfind(prefix, 0), 0u) << error;
    EXPECT_NE(error.find(c.words), std::string::npos) << error;
    // The form without an error report gives an empty level for the same text and does not keep
    // the parts that were readable.
    EXPECT_TRUE(JsonHexModel().DeserializeJson(c.text).ListWrapperHexagon.empty());
}

// Puts the member, given as a quoted name with its value, into a third tile behind two good ones.
// The reported path must therefore say index 2, which shows that tiles are counted and not just
// named.
std::string WithTile(const std::string& member) {
    return R"({"ListWrapperHexagon":[{"NumbersOfEnemies":5,"typesOfHexagon":[
        {"Row":0,"HexagonStatusArrayNumber":1},{"Row":1,"HexagonStatusArrayNumber":2},
        {)" + member + R"(}]}]})";
}

const std::string kTile2 = "ListWrapperHexagon[0].typesOfHexagon[2].";

// Columns count from 1 on their own line. In Truncated the second line holds 20 characters, so the
// fault is at column 21, just past the end. NulByte passes its length, 26, because a plain C
// string would stop at the NUL, the 25th character. Number cases separate three refusals: a real
// fraction such as 2.5, a whole number written as 3.0, and a value outside 32 bits, which also
// covers numbers too long for 64 bits and 1e300.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonHexModelBrokenText,
    testing::Values(
        BrokenText{"Empty", "", "line 1, column 1", "not valid JSON"},
        BrokenText{"NotJson", "level one", "line 1, column 1", "not valid JSON"},
        BrokenText{"Truncated", "{\"ListWrapperHexagon\":[\n{\"NumbersOfEnemies\":",
                   "line 2, column 21", "not valid JSON"},
        BrokenText{"SyntaxOnThirdLine", "{\n \"ListWrapperHexagon\": [\n  {\"Row\" 1}]}",
                   "line 3, column 10", "not valid JSON"},
        BrokenText{"TrailingText", "{} {}", "line 1, column 4", "not valid JSON"},
        BrokenText{"NulByte", std::string("{\"ListWrapperHexagon\":[]\0}", 26),
                   "line 1, column 25", "not valid JSON"},
        BrokenText{"BadUtf8", "{\"\xff\":1}", "line 1, column 3", "not valid JSON"},
        BrokenText{"RootIsArray", "[]", "(root)", "JSON object"},
        BrokenText{"RootIsString", "\"level\"", "(root)", "a string"},
        BrokenText{"StagesNotArray", R"({"ListWrapperHexagon":{"a":1}})", "ListWrapperHexagon",
                   "an object"},
        BrokenText{"StageNotObject", R"({"ListWrapperHexagon":[{},7]})", "ListWrapperHexagon[1]",
                   "the integer 7"},
        BrokenText{"CountIsString", R"({"ListWrapperHexagon":[{"NumbersOfEnemies":"ten"}]})",
                   "ListWrapperHexagon[0].NumbersOfEnemies", "a string"},
        BrokenText{"CountIsNull",
                   R"({"ListWrapperHexagon":[{"NumbersOfEnemiesAtCheckpoints":null}]})",
                   "ListWrapperHexagon[0].NumbersOfEnemiesAtCheckpoints", "null"},
        BrokenText{"TilesNotArray", R"({"ListWrapperHexagon":[{"typesOfHexagon":true}]})",
                   "ListWrapperHexagon[0].typesOfHexagon", "a boolean"},
        BrokenText{"TileNotObject", R"({"ListWrapperHexagon":[{"typesOfHexagon":[[1]]}]})",
                   "ListWrapperHexagon[0].typesOfHexagon[0]", "an array"},
        BrokenText{"RowIsString", WithTile(R"("Row":"2")"), kTile2 + "Row", "a string"},
        BrokenText{"RowIsFraction", WithTile(R"("Row":2.5)"), kTile2 + "Row", "fraction 2.5"},
        BrokenText{"ColumnWrittenAsFraction", WithTile(R"("Column":3.0)"), kTile2 + "Column",
                   "fraction or exponent"},
        BrokenText{"KindIsObject", WithTile(R"("HexagonStatusArrayNumber":{"kind":1})"),
                   kTile2 + "HexagonStatusArrayNumber", "an object"},
        BrokenText{"InfoBeyond32Bits", WithTile(R"("SpecialHexagonStatusInfo":2147483648)"),
                   kTile2 + "SpecialHexagonStatusInfo", "beyond the 32-bit range"},
        BrokenText{"RowBelow32Bits", WithTile(R"("SecondSpecialHexagonRow":-2147483649)"),
                   kTile2 + "SecondSpecialHexagonRow", "beyond the 32-bit range"},
        BrokenText{"BeyondSixtyFourBits",
                   WithTile(R"("SecondSpecialHexagonColumn":123456789012345678901234567890)"),
                   kTile2 + "SecondSpecialHexagonColumn", "beyond the 32-bit range"},
        BrokenText{"HugeExponent", WithTile(R"("Row":1e300)"), kTile2 + "Row",
                   "beyond the 32-bit range"}),
    [](const testing::TestParamInfo<BrokenText>& info) { return std::string(info.param.name); });

// Reading goes on after a wrong member, so one pass gives a level's writer the full list. The
// paths must come in the order shown: the stage's count first, then the tile's Row and Column.
TEST(JsonHexModelRead, ReportsEveryWrongMemberInOnePass) {
    const char* text = R"({"ListWrapperHexagon":[{"NumbersOfEnemies":"a",
        "typesOfHexagon":[{"Row":0.5,"Column":[]}]}]})";
    std::vector<LevelProblem> problems;
    JsonHexModel().Read(text, problems);
    std::vector<std::string> paths;
    // Keeps just the paths, so rewording a message does not break this test.
    for (const LevelProblem& p : problems) paths.push_back(p.path);
    EXPECT_EQ(paths, (std::vector<std::string>{"ListWrapperHexagon[0].NumbersOfEnemies",
                                               "ListWrapperHexagon[0].typesOfHexagon[0].Row",
                                               "ListWrapperHexagon[0].typesOfHexagon[0].Column"}));
}

TEST(JsonHexModelRead, DeeplyNestedTextIsRefusedWithoutCrashing) {
    std::string text = R"({"ListWrapperHexagon":[{"typesOfHexagon":[{"Row":)";
    // A reader that recursed once per bracket could run out of stack at 100000 levels. The whole
    // nest counts as one wrong value for Row, so one problem is expected and not one per level.
    text += std::string(100000, '[') + std::string(100000, ']') + "}]}]}";
    std::vector<LevelProblem> problems;
    WrappersHexagon level = JsonHexModel().Read(text, problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].path, "ListWrapperHexagon[0].typesOfHexagon[0].Row");
}

// The number is not padded: 0 gives one digit and 12 gives two.
TEST(LevelResource, NameIsThePatternWithThePlainLayoutNumber) {
    EXPECT_EQ(LevelResourceName(0), "JsonTexts/LevelData_0");
    EXPECT_EQ(LevelResourceName(12), "JsonTexts/LevelData_12");
}

TEST(LevelResource, LoadsThroughTheResourcesAndNamesAMissingOne) {
    MemoryTextResources resources;
    // Layouts 3 and 4 differ in the enemy count alone, 9 against 0, and layout 5 is never set.
    resources.Set("JsonTexts/LevelData_3", R"({"ListWrapperHexagon":[{"NumbersOfEnemies":9}]})");
    resources.Set("JsonTexts/LevelData_4", R"({"ListWrapperHexagon":[{"NumbersOfEnemies":0}]})");
    WrappersHexagon level;
    std::string error;
    ASSERT_TRUE(TryLoadValidLevel(resources, 3, level, error)) << error;
    EXPECT_EQ(level.ListWrapperHexagon.at(0).NumbersOfEnemies, 9);

    EXPECT_FALSE(TryLoadLevelRecords(resources, 5, level, error));
    EXPECT_EQ(error.rfind("JsonTexts/LevelData_5: ", 0), 0u) << error;
    EXPECT_NE(error.find("not found"), std::string::npos) << error;

    // Readable, but the validator refuses it, so the game never builds it.
    ASSERT_TRUE(TryLoadLevelRecords(resources, 4, level, error)) << error;
    // The records-only load above has just filled level with layout 4, so the empty list checked
    // next shows that a refusal clears what the caller passed in.
    EXPECT_FALSE(TryLoadValidLevel(resources, 4, level, error));
    EXPECT_TRUE(level.ListWrapperHexagon.empty());
    EXPECT_EQ(error.rfind("JsonTexts/LevelData_4: ListWrapperHexagon[0].NumbersOfEnemies: ", 0), 0u)
        << error;
}

}  // namespace
}  // namespace hexfront
