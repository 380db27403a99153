// ToolRun: the hexfront tool run inside the test's process, with its exit code and what it
// printed on each stream, so a test reads a command's whole answer the way a shell would.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "app/cli/Command.h"

namespace hexfront::cli {

struct ToolRun {
    int code = 0;
    std::string out, err;
};

inline ToolRun Tool(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    ToolRun run;
    run.code = RunTool(args, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

}  // namespace hexfront::cli
