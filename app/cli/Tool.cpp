// Tool: picks the subcommand from the command line, takes the shared options off it and runs it.
//
// Shared options may stand before or after the subcommand name; "--" ends option parsing, so a
// file named like an option can still be given.
#include <iostream>
#include <ostream>

#include "app/cli/Command.h"
#include "app/cli/ShippedLevels.h"
#include "platform/DataFolder.h"
#include "platform/Utf8.h"

namespace hexfront::cli {
namespace {

void PrintUsage(std::ostream& os) {
    os << "usage: hexfront [--data-dir DIR] [--assets DIR] COMMAND [ARGS...]\n\ncommands:\n";
    for (const Command& c : Commands())
        os << "  " << c.name << ' ' << c.usage << "\n      " << c.summary << '\n';
    os << "\n`hexfront COMMAND --help` tells a command's options.\n";
}

void PrintCommandHelp(const Command& c, std::ostream& os) {
    os << "usage: hexfront " << c.name << ' ' << c.usage << "\n\n" << c.summary << ".\n";
    if (!c.details.empty()) os << '\n' << c.details << '\n';
}

// "--help" or "-h" among a command's arguments, before any "--".
bool AsksForHelp(std::span<const std::string> args) {
    for (const std::string& a : args) {
        if (a == "--") return false;
        if (a == "--help" || a == "-h") return true;
    }
    return false;
}

const Command* FindCommand(const std::string& name) {
    for (const Command& c : Commands())
        if (name == c.name) return &c;
    return nullptr;
}

// Takes "--name VALUE" or "--name=VALUE" at args[i]; false when args[i] is not this option.
bool TakeOption(std::span<const std::string> args, std::size_t& i, std::string_view name,
                std::optional<std::string>& value, std::string& problem) {
    const std::string& a = args[i];
    if (a == name) {
        if (i + 1 >= args.size()) {
            problem = std::string(name) + " needs a folder after it";
            return true;
        }
        value = args[++i];
        return true;
    }
    if (a.size() > name.size() && a.compare(0, name.size(), name) == 0 && a[name.size()] == '=') {
        value = a.substr(name.size() + 1);
        if (value->empty()) problem = std::string(name) + " needs a folder after '='";
        return true;
    }
    return false;
}

}  // namespace

int RunTool(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    CommandContext context{std::nullopt, std::nullopt, out, err};
    std::vector<std::string> rest;
    std::string problem;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (!optionsEnded && args[i] == "--") {
            optionsEnded = true;
            rest.push_back(args[i]);
            continue;
        }
        if (!optionsEnded && (TakeOption(args, i, "--data-dir", context.dataDir, problem) ||
                              TakeOption(args, i, "--assets", context.assetsDir, problem))) {
            if (!problem.empty()) {
                err << "hexfront: " << problem << '\n';
                return kExitUsage;
            }
            continue;
        }
        rest.push_back(args[i]);
    }

    // A bad place is a bad argument, whichever command would have used it.
    if (context.dataDir) {
        if (std::string why = DataFolderProblem(*context.dataDir); !why.empty()) {
            err << "hexfront: --data-dir '" << PrintableUtf8(*context.dataDir) << "' " << why << '\n';
            return kExitUsage;
        }
    }
    if (context.assetsDir) {
        if (std::string why = AssetsFolderProblem(*context.assetsDir); !why.empty()) {
            err << "hexfront: --assets '" << PrintableUtf8(*context.assetsDir) << "' " << why << '\n';
            return kExitUsage;
        }
    }

    if (rest.empty()) {
        PrintUsage(err);
        return kExitUsage;
    }
    if (rest[0] == "help" || rest[0] == "--help" || rest[0] == "-h") {
        // "hexfront help sim" is "hexfront sim --help".
        if (rest.size() > 1) {
            if (const Command* c = FindCommand(rest[1])) {
                PrintCommandHelp(*c, out);
                return kExitOk;
            }
            err << "hexfront: unknown command '" << rest[1] << "'\n";
            PrintUsage(err);
            return kExitUsage;
        }
        PrintUsage(out);
        return kExitOk;
    }
    if (const Command* c = FindCommand(rest[0])) {
        std::vector<std::string> commandArgs(rest.begin() + 1, rest.end());
        if (AsksForHelp(commandArgs)) {
            PrintCommandHelp(*c, out);
            return kExitOk;
        }
        return c->run(context, commandArgs);
    }
    err << "hexfront: unknown command '" << PrintableUtf8(rest[0]) << "'\n";
    PrintUsage(err);
    return kExitUsage;
}

}  // namespace hexfront::cli
