/*
 * Counts the bearers of each name and drops it at zero.
 */
#include "platform/ObjectNames.h"

#include <utility>

namespace hexfront {

const std::string* ObjectNames::Take(std::string name) {
    const auto at = bearers_.try_emplace(std::move(name), 0).first;
    ++at->second;
    // Rehashing leaves map nodes in place, so the pointer holds until the last Give.
    return &at->first;
}

void ObjectNames::Give(const std::string* name) {
    const auto at = bearers_.find(*name);
    if (at == bearers_.end()) return;
    if (--at->second == 0) bearers_.erase(at);
}

}  // namespace hexfront
