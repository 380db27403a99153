// The hexfront command-line tool: headless jobs on the game's data and code.
#include <iostream>
#include <string>
#include <vector>

#include "app/cli/Command.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
    return hexfront::cli::RunTool(args, std::cout, std::cerr);
}
