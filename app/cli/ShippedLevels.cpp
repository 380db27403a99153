#include "app/cli/ShippedLevels.h"

#include <charconv>

#include "level/LevelLoader.h"
#include "platform/TextResources.h"

namespace hexfront::cli {

std::filesystem::path AssetsFolder(const CommandContext& context) {
    if (context.assetsDir) return *context.assetsDir;
    return DefaultAssetsFolder();
}

std::filesystem::path LevelFile(const std::filesystem::path& assets, int layout) {
    return assets / (LevelResourceName(layout) + ".json");
}

std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace hexfront::cli
