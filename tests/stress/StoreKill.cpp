// The store under kills: a child process writes the game's five keys again and again, each time
// one new set in one SetInts, and is killed with SIGKILL at a random moment; the store read back
// must always be one whole set, the last one written or the one before it, never a mix of two
// sets and never a torn file. Then the next child carries on from what was read.
//
//   store_kill [ROUNDS]   (1000 by default)
//
// Prints the rounds, how many kills landed while the child was writing, how many reads found the
// set the child wrote last or an earlier one, and exits 1 at the first read that breaks this.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "platform/IntStore.h"

namespace {

namespace fs = std::filesystem;
using hexfront::FileIntStore;

// Set n of the five keys: every value follows from the level number, so a mix of two sets shows.
void WriteSet(FileIntStore& store, int n) {
    store.SetInts({{"levelTextOfNumber", n},
                   {"LevelDataCount", n % 13},
                   {"CoinCount", n * 7},
                   {"IsSoundEnabled", n % 2},
                   {"IsHapticEnabled", (n / 2) % 2}});
}

// The set the store holds, or -1 when it holds none, a torn one or a mix.
int SetOf(const FileIntStore& store) {
    if (!store.loadProblem().empty() || store.values().size() != 5) return -1;
    const int n = store.GetInt("levelTextOfNumber", -1);
    const bool whole = n >= 0 && store.GetInt("LevelDataCount", -1) == n % 13 &&
                       store.GetInt("CoinCount", -1) == n * 7 && store.GetInt("IsSoundEnabled", -1) == n % 2 &&
                       store.GetInt("IsHapticEnabled", -1) == (n / 2) % 2;
    return whole ? n : -1;
}

// Writes sets from the one after `from` on until killed; each write is durable before the next.
[[noreturn]] void Writer(const fs::path& folder, int from) {
    FileIntStore store(folder);
    for (int n = from + 1;; ++n) WriteSet(store, n);
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 1000;
    if (rounds < 1) {
        std::fprintf(stderr, "usage: store_kill [ROUNDS]\n");
        return 2;
    }
    const fs::path folder = fs::temp_directory_path() / ("hexfront-store-kill-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    {
        FileIntStore store(folder);
        WriteSet(store, 0);
    }
    std::mt19937 timing(20240607);  // when to kill; the game's generator has no part here
    int last = 0;
    int unchanged = 0;   // the kill came before the child finished a write
    int advanced = 0;    // the child had finished writes before the kill
    long long sets = 0;  // sets written in all
    for (int round = 1; round <= rounds; ++round) {
        const pid_t child = ::fork();
        if (child < 0) {
            std::perror("fork");
            return 1;
        }
        if (child == 0) Writer(folder, last);
        // From the child's first moments (opening the store) to well into its writing.
        std::this_thread::sleep_for(std::chrono::microseconds(timing() % 20000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFSIGNALED(status)) {
            std::fprintf(stderr, "round %d: the writer ended before it was killed\n", round);
            return 1;
        }
        const FileIntStore store(folder);
        const int now = SetOf(store);
        if (now < 0 || now < last) {
            std::fprintf(stderr, "round %d: the store holds no whole set after set %d (%s)\n", round, last,
                         store.loadProblem().empty() ? "a mix of sets" : store.loadProblem().c_str());
            return 1;
        }
        (now == last ? unchanged : advanced) += 1;
        sets += now - last;
        last = now;
    }
    fs::remove_all(folder);
    std::printf("store kill test: %d rounds, %d kills after the child had written, %d before its first write "
                "ended; every read gave one whole set (%lld sets written)\n",
                rounds, advanced, unchanged, sets);
    return 0;
}
