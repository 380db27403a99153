// The tool against bad places and hostile bytes: a folder that is a file, an endless device, a
// FIFO, an oversized text, a missing or empty assets folder, a data folder that refuses writes,
// and file names, arguments and level texts that are not UTF-8.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli/Command.h"
#include "tests/app/ToolRun.h"
#include "platform/Utf8.h"

namespace hexfront::cli {
namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own with one of each awkward place in it: an empty folder, a
// plain file, a text that is too long and a FIFO. At() gives the path of a name in that folder,
// whether or not anything is there.
class Places : public testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("hexfront-places-" + std::to_string(::getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier run with the same process id has to go first, since mkfifo
        // fails on a name that exists.
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "empty");
        std::ofstream(folder_ / "file", std::ios::binary) << "not a folder";
        // One byte over the limit of 1 << 20 = 1048576, the smallest size that must be refused.
        std::ofstream(folder_ / "big.json", std::ios::binary) << std::string((1 << 20) + 1, ' ');
        // A fatal failure in SetUp makes GoogleTest skip the test's body, so no test runs without
        // its FIFO.
        ASSERT_EQ(::mkfifo((folder_ / "fifo").c_str(), 0600), 0);
    }
    void TearDown() override { fs::remove_all(folder_); }
    std::string At(const std::string& name) const { return (folder_ / name).string(); }

    fs::path folder_;
};

TEST_F(Places, ABadPlaceIsRefusedWithOneLineAndExitTwoBeforeAnythingIsRead) {
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    // /dev/zero never ends and a FIFO without a writer blocks whoever opens it to read. A tool
    // that did not look at the kind of file first would hang on these cases instead of failing
    // them.
    for (const Case& c : std::vector<Case>{
             {{"--data-dir", At("file"), "show"}, "is not a folder"},
             {{"--data-dir", At("file") + "/below", "sim"}, "which is not a folder"},
             {{"--assets", At("missing"), "show"}, "no such folder"},
             {{"--assets", At("file"), "validate"}, "is not a folder"},
             {{"--assets", At("empty"), "sim"}, "holds no level texts"},
             {{"sim", "--layout", "/dev/zero"}, "is not a regular file"},
             {{"sim", "--layout", At("fifo")}, "is not a regular file"},
             {{"sim", "--layout", At("empty")}, "is a folder"},
             {{"sim", "--layout", At("big.json")}, "more than the 1048576"},
             {{"sim", "--layout", At("missing.json")}, "no such file"},
             {{"sim", "--replay", At("fifo")}, "is not a regular file"},
             {{"golden", "check", "/dev/zero"}, "is not a regular file"},
         }) {
        const ToolRun run = Tool(c.args);
        EXPECT_EQ(run.code, kExitUsage) << c.says << ": " << run.err;
        // Exactly one line end, so neither a second message nor a usage text may follow.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "") << c.says;
    }
    // The validator names such files among its findings.
    const ToolRun run = Tool({"validate", At("fifo"), "/dev/zero", At("big.json")});
    EXPECT_EQ(run.code, kExitUsage);
    // The findings come in the order of the arguments, so one bad file does not keep the validator
    // from the next. They go to the normal output, whereas the refusals above go to the error
    // stream.
    EXPECT_EQ(run.out, At("fifo") + ": (file): is not a regular file\n/dev/zero: (file): is not a regular file\n" +
                           At("big.json") + ": (file): is 1048577 bytes, more than the 1048576 it may have\n");
}

TEST_F(Places, ADataFolderThatRefusesWritesIsSaidOnceAndTheRunEndsWithThree) {
    // Root may write anywhere: the store is made unwritable by a folder in its place.
    fs::create_directories(folder_ / "data" / "store.json" / "inside");
    // store.json is now a folder with another inside, so it can be neither opened for writing nor
    // replaced by renaming a file onto it.
    const ToolRun run = Tool({"--data-dir", At("data"), "sim", "--level", "1"});
    EXPECT_EQ(run.code, kExitNotSaved) << run.err;
    // A failed save changes the exit code and adds a message, but the result is still printed.
    EXPECT_NE(run.out.find("\"result\":\"won\""), std::string::npos) << "the game played on: " << run.out;
    EXPECT_EQ(run.err.find("hexfront sim: progress cannot be saved"), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

TEST_F(Places, OutputIsValidUtf8WhateverBytesTheInputHolds) {
    // The loop below looks for two of these bytes: 0xFF, which never occurs in UTF-8, and the
    // escape character 0x1B. There is no slash or zero byte among them, so the string can also be
    // part of a file name.
    const std::string bad = "\xFF\xC0\xAF\xED\xA0\x80\xE2\x82\x1B[2J";
    const std::string named = At("level" + bad + ".json");
    std::ofstream(named, std::ios::binary) << "{\"ListWrapperHexagon\":[" + bad + "]}";
    // The same bytes as a key, where the text above has them as a value.
    std::ofstream(At("key.json"), std::ios::binary) << "{\"ListWrapperHexagon\":[], \"" + bad + "\":1}";
    // Each list puts the bytes in another place, such as a path, an option's name or value, or the
    // command itself, because each may reach the output by its own way. Nothing can be created
    // below At("file"), as that is a plain file.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"validate", named, At("key.json"), At("missing" + bad)},
             {"validate", "--" + bad},
             {bad},
             {"sim", "--layout", named},
             {"sim", "--level", bad},
             {"sim", "--policy", bad},
             {"sim", "--choose", bad},
             {"sim", bad},
             {"show", "--level", bad},
             {"play", bad},
             {"sweep", bad},
             {"sweep", "--levels", bad},
             {"sweep", "--policies", "first," + bad},
             {"balance", "--seeds", bad},
             {"balance", "--levels", "1", "--seeds", "1", "--policies", "first", "--chart",
              At("file") + "/" + bad + ".svg"},
             {"--data-dir", At("file") + "/" + bad, "show"},
             {"--assets", At(bad), "show"},
         }) {
        const ToolRun run = Tool(args);
        // The exit code depends on where the bytes are, so the test asks only that no run
        // succeeds.
        EXPECT_NE(run.code, kExitOk);
        EXPECT_TRUE(IsValidUtf8(run.out)) << run.out;
        EXPECT_TRUE(IsValidUtf8(run.err)) << run.err;
        EXPECT_EQ(run.out.find('\x1B'), std::string::npos) << "a terminal escape got through: " << run.out;
        EXPECT_EQ(run.err.find('\x1B'), std::string::npos) << "a terminal escape got through: " << run.err;
        // Looks for a backslash followed by xFF as plain characters: the byte has to be shown in
        // escaped form, not dropped. Both streams are searched, since the validator reports on the
        // normal output.
        EXPECT_NE((run.out + run.err).find("\\xFF"), std::string::npos) << "the bad byte is named";
    }
}

}  // namespace
}  // namespace hexfront::cli
