// HeadlessGame: one game played without a window, from the first tap to the won or lost screen.
//
// It builds the same scene the front ends build, gives the engine a store, the level texts and a
// trace, and lets a player (a policy, a list of choices, a search) tap tiles: the player asks for
// the next moment the game takes a tap, gets the tile positions it may tap then (the raised blue
// tiles of the current stage), and taps one through the pointer, as a finger would (the start
// screen takes a press of its own first). It also keeps the crowd counts at the start and end of
// every stage that was reached, and notes what the game went through (kinds claimed, black tiles
// met, fights with defenders, blasts), so a table of fixed games can say what it covers. A long
// game goes on from the result screen as a player would (PlayOn), in the same engine.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "common/HexagonKinds.h"
#include "platform/Vec3.h"

namespace hexfront {

class Engine;
class Hexagon;
class WrapperHexagonController;
class TraceRecorder;
struct GameScene;

struct GameSetup {
    int level = 1;
    bool firstRun = false;  // start from an empty store (level 1) instead of storing the level
    // The stored integers to start from, in place of the level's numbers (a replay's run).
    std::optional<std::vector<std::pair<std::string, int>>> storedIntegers;
    // Off: the caller steps the first frame itself, after it has watched the scene.
    bool stepFirstFrame = true;
    std::int64_t seed = 0;
    std::optional<std::string> layoutText;          // replaces the level's shipped text
    std::optional<std::filesystem::path> dataDir;   // a file store and event log; else in memory
    std::optional<std::filesystem::path> assetsDir; // else the shipped assets
    std::ostream* trace = nullptr;                  // trace lines; none: only digested
    // Watchers of the game as a front end has them (a recorder): once the services are set and
    // before the scene is built, and as the scene's step before the game controller wires itself.
    std::function<void(Engine&)> beforeScene;
    std::function<void(GameScene&)> beforeWiring;
    std::function<void()> afterFrame;  // after every frame, as a front end's frame clock calls it
    // A presentation layer put on the built scene before its first frame (the feedback effects);
    // it must not change play, so the trace stays the same with it.
    std::function<void(Engine&, GameScene&)> attach;
};

struct CrowdCounts {
    int blue = 0;
    int red = 0;
    int defenders = 0;
    friend bool operator==(const CrowdCounts&, const CrowdCounts&) = default;
};

struct StageRecord {
    int index = 0;
    CrowdCounts start;
    std::optional<CrowdCounts> end;
    int battles = 0;   // battles begun on the stage
    int baseWins = 0;  // times the player claimed its red base
};

// One moment the game took a tap: where it could go and where it went.
struct Decision {
    int stage = 0;
    std::vector<int> candidates;
    int chosen = -1;
};

struct GameOutcome {
    int level = 0;
    int layout = 0;
    std::string result;  // "won", "lost", or "unfinished" when the game never ended
    int coins = 0;
    double seconds = 0.0;
    std::int64_t frames = 0;
    std::string traceSha256;
    std::vector<StageRecord> stages;
    std::vector<Decision> decisions;
    int blueAtEnd = 0;
    CrowdCounts atEnd;
    // The biggest crowds seen at the end of any frame: blue, and red with its defenders.
    int peakBlue = 0;
    int peakRed = 0;
    // What the game went through, e.g. "claimed x2", "black tiles", "defenders fought",
    // "explosion", "reached stage 5"; sorted.
    std::set<std::string> features;
    std::string problem;  // the level could not be built
    std::size_t failedSaves = 0;  // store writes that did not reach the device
    std::string saveProblem;      // why the last store write failed ("" when it worked)
};

class HeadlessGame {
public:
    // Longest level it plays before it calls the level unfinished (simulated time).
    static constexpr double kMaxSeconds = 15.0 * 60.0;
    // A game where the player could not tap for this long stands still for good.
    static constexpr double kMaxStallSeconds = 120.0;
    // The position that names the stage's red base (one past its last tile).
    static constexpr int kRedBasePosition = 38;

    explicit HeadlessGame(const GameSetup& setup);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Plays frames until the game takes a tap; the positions it takes, or none at the end. With
    // untilStageEnd it also stops, with none, once a stage has been won or lost since the last
    // call returned (the stage may have ended in the frame of a tap). Stopping between frames
    // changes nothing in the game.
    std::vector<int> NextDecision(bool untilStageEnd = false);
    // Taps the tile at that position of the current stage and plays the frame that takes it;
    // false when the game did not take it.
    bool Tap(int position);
    bool Over() const;
    // The level has been lost (the lost screen may still be on its way).
    bool Lost() const;

    int CurrentStage() const;
    SpecialHexagonStatusEnum KindAt(int position) const;
    // The crowds on the board now: blue, the current stage's red crowd and its defenders.
    CrowdCounts Counts() const;

    // Plays on to the result screen (and the last coin's landing) and sums up the level with the
    // player's decisions.
    GameOutcome Finish(std::vector<Decision> decisions);
    // Sums up the level being played as it stands: "won" or "lost" by the screen shown, else
    // resultWhilePlaying.
    GameOutcome Summarize(const std::string& resultWhilePlaying);

    // One frame, with the notes taken after it.
    void StepFrame() { Step(); }
    // Where a finger would tap the tile at that position of the current stage: a screen pixel
    // where the tile is the nearest collider; none when no such pixel is found.
    std::optional<Vec2> TilePixel(int position);
    // Presses the shown button with this path (see UISystem::PathOf) through the pointer, at its
    // middle, and plays the frame that takes it; false when no such button is shown.
    bool PressButton(const std::string& path);
    // From the result screen of a finished level, as a player goes on: presses the next-level
    // button after a win, the restart button after a loss. False when neither is shown.
    bool PlayOn();

    Engine& engine() { return *engine_; }
    GameScene& scene() { return *scene_; }
    TraceRecorder& trace() { return *trace_; }

private:
    void Configure(const GameSetup& setup);
    void WatchFeatures(GameScene& scene);
    void BeginLevel();
    void Step();
    void AfterFrame();
    Hexagon* TileAt(int position) const;
    static int PositionOf(const WrapperHexagonController& stage, const Hexagon* tile);
    void PressTile(Hexagon& tile);
    std::optional<Vec2> PixelOf(const Hexagon& tile);
    void LeaveStartScreen();
    bool CoinsFlying() const;
    StageRecord* RecordOfStage(int index);

    std::unique_ptr<Engine> engine_;
    std::unique_ptr<TraceRecorder> trace_;
    std::function<void()> afterFrame_;
    std::unique_ptr<GameScene> scene_;
    GameOutcome outcome_;
    std::optional<int> pendingStageStart_;  // a stage became current; counted after its frame
    bool pendingStageEnd_ = false;          // a stage was won or lost; counted after its frame
    int endedStage_ = -1;                   // the last stage whose end was noted
    int stageEnds_ = 0;                     // stage ends noted so far
    int stageEndsSeen_ = 0;                 // of those, the ones a NextDecision has passed
    double lastTapTime_ = 0.0;
    bool startPressed_ = false;             // the press that leaves the start screen is queued
    double levelStartTime_ = 0.0;
};

}  // namespace hexfront
