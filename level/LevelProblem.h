// LevelProblem: one thing wrong with a level text, found by the reader or the validator.
//
// The path names the place in the text the way a level designer reads it
// ("ListWrapperHexagon[0].typesOfHexagon[2].Row"), or "line L, column C" for a syntax error.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hexfront {

struct LevelProblem {
    std::string path;
    std::string what;

    bool operator==(const LevelProblem&) const = default;
};

// "SOURCE: PATH: what is wrong", the form the command line prints, one a line.
std::string FormatLevelProblem(std::string_view source, const LevelProblem& problem);
// Every problem formatted, joined by newlines.
std::string FormatLevelProblems(std::string_view source, const std::vector<LevelProblem>& problems);

}  // namespace hexfront
