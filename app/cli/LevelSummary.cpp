/*
 * Turns a level's records into text, a heading line per stage and an indented line per tile
 * record. DescribeLevel carries the last kind from one record to the next, so the order of records
 * within a stage matters. The helpers word positions and kinds, with a plain-number form for those
 * they cannot resolve.
 */
#include "app/cli/LevelSummary.h"

#include <sstream>

#include "common/HexagonKinds.h"
#include "level/StageLimits.h"

namespace hexfront::cli {
namespace {

std::string TileName(int row, int column) {
    auto index = StageLimits::CheckedTileIndex(row, column);
    std::string text = "row " + std::to_string(row) + " column " + std::to_string(column);
    // Without an index the row and column still print.
    if (index) text += " (tile " + std::to_string(*index) + ")";
    return text;
}

std::string KindName(int number) {
    // The range check comes before the cast, so ToString gets only numbers below the count.
    if (number < 0 || number >= kSpecialHexagonStatusCount) return "kind " + std::to_string(number);
    return ToString(static_cast<SpecialHexagonStatusEnum>(number));
}

}  // namespace

std::string DescribeLevel(const WrappersHexagon& level) {
    std::ostringstream os;
    const auto& stages = level.ListWrapperHexagon;
    os << stages.size() << (stages.size() == 1 ? " stage" : " stages") << '\n';
    for (std::size_t s = 0; s < stages.size(); ++s) {
        const WrapperHexagon& stage = stages[s];
        // The stored number is one above the soldiers printed: 11 reads as 10.
        os << "stage " << s + 1 << ": red base " << stage.NumbersOfEnemies - 1
           << " soldiers, defenders " << stage.NumbersOfEnemiesAtCheckpoints << '\n';
        int lastKind = 0;
        for (const TypeOfHexagon& t : stage.typesOfHexagon) {
            // Kind 0 repeats the kind before it in this stage: 3, 0, 0 reads as 3, 3, 3. A leading
            // 0 stays 0.
            int kind = t.HexagonStatusArrayNumber == 0 ? lastKind : t.HexagonStatusArrayNumber;
            lastKind = kind;
            os << "  " << KindName(kind) << " at "
               << (t.Row == -1 ? std::string("the tile before") : TileName(t.Row, t.Column));
            if (kind == static_cast<int>(SpecialHexagonStatusEnum::lejyoner))
                os << ", " << t.SpecialHexagonStatusInfo << " soldiers waiting";
            else if (kind == static_cast<int>(SpecialHexagonStatusEnum::subtract))
                os << ", takes " << t.SpecialHexagonStatusInfo;
            else if (kind == static_cast<int>(SpecialHexagonStatusEnum::tnt))
                os << ", dynamite at "
                   << TileName(t.SecondSpecialHexagonRow, t.SecondSpecialHexagonColumn);
            else if (kind == static_cast<int>(SpecialHexagonStatusEnum::cucumber))
                os << " (count " << t.SpecialHexagonStatusInfo << ", dynamite at "
                   << TileName(t.SecondSpecialHexagonRow, t.SecondSpecialHexagonColumn) << ")";
            os << '\n';
        }
    }
    return os.str();
}

}  // namespace hexfront::cli
