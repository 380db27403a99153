// SoldierSnapshot: the trace's line of every soldier's side and position at one frame, taken at
// once and written out a piece at a time over the frames after it.
//
// With thousands of soldiers, writing and digesting the line in the frame it was taken would cost
// a phone a frame every second; copying the positions costs little, and the text follows in
// pieces of a bounded number of coordinates. The text is byte for byte what one JSON object of
// the line would print as (members in name order), each coordinate in the shortest form that
// reads back as the same float.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace hexfront {

class Character;

class SoldierSnapshot {
public:
    // Takes the soldiers' sides and positions now, in their order; a snapshot still being written
    // must be finished first.
    void Take(const std::vector<Character*>& soldiers, std::int64_t frame, double time);
    bool Pending() const { return pending_; }
    // Coordinates in the snapshot.
    std::size_t Size() const;
    // Appends up to `numbers` more coordinates of the line (with the text around them) to out;
    // true once the whole line, with its end of line, is out.
    bool WriteSome(std::size_t numbers, std::string& out);

private:
    // The sides in the order of the line's members: bluePlayer, none, redPlayer.
    std::array<std::vector<float>, 3> sides_;
    std::int64_t frame_ = 0;
    double time_ = 0.0;
    bool pending_ = false;
    int side_ = 0;          // the side being written
    std::size_t next_ = 0;  // its next coordinate
    bool opened_ = false;   // the side's opening text is out
};

}  // namespace hexfront
