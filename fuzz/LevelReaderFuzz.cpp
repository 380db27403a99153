// The level reader on any bytes: it never crashes, every problem it names is valid UTF-8 and has
// a place, and a text read without problems reads again to the same records.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "level/JsonHexModel.h"

namespace {

// Compares stages and tiles in order, field by field. A field added to the records must be added
// here too, or a difference in it goes unnoticed.
bool SameRecords(const hexfront::WrappersHexagon& a, const hexfront::WrappersHexagon& b) {
    if (a.ListWrapperHexagon.size() != b.ListWrapperHexagon.size()) return false;
    for (std::size_t s = 0; s < a.ListWrapperHexagon.size(); ++s) {
        const auto& x = a.ListWrapperHexagon[s];
        const auto& y = b.ListWrapperHexagon[s];
        // The tile counts are compared before the loop below, so its index into the second list
        // stays in range.
        if (x.NumbersOfEnemies != y.NumbersOfEnemies ||
            x.NumbersOfEnemiesAtCheckpoints != y.NumbersOfEnemiesAtCheckpoints ||
            x.typesOfHexagon.size() != y.typesOfHexagon.size())
            return false;
        for (std::size_t t = 0; t < x.typesOfHexagon.size(); ++t) {
            const auto& p = x.typesOfHexagon[t];
            const auto& q = y.typesOfHexagon[t];
            if (p.Row != q.Row || p.Column != q.Column || p.HexagonStatusArrayNumber != q.HexagonStatusArrayNumber ||
                p.SpecialHexagonStatusInfo != q.SpecialHexagonStatusInfo ||
                p.SecondSpecialHexagonRow != q.SecondSpecialHexagonRow ||
                p.SecondSpecialHexagonColumn != q.SecondSpecialHexagonColumn)
                return false;
        }
    }
    return true;
}

}  // namespace

// Reads the same bytes twice, through Read, which lists the problems, and through
// TryDeserializeJson, which reports success and one error text, and holds both to the same
// verdict. A broken promise aborts inside Require.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hexfront;
    // The bytes may be empty, hold zeros and lack a terminator, so the length has to travel with
    // the pointer.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const JsonHexModel reader;
    std::vector<LevelProblem> problems;
    const WrappersHexagon level = reader.Read(text, problems);
    for (const LevelProblem& p : problems) {
        fuzz::RequireUtf8(p.path, "a problem's place is valid UTF-8");
        fuzz::RequireUtf8(p.what, "a problem's reason is valid UTF-8");
        fuzz::Require(!p.path.empty() && !p.what.empty(), "every problem says where and what");
    }
    WrappersHexagon read;
    std::string error;
    const bool whole = reader.TryDeserializeJson(text, "JsonTexts/LevelData_0", read, error);
    // Holds both ways: failing without a listed problem and succeeding despite one each stop the
    // run.
    fuzz::Require(whole == problems.empty(), "TryDeserializeJson fails exactly when Read finds problems");
    fuzz::RequireUtf8(error, "the joined problems are valid UTF-8");
    // The records are compared only for a text without problems; for a refused one the check is
    // that the output level has no stages.
    if (whole) fuzz::Require(SameRecords(level, read), "reading a text twice gives the same records");
    else fuzz::Require(read.ListWrapperHexagon.empty(), "a text that cannot be read leaves no stage half read");
    // Zero tells libFuzzer that the input ran normally; findings come from the abort, not from
    // this value.
    return 0;
}
