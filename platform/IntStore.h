// IntStore: the persistent key-value store of integers (has key, read, write).
//
// MemoryIntStore keeps the values for tests. FileIntStore keeps them in one file in the data
// folder and survives a crash in the middle of a write: every write goes to a new file that is
// flushed to disk and then renamed over the old one, and the folder is synced, so the store on
// disk is always the old or the new one, never torn. A missing or corrupted file reads as empty and
// is replaced at the next write.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace hexfront {

class IntStore {
public:
    virtual ~IntStore() = default;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual int GetInt(const std::string& key, int fallback = 0) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;

    // Called after every write (traces record store writes).
    std::function<void(const std::string& key, int value)> onWrite;
};

class MemoryIntStore : public IntStore {
public:
    bool HasKey(const std::string& key) const override { return values_.count(key) > 0; }
    int GetInt(const std::string& key, int fallback = 0) const override;
    void SetInt(const std::string& key, int value) override;
    const std::map<std::string, int>& values() const { return values_; }

private:
    std::map<std::string, int> values_;
};

class FileIntStore : public IntStore {
public:
    // Opens (or will create) <folder>/store.json. Errors of reading are kept in loadProblem().
    explicit FileIntStore(std::filesystem::path folder);

    bool HasKey(const std::string& key) const override { return values_.count(key) > 0; }
    int GetInt(const std::string& key, int fallback = 0) const override;
    // Writes through to disk at once; returns after the new file is durable.
    void SetInt(const std::string& key, int value) override;

    const std::filesystem::path& path() const { return path_; }
    // Why the file on disk was not used ("" when it was read or did not exist).
    const std::string& loadProblem() const { return loadProblem_; }
    // Why the last write failed ("" when it succeeded); the value stays in memory.
    const std::string& writeProblem() const { return writeProblem_; }

    static std::optional<std::map<std::string, int>> Parse(const std::string& text,
                                                           std::string& problem);
    static std::string Serialize(const std::map<std::string, int>& values);

private:
    bool WriteAtomically(const std::string& text);
    void RemoveStaleTempFiles();

    std::filesystem::path folder_;
    std::filesystem::path path_;
    std::map<std::string, int> values_;
    std::string loadProblem_;
    std::string writeProblem_;
};

}  // namespace hexfront
