/*
 * Runs the show command in process and checks which level it picks, either from the counters in a
 * data folder or from --level, and how it describes that level's stages.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli/Command.h"
#include "platform/IntStore.h"

namespace hexfront::cli {
namespace {

namespace fs = std::filesystem;

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

TEST(ShowCommand, PrintsTheLevelChosenFromTheStoredSettingsOrTheOneAskedFor) {
    fs::path folder = fs::temp_directory_path() / ("hexfront-show-" + std::to_string(::getpid()));
    // An emptied folder has no stored counters, so the first case must fall back to level 1.
    fs::remove_all(folder);
    struct Case {
        std::vector<std::string> args;
        std::string firstLine;
    };
    for (const Case& c : std::vector<Case>{
             {{"show", "--data-dir", folder.string()}, "level 1, layout 0 (JsonTexts/LevelData_0): 1 stage"},
             {{"show", "--level", "9"}, "level 9, layout 8 (JsonTexts/LevelData_8): 3 stages"},
             {{"show", "--level", "15"}, "level 15, layout 11 (JsonTexts/LevelData_11): 4 stages"},
         }) {
        std::ostringstream out, err;
        EXPECT_EQ(RunTool(c.args, out, err), kExitOk) << err.str();
        EXPECT_EQ(FirstLine(out.str()), c.firstLine);
    }
    {
        // The block destroys the store before show opens the same folder. The stored 9 and 8 must
        // give the same line as --level 9 above.
        FileIntStore store(folder);
        store.SetInt("levelTextOfNumber", 9);
        store.SetInt("LevelDataCount", 8);
    }
    std::ostringstream out, err;
    std::vector<std::string> args{"show", "--data-dir=" + folder.string()};
    EXPECT_EQ(RunTool(args, out, err), kExitOk);
    EXPECT_EQ(FirstLine(out.str()), "level 9, layout 8 (JsonTexts/LevelData_8): 3 stages");
    // The first row has three tiles, 0 to 2, so column 2 of row 1 is tile 3 + 2 = 5.
    EXPECT_NE(out.str().find("stage 1: red base 11 soldiers, defenders 6\n  x2 at row 1 column 2 (tile 5)"),
              std::string::npos)
        << out.str();
    fs::remove_all(folder);
}

}  // namespace
}  // namespace hexfront::cli
