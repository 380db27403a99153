#include "platform/EventLog.h"

#include <fstream>

namespace hexfront {

std::filesystem::path EventLog::previousFile() const {
    if (!file_) return {};
    std::filesystem::path p = *file_;
    p += ".1";
    return p;
}

void EventLog::Append(const nlohmann::json& line) {
    if (file_) {
        std::error_code ec;
        std::filesystem::create_directories(file_->parent_path(), ec);
        auto size = std::filesystem::file_size(*file_, ec);
        if (!ec && size >= maxFileBytes_) std::filesystem::rename(*file_, previousFile(), ec);
        std::ofstream out(*file_, std::ios::app | std::ios::binary);
        // Replace rather than throw on text that is not UTF-8: a log line never stops the game.
        if (out) out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    }
    for (auto& listener : listeners) listener(line);
}

}  // namespace hexfront
