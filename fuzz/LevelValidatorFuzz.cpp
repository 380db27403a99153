// The validator with the loader on any bytes, as the game meets a level text: loading layout 0
// from the resources either gives records the validator passes, or no records and an error that
// names the resource, is valid UTF-8 and lists the same problems `hexfront validate` prints.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "level/LevelLoader.h"
#include "level/LevelValidator.h"
#include "platform/TextResources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hexfront;
    const std::string text(reinterpret_cast<const char*>(data), size);
    MemoryTextResources resources;
    resources.Set(LevelResourceName(0), text);
    WrappersHexagon level;
    std::string error;
    const bool built = TryLoadValidLevel(resources, 0, level, error);
    const std::vector<LevelProblem> problems = ValidateLevelText(text);
    fuzz::Require(built == problems.empty(), "the game refuses exactly the texts the validator refuses");
    fuzz::RequireUtf8(error, "the game's error is valid UTF-8");
    fuzz::RequireUtf8(FormatLevelProblems("level.json", problems), "the validator's lines are valid UTF-8");
    if (built) {
        fuzz::Require(error.empty() && !level.ListWrapperHexagon.empty(), "a level that passes has stages");
        fuzz::Require(ValidateLevel(level).empty(), "the records the game keeps pass the validator");
    } else {
        fuzz::Require(level.ListWrapperHexagon.empty(), "nothing of a refused level is kept");
        fuzz::Require(error.rfind(LevelResourceName(0), 0) == 0, "the error names the level text");
        fuzz::Require(error == FormatLevelProblems(LevelResourceName(0), problems),
                      "the game gives the validator's problems, in its order");
    }
    return 0;
}
