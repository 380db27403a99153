/*
 * Finds the folder of level texts, checks it, and names the files in it; a strict number reader
 * for the commands' arguments sits alongside. UsableAssetsFolder ties these together: it picks the
 * folder, asks for its problem and reports that on the error stream.
 */
#include "app/cli/ShippedLevels.h"

#include <charconv>
#include <ostream>

#include "level/LayoutChoice.h"
#include "level/LevelLoader.h"
#include "platform/TextResources.h"
#include "platform/Utf8.h"

namespace hexfront::cli {

std::filesystem::path AssetsFolder(const CommandContext& context) {
    if (context.assetsDir) return *context.assetsDir;
    return DefaultAssetsFolder();
}

std::string AssetsFolderProblem(const std::filesystem::path& folder) {
    std::error_code ec;
    // With an error code passed in, a missing path gives a not-found status instead of an
    // exception.
    const auto status = std::filesystem::status(folder, ec);
    if (!std::filesystem::exists(status)) return "no such folder";
    if (!std::filesystem::is_directory(status)) return "is not a folder";
    // One layout file is enough, so a partly filled folder passes and a caller must still handle a
    // missing layout.
    for (int layout = 0; layout < kLayoutCount; ++layout)
        if (std::filesystem::is_regular_file(LevelFile(folder, layout), ec)) return {};
    return "holds no level texts (" + LevelResourceName(0) + ".json to " +
           LevelResourceName(kLayoutCount - 1) + ".json)";
}

std::optional<std::filesystem::path> UsableAssetsFolder(const CommandContext& context,
                                                        std::string_view command) {
    std::filesystem::path folder = AssetsFolder(context);
    const std::string problem = AssetsFolderProblem(folder);
    if (problem.empty()) return folder;
    context.err << "hexfront " << command << ": assets folder '" << PrintableUtf8(folder.string())
                << "' " << problem << '\n';
    return std::nullopt;
}

std::filesystem::path LevelFile(const std::filesystem::path& assets, int layout) {
    return assets / (LevelResourceName(layout) + ".json");
}

std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use: "3x" leaves ptr on the x, so the 3 is
    // dropped.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace hexfront::cli
