/*
 * Fetches a layout's text by its resource name, parses it into records and, for the stricter
 * entry, validates them. A failing step ends the chain with the reason in the error text and an
 * empty level in the output.
 */
#include "level/LevelLoader.h"

#include "level/JsonHexModel.h"
#include "level/LevelValidator.h"

namespace hexfront {

std::string LevelResourceName(int levelDataCount) {
    return "JsonTexts/LevelData_" + std::to_string(levelDataCount);
}

bool TryLoadLevelRecords(const TextResources& resources, int levelDataCount, WrappersHexagon& out,
                         std::string& error) {
    std::string name = LevelResourceName(levelDataCount);
    std::string problem;
    auto text = resources.Load(name, problem);
    if (!text) {
        // The caller may pass in a level it already holds, so that is cleared before the failure
        // is returned.
        out = {};
        error = name + ": cannot load the level text: " + problem;
        return false;
    }
    return JsonHexModel().TryDeserializeJson(*text, name, out, error);
}

bool TryLoadValidLevel(const TextResources& resources, int levelDataCount, WrappersHexagon& out,
                       std::string& error) {
    if (!TryLoadLevelRecords(resources, levelDataCount, out, error)) return false;
    auto problems = ValidateLevel(out);
    if (problems.empty()) return true;
    // The records were read whole by now, yet a rejected level must not reach the caller.
    out = {};
    error = FormatLevelProblems(LevelResourceName(levelDataCount), problems);
    return false;
}

bool TryLoadValidLevel(Engine& engine, int levelDataCount, WrappersHexagon& out,
                       std::string& error) {
    return TryLoadValidLevel(engine.services().resources(), levelDataCount, out, error);
}

}  // namespace hexfront
