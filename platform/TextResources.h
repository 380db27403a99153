// TextResources: the text files that ship with the game, loaded by name ("JsonTexts/LevelData_3").
//
// Names are relative and may hold only letters, digits, '_', '-', '.' and '/', with no empty or
// ".." part, so a name can never reach outside the assets folder. A name resolves to
// <root>/<name>.json, then <root>/<name>.txt, then <root>/<name>; the first that exists must be
// a regular file of at most kMaxTextBytes (no level text comes near that), else it is refused.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace hexfront {

class TextResources {
public:
    virtual ~TextResources() = default;
    // The text, or nullopt with the reason in problem.
    virtual std::optional<std::string> Load(const std::string& name, std::string& problem) const = 0;
    static bool IsSafeName(const std::string& name);
};

class FolderTextResources : public TextResources {
public:
    static constexpr std::size_t kMaxTextBytes = std::size_t{1} << 20;

    explicit FolderTextResources(std::filesystem::path root) : root_(std::move(root)) {}
    std::optional<std::string> Load(const std::string& name, std::string& problem) const override;
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

class MemoryTextResources : public TextResources {
public:
    void Set(const std::string& name, std::string text) { texts_[name] = std::move(text); }
    std::optional<std::string> Load(const std::string& name, std::string& problem) const override;

private:
    std::map<std::string, std::string> texts_;
};

// The shipped assets folder: $HEXFRONT_ASSETS when set, else the folder the build was made from.
std::filesystem::path DefaultAssetsFolder();

}  // namespace hexfront
