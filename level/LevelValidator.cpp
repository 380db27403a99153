/*
 * Checks level records against the stage limits and gathers the problems as path and message pairs
 * instead of stopping at the first. Each stage gets its own checker, which walks the records in
 * order while tracking the last valid kind, the last tile named and the kind each tile ends with.
 * That running state makes the order matter: a record may repeat the kind or reuse the tile of an
 * earlier one, and the first row can be judged only after the last record. Checking a text adds a
 * reading step in front.
 */
#include "level/LevelValidator.h"

#include <algorithm>
#include <array>
#include <string>

#include "common/HexagonKinds.h"
#include "level/JsonHexModel.h"
#include "level/StageLimits.h"

namespace hexfront {

namespace {

using Kind = SpecialHexagonStatusEnum;
namespace limits = StageLimits;

std::string Range(int low, int high) { return std::to_string(low) + " to " + std::to_string(high); }

// The checks of one stage, collected in order.
class StageCheck {
public:
    // Keeps references to the stage and the problem list, so both must outlive the checker.
    StageCheck(const WrapperHexagon& stage, std::string path, std::vector<LevelProblem>& problems)
        : stage_(stage), path_(std::move(path)), problems_(problems) {}

    // Records must be visited in text order because each builds on the state left by those before
    // it; the first row is tested last, when the tiles have their final kinds.
    void Run() {
        Counts();
        for (std::size_t i = 0; i < stage_.typesOfHexagon.size(); ++i)
            Record(stage_.typesOfHexagon[i], i,
                   path_ + ".typesOfHexagon[" + std::to_string(i) + "]");
        FirstRowOpen();
    }

private:
    void Counts() {
        int enemies = stage_.NumbersOfEnemies;
        // Both ends are allowed: 65 passes, as it means a crowd of 64 on 64 spawn points, while 66
        // is reported.
        if (enemies < limits::kMinNumbersOfEnemies || enemies > limits::kMaxNumbersOfEnemies)
            Fail(path_ + ".NumbersOfEnemies",
                 "is " + std::to_string(enemies) + "; the red base crowd is one less and has " +
                     std::to_string(limits::kBaseSpawnPoints) + " spawn points, so it must be " +
                     Range(limits::kMinNumbersOfEnemies, limits::kMaxNumbersOfEnemies));
        int defenders = stage_.NumbersOfEnemiesAtCheckpoints;
        if (defenders < 0 || defenders > limits::kCheckpointSpawnPoints)
            Fail(path_ + ".NumbersOfEnemiesAtCheckpoints",
                 "is " + std::to_string(defenders) + "; there are " +
                     std::to_string(limits::kCheckpointSpawnPoints) +
                     " checkpoint spawn points, so it must be " +
                     Range(0, limits::kCheckpointSpawnPoints));
    }

    void Record(const TypeOfHexagon& record, std::size_t index, const std::string& path) {
        // The kind is worked out first because the field checks and the dressing read the result
        // from lastKind_. The tile is checked even when the kind is bad, so one pass reports both.
        bool kindOk = KindOf(record, path);
        FirstTile(record, index, path);
        if (kindOk) {
            KindFields(record, path);
            Dress(record, index);
        }
    }

    // Follows which kind each tile ends with, as stage construction dresses them: a record with
    // a tile sets that tile's kind, Row -1 leaves it (a mystery box still marks it as one).
    void Dress(const TypeOfHexagon& record, std::size_t index) {
        if (record.Row != -1) {
            std::optional<int> tile = limits::CheckedTileIndex(record.Row, record.Column);
            // Assigned even when the tile lies outside the stage: a following Row -1 record then
            // finds no tile and cannot mark an older one by mistake.
            dressed_ = tile;
            if (!tile) return;
            // A later record for the same tile overwrites the earlier kind and record index, so
            // only the final state counts.
            tileKinds_[*tile] = lastKind_;
            tileRecords_[*tile] = index;
        } else if (dressed_ && lastKind_ == Kind::cucumber) {
            // If row 0, column 1 is dressed black and the next record is a cucumber with Row -1,
            // tile 1 ends as cucumber and the first row is not all black.
            tileKinds_[*dressed_] = Kind::cucumber;
            tileRecords_[*dressed_] = index;
        }
    }

