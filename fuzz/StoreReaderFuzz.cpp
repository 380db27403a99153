// The store reader on any bytes, as a store file found on a phone: it never crashes, a file it
// cannot use reads as empty with a reason in valid UTF-8, and what it reads writes back to a file
// that reads the same.
#include <signal.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "platform/IntStore.h"

namespace {

// The data folder of this run, in memory where the system has it (a disk would set the pace).
// libFuzzer may end a run without the chance to clean up, so each run clears the folders of
// runs that are over.
const std::filesystem::path& DataFolder() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        const std::string prefix = "hexfront-store-fuzz-";
        std::error_code ec;
        for (std::filesystem::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (name.rfind(prefix, 0) != 0) continue;
            const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
            if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0) std::filesystem::remove_all(it->path(), ec);
        }
        return base / (prefix + std::to_string(::getpid()));
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hexfront;
    const std::filesystem::path& folder = DataFolder();
    const std::string text(reinterpret_cast<const char*>(data), size);

    std::string problem;
    const auto parsed = FileIntStore::Parse(text, problem);
    fuzz::RequireUtf8(problem, "the parse problem is valid UTF-8");
    if (parsed) {
        std::string again;
        const auto reread = FileIntStore::Parse(FileIntStore::Serialize(*parsed), again);
        fuzz::Require(reread && *reread == *parsed, "what is read writes back to the same values");
    }

    // The same bytes as the file in a data folder.
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "store.json", std::ios::binary | std::ios::trunc) << text;
    FileIntStore store(folder);
    fuzz::RequireUtf8(store.loadProblem(), "the load problem is valid UTF-8");
    fuzz::Require(parsed ? store.loadProblem().empty() && store.values() == *parsed
                         : !store.loadProblem().empty() && store.values().empty(),
                  "the file reads as the parse reads the text, or as empty");
    return 0;
}
