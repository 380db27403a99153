/*
 * Runs the balance command end to end through Tool and checks its exit code, both output streams
 * and the chart it writes. The fixture builds a throwaway assets folder with one level text, which
 * the first two tests pass with --assets, so neither depends on the real levels. One of them plays
 * that text where the curve expects an easy level, the other copies it to a layout that should be
 * harder. The last test only feeds in arguments that must be refused.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/cli/Command.h"
#include "tests/app/ToolRun.h"

namespace hexfront::cli {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// An assets folder whose level 1 is a short walled road to a small red crowd: every line meets it
// and wins, so a run is quick and keeps to the teaching part of the curve.
class BalanceRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps two test binaries running at once out of each other's folder.
        assets_ = fs::temp_directory_path() / ("hexfront-balance-" + std::to_string(::getpid()));
        fs::create_directories(assets_ / "JsonTexts");
        std::string tiles = R"({"Row":0,"Column":0,"HexagonStatusArrayNumber":3})";
        // Black tiles at columns 0, 1 and 4 leave columns 2 and 3 open in the later rows. The
        // first tile was written without a comma, so each one added here starts with one and the
        // list stays valid JSON.
        for (int row = 1; row < 8; ++row)
            for (int column : {0, 1, 4})
                tiles += R"(,{"Row":)" + std::to_string(row) + R"(,"Column":)" + std::to_string(column) +
                         R"(,"HexagonStatusArrayNumber":3})";
        // Narrows the last row to column 2, its middle tile.
        tiles += R"(,{"Row":7,"Column":3,"HexagonStatusArrayNumber":3})";
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before the tool looks for it.
        std::ofstream(assets_ / "JsonTexts" / "LevelData_0.json")
            << R"({"ListWrapperHexagon":[{"NumbersOfEnemies":6,"NumbersOfEnemiesAtCheckpoints":2,"typesOfHexagon":[)"
            << tiles << "]}]}";
    }
    void TearDown() override { fs::remove_all(assets_); }

    fs::path assets_;
};

TEST_F(BalanceRun, PrintsALevelAsJsonDrawsTheChartAndKeepsToTheCurve) {
    const fs::path chart = assets_ / "balance.svg";
    const ToolRun run = Tool({"--assets", assets_.string(), "balance", "--levels", "1", "--seeds", "1",
                              "--json", "--chart", chart.string(), "--check"});
    EXPECT_EQ(run.code, kExitOk) << run.err;
    // parse throws on anything after the first value, so a stray line of text beside the JSON
    // would fail the test.
    const json level = json::parse(run.out);
    EXPECT_EQ(level["level"], 1);
    EXPECT_EQ(level["layout"], 0);
    EXPECT_EQ(level["win_rate"], json({{"first", 100.0}, {"last", 100.0}, {"greedy", 100.0}, {"random", 100.0}}));
    EXPECT_EQ(level["best"]["result"], "won");
    EXPECT_EQ(level["battles"]["best"], json::array({1}));
    EXPECT_GT(level["best"]["survivors"].get<int>(), 0);
    std::ifstream in(chart);
    std::ostringstream svg;
    svg << in.rdbuf();
    // rfind from position 0 can match only at the very start. A chart that was not written reads
    // as empty and fails here too.
    EXPECT_EQ(svg.str().rfind("<svg", 0), 0u);
}

TEST_F(BalanceRun, SaysWhenTheChartCannotBeWrittenOrALevelLeavesTheCurve) {
    // The walled road is far easier than the curve wants of layout 5.
    fs::copy_file(assets_ / "JsonTexts" / "LevelData_0.json", assets_ / "JsonTexts" / "LevelData_5.json");
    // Level 6 plays layout 5, hence the copy's name. Two failures are provoked in one run, and
    // both must be reported: the chart's folder does not exist, and 100 % is far above the curve.
    const ToolRun run = Tool({"--assets", assets_.string(), "balance", "--levels", "6", "--policies",
                              "random,greedy", "--seeds", "1", "--chart",
                              (assets_ / "no" / "such" / "chart.svg").string(), "--check"});
    EXPECT_EQ(run.code, kExitFailed);
    EXPECT_NE(run.out.find("level 6 (layout 5): random 100 %, greedy 100 %, best line won"), std::string::npos)
        << run.out;
    EXPECT_NE(run.err.find("--chart: cannot write"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("off the curve: level 6 (layout 5): random play wins 100 %, the curve wants 65 %"),
              std::string::npos)
        << run.err;
}

TEST(BalanceCommand, RefusesArgumentsItCannotUseAndSaysWhich) {
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    // "--chart" has no value at all while "--chart=" has an empty one, and each gets its own
    // message.
    for (const Case& c : std::vector<Case>{
             {{"--levels", "3-1"}, "--levels needs A-B with 1 <= A <= B"},
             {{"--seeds", "0"}, "--seeds needs a whole number from 1"},
             {{"--tolerance", "150"}, "--tolerance needs a whole number from 0 to 100"},
             {{"--chart"}, "--chart needs a value"},
             {{"--chart="}, "--chart needs a file"},
             {{"--levels", "1-5000"}, "--levels: at most 1000 levels in one run"},
             {{"--policies", "greedy,best"}, "--policies: the best line is searched on every level anyway"},
             {{"--policies", "clever"}, "--policies: 'clever' is not first, last, random, greedy or best"},
             {{"--quick"}, "unexpected argument '--quick'"},
         }) {
        std::vector<std::string> args{"balance"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ToolRun run = Tool(args);
        EXPECT_EQ(run.code, kExitUsage) << c.says;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty());
    }
}

}  // namespace
}  // namespace hexfront::cli
