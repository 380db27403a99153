#include "level/LevelProblem.h"

#include "platform/Utf8.h"

namespace hexfront {

std::string FormatLevelProblem(std::string_view source, const LevelProblem& problem) {
    // The source is a file name or resource name from outside: shown, never trusted to print.
    std::string line = PrintableUtf8(source);
    line += ": ";
    line += problem.path;
    line += ": ";
    line += problem.what;
    return line;
}

std::string FormatLevelProblems(std::string_view source, const std::vector<LevelProblem>& problems) {
    std::string text;
    for (const LevelProblem& p : problems) {
        if (!text.empty()) text += '\n';
        text += FormatLevelProblem(source, p);
    }
    return text;
}

}  // namespace hexfront
