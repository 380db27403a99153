// Small level texts for board tests: one-stage levels from a list of tile records.
#pragma once

#include <string>

namespace hexfront::LevelText {

// Writes one tile record. In these tests kind 1 is an x2, 2 an x3, 3 a black tile and 5 a lejyoner
// tile, whose info is its soldier count: Tile(2, 1, 5, 3) puts three soldiers at row 2, column 1.
inline std::string Tile(int row, int column, int kind, int info = 0, int secondRow = -1,
                        int secondColumn = -1) {
    return R"({"Row":)" + std::to_string(row) + R"(,"Column":)" + std::to_string(column) +
           R"(,"HexagonStatusArrayNumber":)" + std::to_string(kind) +
           R"(,"SpecialHexagonStatusInfo":)" + std::to_string(info) +
           R"(,"SecondSpecialHexagonRow":)" + std::to_string(secondRow) +
           R"(,"SecondSpecialHexagonColumn":)" + std::to_string(secondColumn) + "}";
}

// Several tiles must come already joined by commas; an empty text gives a stage without special
// tiles.
inline std::string Stage(const std::string& tiles, int enemies = 10, int defenders = 4) {
    return R"({"NumbersOfEnemies":)" + std::to_string(enemies) +
           R"(,"NumbersOfEnemiesAtCheckpoints":)" + std::to_string(defenders) +
           R"(,"typesOfHexagon":[)" + tiles + "]}";
}

inline std::string Level(const std::string& stages) {
    return R"({"ListWrapperHexagon":[)" + stages + "]}";
}

inline std::string OneStage(const std::string& tiles) { return Level(Stage(tiles)); }

}  // namespace hexfront::LevelText
