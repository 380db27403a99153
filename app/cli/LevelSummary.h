// LevelSummary: a level's records in words, for the command line (stages, red crowds, special
// tiles), so a designer can see what a layout holds without building it.
#pragma once

#include <string>

#include "level/WrappersHexagon.h"

namespace hexfront::cli {

std::string DescribeLevel(const WrappersHexagon& level);

}  // namespace hexfront::cli
