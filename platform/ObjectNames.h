// ObjectNames: the names of an engine's scene objects, each kept once however many objects
// bear it.
//
// A crowd's thousands of soldiers are all called the same, so an object holds a pointer to its
// name here instead of a string of its own. A name goes when the last object bearing it does, so
// objects named after a counter (ground tiles, say) do not leave their names behind them.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

namespace hexfront {

class ObjectNames {
public:
    // The kept copy of the name, for one more bearer.
    const std::string* Take(std::string name);
    // One bearer of a name from Take fewer.
    void Give(const std::string* name);
    // Names kept.
    std::size_t size() const { return bearers_.size(); }

private:
    std::unordered_map<std::string, std::size_t> bearers_;  // name -> objects bearing it
};

}  // namespace hexfront
