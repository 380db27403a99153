// HexagonStatusEnum: the owner of a tile.
#pragma once

namespace hexfront {

enum class HexagonStatusEnum : int { none = 0, blue = 1, red = 2 };

}  // namespace hexfront
