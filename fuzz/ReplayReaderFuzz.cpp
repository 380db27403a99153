// The replay reader on any bytes, as a replay pasted into a bug report: it never crashes, a text
// it refuses gets a reason in valid UTF-8, and a replay it reads writes back to a text that reads
// as the same replay.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/player/Replay.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hexfront;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const std::optional<Replay> replay = ReadReplay(text, problem);
    fuzz::RequireUtf8(problem, "the reason a replay is refused is valid UTF-8");
    if (!replay) {
        fuzz::Require(!problem.empty(), "a refused replay says why");
        return 0;
    }
    std::string again;
    const std::optional<Replay> reread = ReadReplay(ReplayToJson(*replay), again);
    fuzz::Require(reread.has_value(), "a replay that was read writes back to one that reads");
    fuzz::Require(*reread == *replay, "a replay written back reads as the same replay");
    return 0;
}
