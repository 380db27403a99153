/*
 * Checks that a file within a cap of 10 bytes is read whole, and that anything else fails with a
 * problem naming the cause. The fixture supplies a folder and writes the files; one loop then
 * reads each path of a table.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TestFolder.h"
#include "platform/SmallFile.h"

namespace hexfront {
namespace {

namespace fs = std::filesystem;

class SmallFile : public TestFolder {
protected:
    SmallFile() : TestFolder("hexfront-smallfile") { fs::create_directories(folder_); }
    fs::path Write(const std::string& name, const std::string& text) {
        fs::path p = folder_ / name;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned.
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
};

TEST_F(SmallFile, ReadsRegularFilesUpToTheCapAndRefusesEverythingElseWithoutBlocking) {
    const fs::path fifo = folder_ / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);  // nobody writes: a blocking open would hang
    struct Case {
        const char* what;
        fs::path path;
        bool read;
        std::string expected;  // the text, or a part of the problem
    };
    // The rows are evaluated in order, so ten.json exists by the time a later row names a path
    // below it.
    const Case cases[] = {
        {"a text at the cap", Write("ten.json", "0123456789"), true, "0123456789"},
        {"an empty text", Write("empty.json", ""), true, ""},
        {"one byte beyond the cap", Write("eleven.json", "0123456789A"), false,
         "is 11 bytes, more than the 10"},
        {"a missing file", folder_ / "missing.json", false, "no such file"},
        {"a path below a file", folder_ / "ten.json" / "inner.json", false, "not a folder"},
        {"a folder", folder_, false, "is a folder"},
        {"a FIFO", fifo, false, "is not a regular file"},
        {"an endless device", "/dev/zero", false, "is not a regular file"},
    };
    for (const Case& c : cases) {
        // Starts filled, so that a failed read has to clear it.
        std::string text = "left over", problem;
        const bool read = ReadSmallFile(c.path, 10, text, problem);
        EXPECT_EQ(read, c.read) << c.what << ": " << problem;
        if (c.read) {
            EXPECT_EQ(text, c.expected) << c.what;
        } else {
            EXPECT_NE(problem.find(c.expected), std::string::npos) << c.what << ": " << problem;
            EXPECT_EQ(text, "") << c.what;
        }
    }
}

}  // namespace
}  // namespace hexfront
