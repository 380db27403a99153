// WhoEnum: the side a soldier or move belongs to.
#pragma once

namespace hexfront {

enum class WhoEnum : int {
    none = 0,        // a soldier waiting on a lejyoner tile, or a pooled soldier
    bluePlayer = 1,  // the human player
    redPlayer = 2,   // the computer
};

}  // namespace hexfront
