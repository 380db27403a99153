/*
 * Finds a text by name, either as a file under a root folder or as an entry in a map. The folder
 * loader checks the name before building a path from it, tries the extensions in turn and leaves
 * the reading and its limits to ReadSmallFile. Both loaders report failure as nullopt with a
 * reason in problem.
 */
#include "platform/TextResources.h"

#include <cstdlib>

#include "platform/SmallFile.h"
#include "platform/Utf8.h"

namespace hexfront {

// Collects characters into part and judges it at every slash: "a/../b" fails at the second slash,
// when part is "..".
bool TextResources::IsSafeName(const std::string& name) {
    if (name.empty() || name.front() == '/') return false;
    std::string part;
    auto partOk = [](const std::string& p) { return !p.empty() && p != "." && p != ".."; };
    for (char c : name) {
        bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '_' || c == '-' || c == '.' || c == '/';
        if (!allowed) return false;
        if (c == '/') {
            if (!partOk(part)) return false;
            part.clear();
        } else {
            part += c;
        }
    }
    // The last part has no slash after it, so it is judged here; this also refuses a trailing
    // slash, which leaves part empty.
    return partOk(part);
}

std::optional<std::string> FolderTextResources::Load(const std::string& name,
                                                     std::string& problem) const {
    if (!IsSafeName(name)) {
        problem = "resource name \"" + name + "\" is not a valid resource name";
        return std::nullopt;
    }
    for (const char* ext : {".json", ".txt", ""}) {
        std::filesystem::path p = root_ / (name + ext);
        std::error_code ec;
        // With an error code the check does not throw; a path that cannot be examined counts as
        // absent.
        if (!std::filesystem::exists(p, ec)) continue;
        std::string text, why;
        if (ReadSmallFile(p, kMaxTextBytes, text, why)) return text;
        problem = "resource \"" + name + "\": " + PrintableUtf8(p.string()) + " " + why;
        // A file that exists but is refused ends the search, so a bad .json is reported rather
        // than hidden by a .txt of the same name.
        return std::nullopt;
    }
    problem = "resource \"" + name + "\" not found under " + PrintableUtf8(root_.string());
    return std::nullopt;
}

// The name is looked up exactly as it was given to Set, with no extensions tried.
std::optional<std::string> MemoryTextResources::Load(const std::string& name,
                                                     std::string& problem) const {
    auto it = texts_.find(name);
    if (it == texts_.end()) {
        problem = "resource \"" + name + "\" not found";
        return std::nullopt;
    }
    return it->second;
}

std::filesystem::path DefaultAssetsFolder() {
    // A variable set to nothing counts as not set.
    if (const char* env = std::getenv("HEXFRONT_ASSETS"); env && *env) return env;
#ifdef HEXFRONT_ASSETS_DIR
    return HEXFRONT_ASSETS_DIR;
#else
    return "assets";
#endif
}

}  // namespace hexfront