    // The player's first candidates are the tiles of row 0: all of them black, the player
    // would have no first move.
    void FirstRowOpen() {
        std::size_t closing = 0;  // the record that blackened the last of them
        for (int tile = 0; tile < limits::kFirstRowTiles; ++tile) {
            if (tileKinds_[tile] != Kind::black) return;
            // The highest record index wins: tiles blackened by records 0, 4 and 2 put the problem
            // on record 4.
            closing = std::max(closing, tileRecords_[tile]);
        }
        Fail(path_ + ".typesOfHexagon[" + std::to_string(closing) + "]",
             "row 0, the player's first row (tiles 0 to " + std::to_string(limits::kFirstRowTiles - 1) +
                 "), is all black tiles, so the player would have no first move; leave one of "
                 "them open");
    }

    // Works out the kind the record applies; false when there is none to check further.
    bool KindOf(const TypeOfHexagon& record, const std::string& path) {
        int number = record.HexagonStatusArrayNumber;
        std::string at = path + ".HexagonStatusArrayNumber";
        if (number == -1) {
            Fail(at, "the tile record has no kind (absent or -1); it must be " +
                         Range(0, kSpecialHexagonStatusCount - 1));
            return false;
        }
        // The range test must precede the cast to the enum below, and a rejected number leaves
        // lastKind_ alone: after kinds 5, 12 and 0, the third record repeats 5.
        if (number < 0 || number >= kSpecialHexagonStatusCount) {
            Fail(at, "kind " + std::to_string(number) + " does not exist; it must be " +
                         Range(0, kSpecialHexagonStatusCount - 1));
            return false;
        }
        if (number == 0) {
            if (!lastKindKnown_) {
                // The stage object would carry over whatever an earlier level left in it.
                Fail(at, "kind 0 repeats the stage's previous kind, but no record before it "
                         "set one");
                return false;
            }
            // Success without touching lastKind_, which is how the repeated kind reaches the later
            // checks.
            return true;
        }
        lastKind_ = static_cast<Kind>(number);
        lastKindKnown_ = true;
        return true;
    }

    void FirstTile(const TypeOfHexagon& record, std::size_t index, const std::string& path) {
        if (record.Row == -1) {
            if (index == 0)
                Fail(path + ".Row", "Row -1 acts on the tile chosen before, but this is the "
                                    "stage's first record");
            return;
        }
        // Only the combined position is tested, so row 1, column 5 passes as tile 8, the same as
        // row 2, column 0. On failure the row is blamed when it is 8 or more, otherwise the
        // column: row 7, column 5 gives tile 38 and names the column.
        if (!limits::CheckedTileIndex(record.Row, record.Column))
            Fail(path + (record.Row >= limits::kRowCount ? ".Row" : ".Column"),
                 TileText(record.Row, record.Column));
    }

    void KindFields(const TypeOfHexagon& record, const std::string& path) {
        if (!lastKindKnown_) return;
        std::string info = path + ".SpecialHexagonStatusInfo";
        // Switches on the tracked kind, not the record's own number, so a kind 0 record after a
        // tnt one needs a valid second tile too.
        switch (lastKind_) {
            case Kind::lejyoner:
                Count(info, record.SpecialHexagonStatusInfo, limits::kTileSpawnPoints,
                      "lejyoner soldiers wait on the tile's " +
                          std::to_string(limits::kTileSpawnPoints) + " spawn points");
                break;
            case Kind::subtract:
                if (record.SpecialHexagonStatusInfo < 0)
                    Fail(info, "a subtract tile takes " +
                                   std::to_string(record.SpecialHexagonStatusInfo) +
                                   " soldiers; the count must be at least 0");
                break;
            case Kind::tnt:
                SecondTile(record, path, "the dynamite of a tnt tile");
                break;
            case Kind::cucumber:
                // The reveal may turn it into a lejyoner, subtract or tnt tile.
                Count(info, record.SpecialHexagonStatusInfo, limits::kTileSpawnPoints,
                      "a mystery box may reveal lejyoner soldiers, which need the tile's " +
                          std::to_string(limits::kTileSpawnPoints) + " spawn points");
                SecondTile(record, path, "a mystery box may reveal a tnt tile, whose dynamite");
                break;
            default:
                break;
        }
    }

