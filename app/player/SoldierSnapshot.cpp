/*
 * Take sorts the soldiers' coordinates into three lists by side and rewinds the cursor made of
 * side_, next_ and opened_. WriteSome then moves that cursor through the lists, stopping after the
 * given number of coordinates and resuming there on the next call. The order of the lists fixes
 * the order of the members in the text.
 */
#include "app/player/SoldierSnapshot.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "crowd/Character.h"
#include "platform/GameObject.h"

namespace hexfront {

namespace {

constexpr const char* kSideNames[3] = {"bluePlayer", "none", "redPlayer"};

int SideIndex(WhoEnum who) {
    switch (who) {
        case WhoEnum::bluePlayer:
            return 0;
        case WhoEnum::redPlayer:
            return 2;
        default:
            return 1;
    }
}

// As the JSON library prints a number: its shortest form, or null when it is not finite.
template <class Number>
void AppendNumber(std::string& out, Number v) {
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    char digits[64];
    out.append(digits, nlohmann::detail::to_chars(digits, digits + sizeof digits, v));
}

}  // namespace

void SoldierSnapshot::Take(const std::vector<Character*>& soldiers, std::int64_t frame, double time) {
    for (auto& side : sides_) side.clear();
    for (const Character* c : soldiers) {
        const Vec3 p = c->gameObject().WorldPosition();
        std::vector<float>& side = sides_[static_cast<std::size_t>(SideIndex(c->whoCharacter))];
        side.insert(side.end(), {p.x, p.y, p.z});
    }
    frame_ = frame;
    time_ = time;
    pending_ = true;
    side_ = 0;
    next_ = 0;
    opened_ = false;
}

std::size_t SoldierSnapshot::Size() const { return sides_[0].size() + sides_[1].size() + sides_[2].size(); }

// With two blue soldiers, six coordinates, a call for 4 writes the opening text and four of them
// and returns false; the next call goes on at next_ 4, with its comma. Closing a side costs
// nothing from the budget, so one call can span sides. Without a pending snapshot it appends
// nothing and returns true.
bool SoldierSnapshot::WriteSome(std::size_t numbers, std::string& out) {
    if (!pending_) return true;
    while (side_ < 3) {
        const std::vector<float>& side = sides_[static_cast<std::size_t>(side_)];
        if (!opened_) {
            // {"bluePlayer":[ ... ],"event":"soldiers","frame":F,"none":[ ... ],"redPlayer":[ ... ],"time":T}
            out += side_ == 0 ? "{\"" : side_ == 1 ? ",\"" : ",\"";
            out += kSideNames[side_];
            out += "\":[";
            opened_ = true;
        }
        for (; next_ < side.size() && numbers > 0; ++next_, --numbers) {
            if (next_ > 0) out += ',';
            AppendNumber(out, side[next_]);
        }
        if (next_ < side.size()) return false;
        out += ']';
        // "event" and "frame" sort between "bluePlayer" and "none", so they go out here.
        if (side_ == 0) out += ",\"event\":\"soldiers\",\"frame\":" + std::to_string(frame_);
        ++side_;
        next_ = 0;
        opened_ = false;
    }
    out += ",\"time\":";
    AppendNumber(out, time_);  // a double, as every line has it
    out += "}\n";
    pending_ = false;
    return true;
}

}  // namespace hexfront
