/*
 * Keeps integers by key in a map and, in the file-backed store, mirrors that map to a JSON file.
 * Reads are answered from the map; the file is read once, in the constructor, after leftover temp
 * files are cleared. A write changes the map first, then passes through Persist, Serialize and
 * WriteAtomically, and last reaches the onWrite listener. Failures travel back as text, with an
 * empty string meaning success, and end up in loadProblem_ or writeProblem_.
 */
#include "platform/IntStore.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/SmallFile.h"
#include "platform/Utf8.h"

namespace hexfront {

// Looks up with find, so asking for a missing key does not add it.
int IntStore::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

// The map changes before Persist, which needs the complete new state. A failed Persist undoes
// nothing, and onWrite still hears each pair. If a key is listed twice, the later value stays in
// the map but onWrite is called for both.
void IntStore::SetInts(std::initializer_list<StoreWrite> writes) {
    std::vector<StoreWrite> written(writes.begin(), writes.end());
    for (const auto& [key, value] : written) values_[key] = value;
    ++writes_;
    writeProblem_ = Persist(values_, written);
    if (!writeProblem_.empty()) ++failedWrites_;
    if (onWrite)
        for (const auto& [key, value] : written) onWrite(key, value);
}

FileIntStore::FileIntStore(std::filesystem::path folder)
    : folder_(std::move(folder)), path_(folder_ / "store.json") {
    RemoveStaleTempFiles();
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) return;  // first run: empty store
    std::string text, why;
    if (!ReadSmallFile(path_, kMaxFileBytes, text, why)) {
        loadProblem_ = "store " + why;
        return;
    }
    // Parse returns either a full map or nothing, so a file with one bad entry leaves values_
    // empty.
    if (auto parsed = Parse(text, loadProblem_)) values_ = std::move(*parsed);
}

void FileIntStore::RemoveStaleTempFiles() {
    // A write cut off by a crash leaves its new file behind; without this, every crash over a
    // long life on the phone would leave one more. A temp file of a live process is kept.
    std::error_code ec;
    // Must match the name WriteAtomically builds: "store.json.tmp.4711" leaves "4711" as the
    // process id.
    std::string prefix = path_.filename().string() + ".tmp.";
    for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        std::string pid = name.substr(prefix.size());
        if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
        long n = std::strtol(pid.c_str(), nullptr, 10);
        // Signal 0 delivers nothing and only tests whether the process can be signalled. This
        // process's own id does not protect a file, since an earlier process may have had the same
        // number.
        if (n > 0 && n != ::getpid() && ::kill(static_cast<pid_t>(n), 0) == 0) continue;
        std::error_code ignored;
        std::filesystem::remove(it->path(), ignored);
    }
}

std::string FileIntStore::Persist(const std::map<std::string, int>& all,
                                  const std::vector<StoreWrite>&) {
    return WriteAtomically(Serialize(all));
}

std::optional<std::map<std::string, int>> FileIntStore::Parse(const std::string& text,
                                                              std::string& problem) {
    auto json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded() || !json.is_object()) {
        problem = "store is not a JSON object";
        return std::nullopt;
    }
    std::map<std::string, int> values;
    for (const auto& [key, v] : json.items()) {
        if (!v.is_number_integer()) {
            problem = "store value of \"" + PrintableUtf8(key) + "\" is not an integer";
            return std::nullopt;
        }
        // Unsigned values above the signed 64-bit range would wrap round when read as signed.
        bool tooBig = v.is_number_unsigned() &&
                      v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max());
        // 2147483648 is one above the int maximum, so tooBig is set and n becomes a 0 that is
        // never stored; 2147483647 passes, and negatives are checked against the minimum below.
        auto n = tooBig ? std::int64_t{0} : v.get<std::int64_t>();
        if (tooBig || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
            problem = "store value of \"" + PrintableUtf8(key) + "\" is out of range";
            return std::nullopt;
        }
        values[key] = static_cast<int>(n);
    }
    return values;
}

std::string FileIntStore::Serialize(const std::map<std::string, int>& values) {
    // Starting from an object makes an empty map come out as {}, which Parse accepts; a default
    // json value would be null, which it rejects.
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [k, v] : values) json[k] = v;
    return json.dump() + "\n";
}

std::string FileIntStore::WriteAtomically(const std::string& text) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    std::filesystem::path temp = path_;
    // The temp file sits beside the store because rename can replace a file only within one
    // filesystem.
    temp += ".tmp." + std::to_string(::getpid());
    const std::string shownTemp = PrintableUtf8(temp.string());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return "cannot create " + shownTemp + ": " + std::strerror(errno);
    const char* data = text.data();
    std::size_t left = text.size();
    // write may take fewer bytes than asked: if 12 of 30 are taken, the next pass sends the other
    // 18.
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            // The message is built before close and unlink, which may change errno.
            std::string problem = "cannot write " + shownTemp + ": " + std::strerror(errno);
            ::close(fd);
            ::unlink(temp.c_str());
            return problem;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    // Closed whether or not the flush worked, so a failing disk leaks no descriptors.
    const bool flushed = ::fsync(fd) == 0;
    // Saved now because close may overwrite the error from fsync.
    const int flushError = errno;
    const bool closed = ::close(fd) == 0;
    if (!flushed || !closed) {
        std::string problem =
            "cannot flush " + shownTemp + ": " + std::strerror(flushed ? errno : flushError);
        ::unlink(temp.c_str());
        return problem;
    }
    // Up to this step the old store is untouched, so each earlier failure only has to remove the
    // temp file.
    if (::rename(temp.c_str(), path_.c_str()) != 0) {
        std::string problem =
            "cannot replace " + PrintableUtf8(path_.string()) + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
        return problem;
    }
    // The rename itself must reach the disk too.
    int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

}  // namespace hexfront
