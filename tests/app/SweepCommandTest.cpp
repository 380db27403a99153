/*
 * Checks the help answers of the tool's commands and the sweep command, which plays a range of
 * levels under several policies and seeds and prints one JSON line per game. Tool runs a command
 * and captures its streams, and Lines turns the output into values to compare. Sweep's games are
 * held against the sim command's, and its order against a run on one thread. Games that cannot be
 * built and arguments that cannot be played must end in their own exit codes.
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

// Each line has to be a JSON text by itself. A line that is not makes parse throw, which fails the
// test, and empty output gives an empty list.
std::vector<json> Lines(const std::string& text) {
    std::vector<json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
}

TEST(CommandHelp, EveryCommandTellsItsUsageAndOptionsAndSucceeds) {
    for (const Command& c : Commands()) {
        SCOPED_TRACE(std::string(c.name));
        // Help is asked for in three ways. In the second it follows another option, so it must win
        // over the arguments in front of it.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{std::string(c.name), "--help"},
              std::vector<std::string>{std::string(c.name), "--level", "3", "-h"},
              std::vector<std::string>{"help", std::string(c.name)}}) {
            const ToolRun run = Tool(args);
            EXPECT_EQ(run.code, kExitOk);
            // rfind with position 0 can match only at the start, so the usage line must come first
            // in the output.
            EXPECT_EQ(run.out.rfind("usage: hexfront " + std::string(c.name) + " ", 0), 0u) << run.out;
            EXPECT_NE(run.out.find(c.summary), std::string::npos);
            EXPECT_TRUE(run.err.empty()) << run.err;
        }
    }
    // After "--" it is a file name, not a request for help.
    EXPECT_EQ(Tool({"validate", "--", "--help"}).code, kExitUsage);
    EXPECT_EQ(Tool({"help", "nonsense"}).code, kExitUsage);
}

TEST(SweepCommand, PlaysEveryLevelPolicyAndSeedInOrderWithEachStagesBattlesAndBaseWins) {
    const ToolRun run = Tool({"sweep", "--levels", "1-2", "--policies", "last,random", "--seeds", "2",
                          "--jobs", "3"});
    ASSERT_EQ(run.code, kExitOk) << run.err;
    const std::vector<json> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 6u);
    const char* order[][2] = {{"last", "0"}, {"random", "1"}, {"random", "2"}};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const json& line = lines[i];
        SCOPED_TRACE(line.dump());
        EXPECT_EQ(line["level"], i < 3 ? 1 : 2);
        EXPECT_EQ(line["policy"], order[i % 3][0]);
        EXPECT_EQ(line["seed"], std::stoi(order[i % 3][1]));
        EXPECT_TRUE(line["result"] == "won" || line["result"] == "lost");
        // The line is the sim line of the same game, with the tallies added to each stage.
        const ToolRun sim = Tool({"sim", "--level", std::to_string(line["level"].get<int>()), "--policy",
                              line["policy"].get<std::string>(), "--seed",
                              std::to_string(line["seed"].get<int>())});
        const json simLine = json::parse(sim.out);
        EXPECT_EQ(line["trace_sha256"], simLine["trace_sha256"]);
        ASSERT_EQ(line["stages"].size(), simLine["stages"].size());
        for (const json& stage : line["stages"]) {
            // The conversion to int throws if a tally is missing or is not a number, so both must
            // be present in each stage.
            const int battles = stage["battles"], baseWins = stage["base_wins"];
            EXPECT_TRUE(battles >= 0 && baseWins >= 0);
            // Every stage of a won level was won in a battle or at its red base.
            if (line["result"] == "won") {
                EXPECT_GE(battles + baseWins, 1);
            }
        }
    }
    EXPECT_NE(run.err.find("6 games, "), std::string::npos) << run.err;
    // One thread or several, the same games come out in the same order.
    EXPECT_EQ(Tool({"sweep", "--levels", "1-2", "--policies", "last,random", "--seeds", "2", "--jobs",
                    "1"})
                  .out,
              run.out);
}

TEST(SweepCommand, NamesEveryGameThatNeverEndsAndFails) {
    // Neither side could ever move: the blue base's tiles and the red base's way out are black.
    // Such a level is refused when it is built, and a game that cannot be built never ends.
    const fs::path assets = fs::temp_directory_path() / ("hexfront-sweep-" + std::to_string(::getpid()));
    // Level 1 uses layout 0, so this one file is all the sweep needs from the folder.
    fs::create_directories(assets / "JsonTexts");
    const int blacks[][2] = {{0, 0}, {0, 1}, {0, 2}, {7, 1}, {7, 2}, {7, 3}};
    std::string tiles;
    // The records are joined with a comma before each but the first. Kind 3 makes a tile black.
    for (const auto& [row, column] : blacks)
        tiles += std::string(tiles.empty() ? "" : ",") + R"({"Row":)" + std::to_string(row) +
                 R"(,"Column":)" + std::to_string(column) + R"(,"HexagonStatusArrayNumber":3})";
    std::ofstream(assets / "JsonTexts" / "LevelData_0.json")
        << R"({"ListWrapperHexagon":[{"NumbersOfEnemies":5,"typesOfHexagon":[)" << tiles << "]}]}";
    const ToolRun run = Tool({"--assets", assets.string(), "sweep", "--levels", "1", "--policies",
                          "first,random", "--seeds", "1"});
    // The folder is removed before the assertions, so one that leaves the test early does not
    // leave it behind.
    fs::remove_all(assets);
    EXPECT_EQ(run.code, kExitFailed);
    const std::vector<json> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 2u);
    // A game that cannot be built still gets its output line, so the number of lines matches the
    // number of games asked for. In the summary it counts among those that did not end.
    for (const json& line : lines) EXPECT_EQ(line["result"], "unbuilt");
    EXPECT_NE(run.err.find("cannot be built: level 1 first seed 0: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("cannot be built: level 1 random seed 1: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("2 games, 0 won, 0 lost, 2 did not end"), std::string::npos) << run.err;
}

TEST(SweepCommand, RefusesArgumentsItCannotPlayAndSaysWhich) {
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    // The cases cover a reversed range, a level below 1, text in place of a number, an unknown
    // policy, an option with its value missing and a sweep of too many games. Each message has to
    // name the option or value at fault.
    for (const Case& c : std::vector<Case>{
             {{"--levels", "5-2"}, "--levels needs A-B with 1 <= A <= B"},
             {{"--levels", "0"}, "--levels needs"},
             {{"--levels=x-3"}, "got 'x-3'"},
             {{"--policies", "first,clever"}, "'clever' is not first, last, random, greedy or best"},
             {{"--seeds", "0"}, "--seeds needs a whole number from 1"},
             {{"--jobs"}, "--jobs needs a value"},
             {{"--levels", "1-1000000", "--seeds", "1000"}, "at most 1000000 in one sweep"},
             {{"--fast"}, "unexpected argument '--fast'"},
         }) {
        std::vector<std::string> args{"sweep"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ToolRun run = Tool(args);
        EXPECT_EQ(run.code, kExitUsage) << c.says;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        // Nothing on the output stream shows that the arguments are refused before a game's line
        // is printed.
        EXPECT_TRUE(run.out.empty());
    }
}

}  // namespace
}  // namespace hexfront::cli
