// WebStore: the game's five integers in the page's local storage, under "hexfront.<key>".
//
// Private browsing, a full quota or a blocked storage make reads or writes throw; then the game
// keeps its values in memory for this visit and the store says why (writeProblem). The keys of
// one SetInts are written in one call, so the page cannot be cut off between them. A value that
// is not a plain integer (edited by hand, written by something else) makes the whole store read
// as empty, as a corrupted store file does; the next write then clears the old keys, so the game
// does not meet the same corruption at every visit.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/IntStore.h"

namespace hexfront {

class WebStore : public IntStore {
public:
    WebStore();

protected:
    std::string Persist(const std::map<std::string, int>& all,
                        const std::vector<StoreWrite>& written) override;

private:
    bool clearFirst_ = false;  // the storage holds keys of ours that were not read
};

}  // namespace hexfront