    void Count(const std::string& at, int count, int most, const std::string& why) {
        // Zero and the maximum itself are accepted: with 16 spawn points, 16 passes and 17 or -1
        // is reported.
        if (count >= 0 && count <= most) return;
        Fail(at, "count " + std::to_string(count) + " cannot be placed: " + why +
                     ", so it must be " + Range(0, most));
    }

    void SecondTile(const TypeOfHexagon& record, const std::string& path, const std::string& what) {
        int row = record.SecondSpecialHexagonRow;
        int column = record.SecondSpecialHexagonColumn;
        // Row -1 has no special meaning for the second tile; like any row up to 0, it makes the
        // column alone the position.
        if (limits::CheckedTileIndex(row, column)) return;
        Fail(path + (row >= limits::kRowCount ? ".SecondSpecialHexagonRow"
                                              : ".SecondSpecialHexagonColumn"),
             what + " needs a second tile inside the stage; " + TileText(row, column));
    }

    static std::string TileText(int row, int column) {
        return "row " + std::to_string(row) + ", column " + std::to_string(column) +
               " is tile " + std::to_string(limits::TileIndex(row, column)) +
               ", outside the stage's tiles 0 to " + std::to_string(limits::kTileCount - 1);
    }

    void Fail(std::string path, std::string what) {
        problems_.push_back({std::move(path), std::move(what)});
    }

    const WrapperHexagon& stage_;
    std::string path_;
    std::vector<LevelProblem>& problems_;
    // Lives as long as one stage's checker, so a kind never carries over from the stage before.
    Kind lastKind_ = Kind::none;
    bool lastKindKnown_ = false;
    std::optional<int> dressed_;  // the tile the last record with a tile named, when inside
    // Indexed by tile position; a tile that no record dresses keeps the zero value it starts with.
    std::array<Kind, limits::kTileCount> tileKinds_{};
    std::array<std::size_t, limits::kTileCount> tileRecords_{};  // the record that gave each kind
};

}  // namespace

std::vector<LevelProblem> ValidateLevel(const WrappersHexagon& level) {
    std::vector<LevelProblem> problems;
    const auto& stages = level.ListWrapperHexagon;
    if (stages.empty())
        problems.push_back({"ListWrapperHexagon", "the level has no stage"});
    // Too many stages does not end the check: the loop below still examines each one, including
    // those beyond the limit.
    if (stages.size() > static_cast<std::size_t>(limits::kMaxStages))
        problems.push_back({"ListWrapperHexagon",
                            "the level has " + std::to_string(stages.size()) +
                                " stages; progress bars exist for 1 to " +
                                std::to_string(limits::kMaxStages)});
    for (std::size_t i = 0; i < stages.size(); ++i)
        StageCheck(stages[i], "ListWrapperHexagon[" + std::to_string(i) + "]", problems).Run();
    return problems;
}

std::vector<LevelProblem> ValidateLevelText(std::string_view jsonText) {
    std::vector<LevelProblem> problems;
    WrappersHexagon level = JsonHexModel().Read(jsonText, problems);
    // After a reading problem the records may hold defaults in place of the faulty values, so
    // validating them could report faults the text does not have.
    if (!problems.empty()) return problems;
    return ValidateLevel(level);
}

}  // namespace hexfront
