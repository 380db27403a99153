/*
 * Tests an integer store kept in a JSON file, and the event log beside it. A typical test writes
 * through one store and opens a second on the same folder, so that what the second returns must
 * have come from the disk. Others spoil the surroundings first, with broken texts, a directory or
 * a pipe in the way, or a process killed while it writes. The fixture's folder does not exist
 * until something creates it.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TestFolder.h"
#include "platform/EventLog.h"
#include "platform/IntStore.h"
#include "platform/Services.h"

namespace hexfront {
namespace {

namespace fs = std::filesystem;

class StoreFolder : public TestFolder {
protected:
    StoreFolder() : TestFolder("hexfront-store") {}

    // A file that cannot be opened gives an empty string, the same as an empty file. Binary mode
    // keeps the bytes exact for comparison.
    std::string ReadFile(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The folder must exist by now, because directory_iterator throws on a missing one.
    int TempFiles() {
        int n = 0;
        for (const auto& e : fs::directory_iterator(folder_))
            if (e.path().filename().string().find(".tmp.") != std::string::npos) ++n;
        return n;
    }
};

TEST_F(StoreFolder, ValuesSurviveReopeningAndMissingKeysGiveTheFallback) {
    {
        FileIntStore store(folder_);
        EXPECT_FALSE(store.HasKey("CoinCount"));
        store.SetInt("CoinCount", 250);
        // The lowest int is written as a subtraction because 2147483648 does not fit an int before
        // the minus sign is applied.
        store.SetInt("levelTextOfNumber", -2147483647 - 1);
        store.SetInt("CoinCount", 251);
        EXPECT_EQ(store.writeProblem(), "");
    }
    FileIntStore store(folder_);
    EXPECT_EQ(store.loadProblem(), "");
    EXPECT_EQ(store.GetInt("CoinCount"), 251);
    EXPECT_EQ(store.GetInt("levelTextOfNumber"), -2147483647 - 1);
    EXPECT_FALSE(store.HasKey("IsSoundEnabled"));
    EXPECT_EQ(store.GetInt("IsSoundEnabled", 1), 1);
    EXPECT_EQ(TempFiles(), 0);
}

TEST_F(StoreFolder, CorruptedFileReadsAsEmptyAndIsReplacedAtTheNextWrite) {
    // The texts cover an empty file, text that is no JSON, a cut-off object, an array, and values
    // that are not ints: a fraction, a string, an object, one above the largest int, and the
    // largest 64-bit number, which would pass for -1 if simply narrowed.
    for (const char* text : {"", "garbage", "{\"CoinCount\":12", "[1,2]", "{\"CoinCount\":1.5}",
                             "{\"CoinCount\":\"12\"}", "{\"CoinCount\":2147483648}",
                             "{\"CoinCount\":18446744073709551615}", "{\"a\":{\"b\":1}}"}) {
        fs::create_directories(folder_);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the store opens the file.
        std::ofstream(folder_ / "store.json", std::ios::binary) << text;
        {
            FileIntStore store(folder_);
            EXPECT_FALSE(store.HasKey("CoinCount")) << text;
            EXPECT_NE(store.loadProblem(), "") << text;
            store.SetInt("LevelDataCount", 3);
        }
        FileIntStore reread(folder_);
        EXPECT_EQ(reread.loadProblem(), "") << text;
        EXPECT_EQ(reread.GetInt("LevelDataCount", -1), 3) << text;
        EXPECT_FALSE(reread.HasKey("CoinCount")) << text;
        fs::remove_all(folder_);
    }
}

// A store file that records each replacement of the file, with the keys it carried.
class CountingFileStore : public FileIntStore {
public:
    using FileIntStore::FileIntStore;
    std::vector<std::vector<std::string>> replacements;

protected:
    // Records the keys before handing on to the real write, so an attempt that fails is counted
    // too. The keys come from the written list, which keeps the caller's order; the map would give
    // them sorted.
    std::string Persist(const std::map<std::string, int>& all, const std::vector<StoreWrite>& written) override {
        std::vector<std::string> keys;
        for (const auto& w : written) keys.push_back(w.first);
        replacements.push_back(keys);
        return FileIntStore::Persist(all, written);
    }
};

TEST_F(StoreFolder, KeysWrittenTogetherTakeOneReplacementOfTheFile) {
    CountingFileStore store(folder_);
    std::vector<std::string> heard;
    store.onWrite = [&heard](const std::string& key, int value) { heard.push_back(key + "=" + std::to_string(value)); };
    // The keys are given in the reverse of their sorted order, so the expectations below fail if
    // either the write or the notices follow the map's order.
    store.SetInts({{"levelTextOfNumber", 9}, {"LevelDataCount", 8}, {"CoinCount", 120}});
    ASSERT_EQ(store.replacements.size(), 1u);
    EXPECT_EQ(store.replacements[0], (std::vector<std::string>{"levelTextOfNumber", "LevelDataCount", "CoinCount"}));
    EXPECT_EQ(heard, (std::vector<std::string>{"levelTextOfNumber=9", "LevelDataCount=8", "CoinCount=120"}));
    FileIntStore reread(folder_);
    EXPECT_EQ(reread.GetInt("levelTextOfNumber"), 9);
    EXPECT_EQ(reread.GetInt("LevelDataCount"), 8);
    EXPECT_EQ(reread.GetInt("CoinCount"), 120);
}

// Root may write anywhere, so the disk is made to refuse by a folder where the new file goes.
TEST_F(StoreFolder, AWriteTheDiskRefusesKeepsTheValuesInMemoryAndTheOldFileOnDisk) {
    FileIntStore store(folder_);
    store.SetInt("CoinCount", 5);
    const std::string before = ReadFile(folder_ / "store.json");
    // This must be the very name the store picks for its temporary file, process id included. A
    // directory there cannot be opened for writing, and with a child inside it cannot be removed
    // by a plain unlink or rmdir.
    const fs::path blocker = folder_ / ("store.json.tmp." + std::to_string(::getpid()));
    fs::create_directories(blocker / "inside");

    store.SetInts({{"levelTextOfNumber", 2}, {"CoinCount", 6}});
    EXPECT_NE(store.writeProblem().find("cannot create"), std::string::npos) << store.writeProblem();
    store.SetInt("CoinCount", 7);
    // Failures count by call and not by key: SetInts with two keys adds one, and the SetInt after
    // it adds another.
    EXPECT_EQ(store.failedWrites(), 2u);
    EXPECT_EQ(store.GetInt("CoinCount"), 7);
    EXPECT_EQ(store.GetInt("levelTextOfNumber"), 2);
    EXPECT_EQ(ReadFile(folder_ / "store.json"), before);

    fs::remove_all(blocker);
    // Setting an unrelated key has to carry the values held back earlier, since each write holds
    // the whole store: the file ends with CoinCount 7, not 5 or 6.
    store.SetInt("IsSoundEnabled", 1);
    EXPECT_EQ(store.writeProblem(), "");
    FileIntStore reread(folder_);
    EXPECT_EQ(reread.GetInt("CoinCount"), 7);
    EXPECT_EQ(reread.GetInt("levelTextOfNumber"), 2);
}

TEST_F(StoreFolder, AStoreFileThatIsNoRegularFileReadsAsEmptyWithoutBlocking) {
    fs::create_directories(folder_);
    // Opening a pipe for reading normally waits for a writer, and there is none here, so a store
    // that simply opened the path would hang the test.
    ASSERT_EQ(::mkfifo((folder_ / "store.json").c_str(), 0600), 0);
    FileIntStore store(folder_);
    EXPECT_NE(store.loadProblem().find("not a regular file"), std::string::npos) << store.loadProblem();
    EXPECT_TRUE(store.values().empty());
}

// A child process writes the store as fast as it can and is killed at random moments; the store
// read back afterwards is always a whole one: the last write or the one before, never torn.
TEST_F(StoreFolder, SurvivesAKillInTheMiddleOfAWrite) {
    {
        FileIntStore store(folder_);
        store.SetInt("counter", 0);
        store.SetInt("mirror", 0);
    }
    std::mt19937 timing(12345);  // test timing only, not the game's generator
    int lastSeen = 0;
    for (int round = 0; round < 25; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FileIntStore store(folder_);
            // The last round may have been cut between the two writes.
            store.SetInt("mirror", store.GetInt("counter"));
            int next = store.GetInt("counter") + 1;
            // The time limit ends the child by itself if the parent dies before killing it.
            auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (std::chrono::steady_clock::now() < end) {
                store.SetInt("counter", next);
                store.SetInt("mirror", next);  // always written after counter
                ++next;
            }
            ::_exit(0);
        }
        // Waits between 2,000 and 31,999 microseconds, so the kill falls at differing points of
        // the child's work.
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + timing() % 30000));
        ::kill(child, SIGKILL);
        // Reaping the child first makes sure that no writer is left when the parent opens the
        // store.
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended before it was killed";

        FileIntStore store(folder_);
        ASSERT_EQ(store.loadProblem(), "") << "round " << round << ": "
                                           << ReadFile(folder_ / "store.json");
        ASSERT_TRUE(store.HasKey("counter") && store.HasKey("mirror")) << "round " << round;
        int counter = store.GetInt("counter"), mirror = store.GetInt("mirror");
        // With counter 8 on disk, mirror is 8 if the pair was finished and 7 if the kill came
        // between the two writes. A larger gap would mean that a completed write was lost.
        EXPECT_TRUE(mirror == counter || mirror == counter - 1)
            << "round " << round << ": counter " << counter << ", mirror " << mirror;
        // Each child goes on from the stored counter plus one, so a smaller value would mean an
        // older file had come back.
        EXPECT_GE(counter, lastSeen) << "round " << round;
        lastSeen = counter;
        // The file of a write cut short is cleared away when the store is opened again.
        EXPECT_EQ(TempFiles(), 0) << "round " << round;
    }
    // Without this the test would also pass if every child were killed before its first write to
    // counter.
    EXPECT_GT(lastSeen, 0);
}

TEST_F(StoreFolder, DataFolderHoldsTheStoreAndTheEventLog) {
    Services services;
    EXPECT_EQ(services.UseDataFolder(folder_), "");
    services.store().SetInt("CoinCount", 7);
    services.tamarin().LevelStarted(3);
    // The first store is still open here, so the value must reach the disk during SetInt and not
    // at destruction.
    EXPECT_EQ(FileIntStore(folder_).GetInt("CoinCount"), 7);
    // The JSON library sorts object keys, which fixes the order call, level, source.
    EXPECT_EQ(ReadFile(folder_ / "events.jsonl"),
              "{\"call\":\"LevelStarted\",\"level\":3,\"source\":\"tamarin\"}\n");

    std::ofstream(folder_ / "store.json", std::ios::binary) << "{broken";
    Services again;
    // A broken store file is reported by name, yet the services still come up with an empty store.
    EXPECT_NE(again.UseDataFolder(folder_).find("store.json"), std::string::npos);
    EXPECT_FALSE(again.store().HasKey("CoinCount"));
}

TEST_F(StoreFolder, EventLogKeepsAtMostTwoFilesOfItsCap) {
    EventLog log;
    fs::path file = folder_ / "events.jsonl";
    log.SetFile(file, 200);
    for (int i = 0; i < 100; ++i) log.Append({{"source", "analytics"}, {"n", i}});
    // The longest line is 30 bytes with its line break, so each file must stay under 230. The
    // hundred lines come to 2,990 bytes, which forces the log to change files many times.
    std::uintmax_t lineBytes = nlohmann::json{{"source", "analytics"}, {"n", 99}}.dump().size() + 1;
    EXPECT_LT(fs::file_size(file), 200 + lineBytes);
    EXPECT_LT(fs::file_size(log.previousFile()), 200 + lineBytes);
    std::string last = ReadFile(file);
    EXPECT_NE(last.find("\"n\":99"), std::string::npos);
}

}  // namespace
}  // namespace hexfront
