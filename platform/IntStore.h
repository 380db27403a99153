// IntStore: the persistent key-value store of integers (has key, read, write).
//
// The values of this run live in memory, and every write is passed on to the device at once.
// Several keys written with one SetInts land together: a crash leaves all of them or none. A
// write that cannot reach the device (a read-only or full disk, a page whose storage throws)
// keeps the values in memory, so the game plays on, and says why in writeProblem(); what the
// device held before stays as it was.
//
// MemoryIntStore keeps the values for tests. FileIntStore keeps them in one file in the data
// folder and survives a crash in the middle of a write: every write goes to a new file that is
// flushed to disk and then renamed over the old one, and the folder is synced, so the store on
// disk is always the old or the new one, never torn. A missing or corrupted file reads as empty and
// is replaced at the next write.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hexfront {

using StoreWrite = std::pair<std::string, int>;

class IntStore {
public:
    virtual ~IntStore() = default;
    bool HasKey(const std::string& key) const { return values_.count(key) > 0; }
    int GetInt(const std::string& key, int fallback = 0) const;
    void SetInt(const std::string& key, int value) { SetInts({{key, value}}); }
    // Writes the keys in one go, in the order given.
    void SetInts(std::initializer_list<StoreWrite> writes);

    // Why the stored values could not be used at start ("" when they were, or there were none);
    // the store then started empty.
    const std::string& loadProblem() const { return loadProblem_; }
    // Why the last write did not reach the device ("" when it did).
    const std::string& writeProblem() const { return writeProblem_; }
    // Writes (SetInt or SetInts calls) over the store's life, and those that did not reach the
    // device.
    std::size_t writes() const { return writes_; }
    std::size_t failedWrites() const { return failedWrites_; }
    const std::map<std::string, int>& values() const { return values_; }

    // Called after every write, once for each key in order (traces record store writes).
    std::function<void(const std::string& key, int value)> onWrite;

protected:
    // Hands the values to the device: all of them, of which `written` just changed. Returns
    // why it failed, or "".
    virtual std::string Persist(const std::map<std::string, int>& all,
                                const std::vector<StoreWrite>& written) = 0;

    std::map<std::string, int> values_;
    std::string loadProblem_;

private:
    std::string writeProblem_;
    std::size_t writes_ = 0;
    std::size_t failedWrites_ = 0;
};

class MemoryIntStore : public IntStore {
protected:
    std::string Persist(const std::map<std::string, int>&, const std::vector<StoreWrite>&) override {
        return {};
    }
};

class FileIntStore : public IntStore {
public:
    // A store file is a few dozen bytes; anything near this is not one.
    static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

    // Opens (or will create) <folder>/store.json. Errors of reading are kept in loadProblem().
    explicit FileIntStore(std::filesystem::path folder);

    const std::filesystem::path& path() const { return path_; }

    static std::optional<std::map<std::string, int>> Parse(const std::string& text,
                                                           std::string& problem);
    static std::string Serialize(const std::map<std::string, int>& values);

protected:
    // Returns after the new file is durable.
    std::string Persist(const std::map<std::string, int>& all,
                        const std::vector<StoreWrite>& written) override;

private:
    std::string WriteAtomically(const std::string& text);
    void RemoveStaleTempFiles();

    std::filesystem::path folder_;
    std::filesystem::path path_;
};

}  // namespace hexfront
