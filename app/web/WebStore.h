// WebStore: the game's five integers in the page's local storage, under "hexfront.<key>".
//
// Private browsing, a full quota or a blocked storage make every access throw; then the game
// starts afresh and keeps its values in memory for this visit. A value that is not a plain
// integer (edited by hand, written by something else) reads as missing.
#pragma once

#include <map>
#include <string>

#include "platform/IntStore.h"

namespace hexfront {

class WebStore : public IntStore {
public:
    WebStore();

    bool HasKey(const std::string& key) const override { return values_.count(key) > 0; }
    int GetInt(const std::string& key, int fallback = 0) const override;
    void SetInt(const std::string& key, int value) override;

    // False when the page's storage could not be read at start (the game started afresh).
    bool readable() const { return readable_; }

private:
    std::map<std::string, int> values_;  // the truth for this visit; storage is written through
    bool readable_ = false;
};

}  // namespace hexfront
