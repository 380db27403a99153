/*
 * Converts between a tile pointer, its stage and position on the board, and the JSON form of the
 * position. PlaceOf and TileAtPlace are inverse lookups over the board's list of stages; the
 * bases, which have their own pointers, take position numbers past the ordinary tiles.
 */
#include "app/player/TilePlace.h"

#include "board/HexagonController.h"
#include "board/WrapperHexagonController.h"
#include "level/StageLimits.h"

namespace hexfront {

std::optional<TilePlace> PlaceOf(HexagonController& board, const Hexagon* tile) {
    if (!tile) return std::nullopt;
    const auto& stages = board.ListWrapperHexagons();
    for (std::size_t s = 0; s < stages.size(); ++s) {
        const WrapperHexagonController& stage = *stages[s];
        const int index = static_cast<int>(s);
        // The bases are tested before the list, so a base is named as one even if the list holds
        // it too.
        if (tile == stage.BaseBlueHexagon) return TilePlace{index, TilePlace::kBlueBase};
        if (tile == stage.BaseRedHexagon) return TilePlace{index, TilePlace::kRedBase};
        for (std::size_t i = 0; i < stage.hexagons.size(); ++i)
            if (stage.hexagons[i] == tile) return TilePlace{index, static_cast<int>(i)};
    }
    return std::nullopt;
}

Hexagon* TileAtPlace(HexagonController& board, TilePlace place) {
    const auto& stages = board.ListWrapperHexagons();
    if (place.stage < 0 || place.stage >= static_cast<int>(stages.size())) return nullptr;
    const WrapperHexagonController& stage = *stages[static_cast<std::size_t>(place.stage)];
    // Base numbers are handled before the range check, which measures against the tile list and
    // could refuse them.
    if (place.position == TilePlace::kBlueBase) return stage.BaseBlueHexagon;
    if (place.position == TilePlace::kRedBase) return stage.BaseRedHexagon;
    if (place.position < 0 || place.position >= static_cast<int>(stage.hexagons.size())) return nullptr;
    return stage.hexagons[static_cast<std::size_t>(place.position)];
}

nlohmann::json PositionJson(int position) {
    if (position == TilePlace::kRedBase) return "red base";
    if (position == TilePlace::kBlueBase) return "blue base";
    return position;
}

std::optional<int> PositionFromJson(const nlohmann::json& value) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == "red base") return TilePlace::kRedBase;
        if (text == "blue base") return TilePlace::kBlueBase;
        return std::nullopt;
    }
    if (!value.is_number_integer()) return std::nullopt;
    // Read as 64 bits so that the range check sees the whole number: 4294967301 is refused, where
    // a 32-bit int would have made it 5. A plain 38 is refused too, as bases come as text.
    const auto position = value.get<std::int64_t>();
    if (position < 0 || position >= StageLimits::kTileCount) return std::nullopt;
    return static_cast<int>(position);
}

}  // namespace hexfront
