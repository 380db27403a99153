/*
 * Sets up a playable board for tests and logs what the board controller raises. The constructor
 * builds the scene, aims the camera and subscribes to the controller's events, so those raised
 * while a level is being built are logged too. Build parses a level text and hands it to
 * BuildRecords, which creates the stages and makes the first one current. Tap then plays through
 * the pointer input, and tests read the log by event name or frame.
 */
#include "BoardHarness.h"

#include <stdexcept>

#include "level/JsonHexModel.h"
#include "platform/Collider.h"
#include "platform/Input.h"

namespace hexfront {

// Values other than the two players read as "none" in the log.
const char* SideName(WhoEnum side) {
    switch (side) {
        case WhoEnum::bluePlayer: return "blue";
        case WhoEnum::redPlayer: return "red";
        default: return "none";
    }
}

// The handlers capture this, so the harness must stay at one address while the board lives. The
// camera given to Input is the one Tap projects with; with two different cameras the pixel and the
// ray would not agree.
BoardHarness::BoardHarness(std::int64_t seed) : engine(seed) {
    board = &BuildBoardScene(engine, refs);
    GameObject* cameraObject = engine.CreateObject("Main Camera");
    camera = cameraObject->AddComponent<Camera>();
    AimBoardCamera(*camera);
    engine.System<Input>().SetMainCamera(camera);

    HexagonController& b = *board;
    b.QueueEditorAction.Add(this, "rec", [this](SpecialHexagonStatusEnum kind, WhoEnum side, Hexagon* tile) {
        Record("QueueEditorAction", std::string(ToString(kind)) + " " + SideName(side) + " " + Describe(tile));
    });
    b.SetCharacterDestinationAction.Add(this, "rec", [this](Vec3 at, WhoEnum side, float stop) {
        Record("SetCharacterDestinationAction", std::string(SideName(side)) + " " +
                                                    std::to_string(at.x) + "," + std::to_string(at.z) +
                                                    " " + std::to_string(stop));
    });
    b.FightStartedAction.Add(this, "rec", [this] { Record("FightStartedAction"); });
    b.HexagonRaisedAction.Add(this, "rec", [this] { Record("HexagonRaisedAction"); });
    b.WinAction.Add(this, "rec", [this] { Record("WinAction"); });
    b.FailAction.Add(this, "rec", [this] { Record("FailAction"); });
    b.StartCharacterActiviteAction.Add(this, "rec", [this](int n, WhoEnum side, const std::vector<GameObject*>& points) {
        Record("StartCharacterActiviteAction",
               std::to_string(n) + " " + SideName(side) + " " + std::to_string(points.size()));
    });
    // Of the two positions just the z goes into the detail, printed with six decimals: a blue z of
    // 26 starts the text with "26.000000".
    b.ChangedCheckpointAction.Add(this, "rec", [this](Vec3 blue, Vec3 red, int enemies, int defenders) {
        Record("ChangedCheckpointAction", std::to_string(blue.z) + " " + std::to_string(red.z) + " " +
                                              std::to_string(enemies) + " " + std::to_string(defenders));
    });
    b.lejyonerActivateAction.Add(this, "rec", [this](int n, Hexagon* tile) {
        Record("lejyonerActivateAction", std::to_string(n) + " " + Describe(tile));
    });
}

void BoardHarness::Build(std::string_view levelText) {
    WrappersHexagon records;
    std::string error;
    // Unreadable text ends the test with the parser's own message instead of leaving a half-built
    // board.
    if (!JsonHexModel().TryDeserializeJson(levelText, "test level", records, error))
        throw std::runtime_error(error);
    BuildRecords(std::move(records));
}

// As the game controller does it: stage 0 first, each with one soldier fewer than the record
// names (the king stands apart), then the first stage made current.
void BoardHarness::BuildRecords(WrappersHexagon records) {
    // Stored before the stages are built, because the tile records passed on below are those of
    // the member. Another build replaces them.
    level = std::move(records);
    board->SetCurrentWrapperHexagon(0);
    for (std::size_t i = 0; i < level.ListWrapperHexagon.size(); ++i) {
        WrapperHexagon& stage = level.ListWrapperHexagon[i];
        // A record with 10 enemies and 4 at the checkpoint passes 9 and 4.
        board->HexagonWrapperCreator(stage.NumbersOfEnemies - 1, stage.NumbersOfEnemiesAtCheckpoints,
                                     stage.typesOfHexagon, static_cast<int>(i));
    }
    board->CheckpointChangeController();
    // Stage objects are used again by later builds, so a tile may already carry this listener;
    // adding it twice would count one tap as two in clicksSeen.
    auto count = [this](Hexagon* tile) {
        if (tile && tile->OnClickAction.Count(this, "click") == 0)
            tile->OnClickAction.Add(this, "click", [this](Hexagon*) { ++clicksSeen; });
    };
    for (WrapperHexagonController* stage : board->ListWrapperHexagons()) {
        for (Hexagon* tile : stage->hexagons) count(tile);
        count(stage->BaseBlueHexagon);
        count(stage->BaseRedHexagon);
    }
}

WrapperHexagonController& BoardHarness::Stage(int index) {
    // A negative index turns into a huge unsigned one, so at() throws for it as it does for one
    // past the end.
    return *board->ListWrapperHexagons().at(static_cast<std::size_t>(index));
}

Hexagon& BoardHarness::Tile(int row, int column, int stage) {
    Hexagon* tile = Stage(stage).TileAt(row, column);
    if (!tile) throw std::out_of_range("no tile at that row and column");
    return *tile;
}

// Positions count within one stage: the same number can stand for a tile in each of two stages.
// The negative codes keep the bases apart from the list, which starts at 0.
int BoardHarness::IndexOf(const Hexagon* tile) const {
    for (WrapperHexagonController* stage : board->ListWrapperHexagons()) {
        if (tile == stage->BaseBlueHexagon) return -2;
        if (tile == stage->BaseRedHexagon) return -3;
        for (std::size_t i = 0; i < stage->hexagons.size(); ++i)
            if (stage->hexagons[i] == tile) return static_cast<int>(i);
    }
    return -1;
}

std::string BoardHarness::Describe(const Hexagon* tile) const {
    const int index = IndexOf(tile);
    if (index == -2) return "blueBase";
    if (index == -3) return "redBase";
    return std::to_string(index);
}

// Aims at the middle of the collider's top face: with a centre at y 0.5 and a height of 1, the
// local point is at y 1. That point goes to world space and then to a pixel. The tile must have
// its collider.
bool BoardHarness::Tap(const Hexagon& tile) {
    const BoxCollider& box = *tile.BoxColider;
    const GameObject& object = tile.gameObject();
    const Vec3 top = object.TransformPoint(box.center() + Vec3{0.0f, box.size().y * 0.5f, 0.0f});
    const Vec3 pixel = camera->WorldToScreenPoint(top);
    Input& input = engine.System<Input>();
    // Asked before the frame runs, since the tap itself may change what lies under the pixel.
    const bool hits = input.ColliderAt({pixel.x, pixel.y}) == &box;
    input.QueuePointerDown({pixel.x, pixel.y});
    input.QueuePointerUp({pixel.x, pixel.y});
    engine.StepFrame();
    return hits;
}

void BoardHarness::Record(std::string name, std::string detail) {
    events.push_back({engine.frame(), std::move(name), std::move(detail)});
}

std::vector<BoardEvent> BoardHarness::Named(std::string_view name) const {
    std::vector<BoardEvent> out;
    for (const BoardEvent& e : events)
        if (e.name == name) out.push_back(e);
    return out;
}

// Events are appended as they are raised, so the first match in the list is the earliest one
// raised.
std::int64_t BoardHarness::FirstFrame(std::string_view name, std::int64_t from) const {
    for (const BoardEvent& e : events)
        if (e.name == name && e.frame >= from) return e.frame;
    return -1;
}

}  // namespace hexfront
