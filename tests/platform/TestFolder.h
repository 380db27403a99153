// TestFolder: a fixture giving each test a folder of its own under the system's temporary folder,
// named after the test and the process so parallel runs never share one; it is missing when the
// test begins and removed when it ends.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace hexfront {

class TestFolder : public testing::Test {
protected:
    explicit TestFolder(const std::string& prefix)
        : folder_(std::filesystem::temp_directory_path() /
                  (prefix + "-" + std::to_string(::getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::remove_all(folder_);
    }
    ~TestFolder() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
};

}  // namespace hexfront
