// BoardHarness: one board as the game has it (the board scene, the camera aimed down the board),
// a level built from a level text with stage 0 made current, taps sent through the pointer and
// the camera ray, and every event of the board controller recorded with the frame it came in.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/Hexagon.h"
#include "board/HexagonController.h"
#include "board/WrapperHexagonController.h"
#include "level/WrappersHexagon.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "scene/BoardScene.h"

namespace hexfront {

struct BoardEvent {
    std::int64_t frame;
    std::string name;    // the event's name, e.g. "QueueEditorAction"
    std::string detail;  // its arguments, e.g. "x2 red 12"
};

class BoardHarness {
public:
    explicit BoardHarness(std::int64_t seed = 1);

    // Reads the text (it must be readable), builds every stage and makes stage 0 current.
    void Build(std::string_view levelText);
    // Builds the records of an already read level (kept by the harness for the level's life).
    void BuildRecords(WrappersHexagon records);

    WrapperHexagonController& Stage(int index = 0);
    Hexagon& Tile(int row, int column, int stage = 0);
    Hexagon& Tile(int index) { return *Stage(board->CurrentWrapperHexagon()).hexagons.at(static_cast<std::size_t>(index)); }
    // Position of a tile in its stage's list, or -1 (bases: -2 blue, -3 red).
    int IndexOf(const Hexagon* tile) const;

    // A press and release on the tile's top through the input path; runs the frame that takes it.
    // True when the tap reached the tile (the tile may still ignore it).
    bool Tap(const Hexagon& tile);
    void RunSeconds(double seconds) { engine.RunSeconds(seconds); }
    void RunFrames(std::int64_t frames) { engine.RunFrames(frames); }

    std::vector<BoardEvent> Named(std::string_view name) const;
    int Count(std::string_view name) const { return static_cast<int>(Named(name).size()); }
    // Frame of the first event of that name at or after frame from, or -1.
    std::int64_t FirstFrame(std::string_view name, std::int64_t from = 0) const;
    void ClearEvents() { events.clear(); }

    Engine engine;
    BoardSceneRefs refs;
    HexagonController* board = nullptr;
    Camera* camera = nullptr;
    WrappersHexagon level;
    std::vector<BoardEvent> events;
    int clicksSeen = 0;  // OnClickAction raises of any tile

private:
    void Record(std::string name, std::string detail = {});
    std::string Describe(const Hexagon* tile) const;
};

const char* SideName(WhoEnum side);

}  // namespace hexfront
