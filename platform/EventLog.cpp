#include "platform/EventLog.h"

#include <fstream>

namespace hexfront {

void EventLog::Append(const nlohmann::json& line) {
    if (file_) {
        std::error_code ec;
        std::filesystem::create_directories(file_->parent_path(), ec);
        std::ofstream out(*file_, std::ios::app | std::ios::binary);
        if (out) out << line.dump() << '\n';
    }
    for (auto& listener : listeners) listener(line);
}

}  // namespace hexfront
