// ValidateCommand: `hexfront validate [FILE...]` checks level texts against the stage template.
//
// Every problem is printed on its own line as "FILE: PATH: what is wrong", so a level designer
// fixes a whole text in one pass. With no files it checks every shipped layout. Exit 0 when every
// text is valid, 2 otherwise.
#include <ostream>

#include "app/cli/Command.h"
#include "app/cli/ShippedLevels.h"
#include "level/LayoutChoice.h"
#include "level/LevelLoader.h"
#include "level/LevelValidator.h"
#include "platform/SmallFile.h"
#include "platform/Utf8.h"

namespace hexfront::cli {
namespace {

// Checks one file; true when it is valid.
bool ValidateFile(const std::filesystem::path& file, std::ostream& out) {
    const std::string shown = PrintableUtf8(file.string());
    std::string text, why;
    if (!ReadSmallFile(file, kMaxLevelTextBytes, text, why)) {
        out << shown << ": (file): " << why << '\n';
        return false;
    }
    // An empty file reads as "", which the reader reports itself.
    auto problems = ValidateLevelText(text);
    for (const LevelProblem& p : problems) out << FormatLevelProblem(shown, p) << '\n';
    return problems.empty();
}

}  // namespace

int RunValidateCommand(CommandContext& context, std::span<const std::string> args) {
    std::vector<std::filesystem::path> files;
    bool optionsEnded = false;
    for (const std::string& a : args) {
        if (!optionsEnded && a == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && a.size() > 1 && a[0] == '-') {
            context.err << "hexfront validate: unknown option '" << PrintableUtf8(a)
                        << "' (usage: hexfront validate [FILE...])\n";
            return kExitUsage;
        } else {
            files.emplace_back(a);
        }
    }
    if (files.empty()) {
        auto assets = UsableAssetsFolder(context, "validate");
        if (!assets) return kExitUsage;
        for (int layout = 0; layout < kLayoutCount; ++layout)
            files.push_back(LevelFile(*assets, layout));
    }

    bool allValid = true;
    for (const auto& file : files) allValid = ValidateFile(file, context.out) && allValid;
    if (allValid)
        context.out << files.size() << (files.size() == 1 ? " level text" : " level texts")
                    << " valid\n";
    return allValid ? kExitOk : kExitUsage;
}

}  // namespace hexfront::cli
