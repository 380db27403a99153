/*
 * Plays short games headlessly through taps and checks that the recorded replay leads to the same
 * end when it is played again. RecordedRun joins a game to a recorder, and ExpectReplaysAlike
 * sends what it took through JSON text and back before playing it. ShortReplay holds one shared
 * recording, from which the refusal tests make changed copies. Faults in the text must be caught
 * by ReadReplay, while a game that goes another way is reported by PlayReplay. The last test runs
 * the same comparison through the sim command and reads its exit codes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/cli/Command.h"
#include "app/player/GameRecorder.h"
#include "app/player/HeadlessGame.h"
#include "app/player/Replay.h"
#include "app/player/ReplayPlayer.h"
#include "platform/Engine.h"
#include "platform/TextResources.h"
#include "scene/GameScene.h"
#include "ui/UIManager.h"

namespace hexfront {
namespace {

namespace fs = std::filesystem;

// Each path names a button under its screen. Press fails unless that button is shown, so a test
// has to open a screen before it presses anything on it.
constexpr const char* kNextLevel = "Canvas/Won Screen/Next Level Button";
constexpr const char* kRestart = "Canvas/Lost Screen/Restart Button";
constexpr const char* kSettings = "Canvas/Play Screen/Settings Button";
constexpr const char* kSoundSwitch = "Canvas/Settings Screen/Sound Switch";
constexpr const char* kCloseSettings = "Canvas/Settings Screen/Close Button";

// A run as a front end plays it: taps through the pointer at the tiles and buttons where they
// are, and a recorder that keeps the replay as the browser and the desktop window keep it.
class RecordedRun {
public:
    // The three hooks capture this, so a run must stay at the address where it was constructed for
    // as long as its game steps frames.
    explicit RecordedRun(int level, std::int64_t seed = 0) {
        GameSetup setup;
        setup.level = level;
        setup.seed = seed;
        // The recorder is made in this hook because it needs the engine, and it must exist before
        // the next two hooks dereference recorder_.
        setup.beforeScene = [this](Engine& engine) { recorder_ = std::make_unique<GameRecorder>(engine); };
        setup.beforeWiring = [this](GameScene& scene) { recorder_->Attach(scene); };
        setup.afterFrame = [this] { recorder_->AfterFrame(); };
        game_ = std::make_unique<HeadlessGame>(setup);
    }

    // Taps the first (or last) raised tile at each of the next moves; false once the level ended.
    bool Moves(int count, bool last = false) {
        // The loop does not look for a further decision after its last tap, so true means that
        // count taps were made, not that the level is still open.
        for (int i = 0; i < count; ++i) {
            std::vector<int> tiles = game_->NextDecision();
            if (tiles.empty()) return false;
            game_->Tap(last ? tiles.back() : tiles.front());
        }
        return true;
    }
    // The work is done in the condition: each call makes one move, and the loop ends when
    // NextDecision gives no tiles. With last set it taps the other end of the tile list, which is
    // how the level 5 run below comes to lose.
    void PlayOut(bool last = false) {
        while (Moves(1, last)) {
        }
    }
    // Steps frames without tapping, so a replay taken afterwards ends later than its last input
    // and the quiet frames have to be played again too.
    void Wait(double seconds) {
        for (std::int64_t f = Scheduler::FramesFor(seconds); f > 0; --f) game_->StepFrame();
    }
    // ASSERT_TRUE returns from this method only. The test that called it goes on after a failed
    // press, so a later failure may be its consequence.
    void Press(const char* path) { ASSERT_TRUE(game_->PressButton(path)) << path << " is not shown"; }
    int Screen() const { return game_->scene().uiManager->CurrentFrameIndex(); }

    // May be called while the level is still being played. The end it records is then the state
    // reached so far, with the result "playing".
    Replay Take() const { return recorder_->TakeReplay(); }

private:
    // Declared before game_ and so destroyed after it: the game, whose hooks use the recorder,
    // goes first.
    std::unique_ptr<GameRecorder> recorder_;
    std::unique_ptr<HeadlessGame> game_;
};

// Plays the replay from its text and expects it to reach what the run had reached.
void ExpectReplaysAlike(const Replay& taken, const std::string& what) {
    std::string problem;
    const std::optional<Replay> read = ReadReplay(ReplayToJson(taken), problem);
    ASSERT_TRUE(read) << what << ": " << problem;
    // Comparing the whole value shows a member lost or altered by the text even if it would not
    // change how the game plays.
    EXPECT_EQ(*read, taken) << what;
    // The replay read from the text is played, not the one taken, so the text alone has to carry
    // what the game needs.
    const ReplayOutcome played = PlayReplay(*read, {});
    // A problem means that the replay could not be played through, while differs names end values
    // that disagree. The problem is asserted first because the comparisons below need a finished
    // run.
    ASSERT_EQ(played.problem, "") << what;
    EXPECT_EQ(played.differs, "") << what;
    // The end is optional, and the lines below dereference it.
    ASSERT_TRUE(taken.end);
    EXPECT_EQ(played.outcome.traceSha256, taken.end->traceSha256) << what;
    EXPECT_EQ(played.outcome.frames, taken.end->frame) << what;
    EXPECT_EQ(played.outcome.level, taken.level.level) << what;
}

TEST(Replay, PlaysTheLevelOfARunAgainToTheSameFrameCountsAndTrace) {
    {
        RecordedRun run(3);
        ASSERT_TRUE(run.Moves(3));
        run.Wait(0.7);
        ExpectReplaysAlike(run.Take(), "the first level of a run, taken while it is played");
    }
    {
        // Its soldiers come from the pool the first level filled, its stage objects were made then.
        RecordedRun run(1);
        run.PlayOut();
        // Press needs the next level button to be shown, so frames pass and the won screen is
        // asserted before the press.
        run.Wait(3.0);
        ASSERT_EQ(run.Screen(), UIManager::kWonFrame);
        run.Press(kNextLevel);
        ASSERT_TRUE(run.Moves(3));
        const Replay replay = run.Take();
        // The replay covers the level being played and not the whole run: after level 1 is won and
        // two more screens' worth of input, it names level 2, created later than frame 1.
        EXPECT_EQ(replay.level.level, 2);
        EXPECT_GT(replay.level.createdFrame, 1);
        ExpectReplaysAlike(replay, "the level after a won one");
    }
    {
        // Lost, played again, with the sound switched off on the way (which takes sounds out of
        // the trace).
        RecordedRun run(5);
        run.PlayOut(true);
        ASSERT_EQ(run.Screen(), UIManager::kLostFrame);
        run.Press(kRestart);
        ASSERT_TRUE(run.Moves(2));
        // The order matters: the settings button opens the screen that holds the switch, and
        // closing it gives the tiles back for the next two moves.
        run.Press(kSettings);
        run.Press(kSoundSwitch);
        run.Press(kCloseSettings);
        ASSERT_TRUE(run.Moves(2));
        ExpectReplaysAlike(run.Take(), "a level played again after it was lost");
    }
    {
        RecordedRun run(19, 5);
        run.PlayOut();
        const Replay replay = run.Take();
        // A replay taken after the last move carries the level's result, so this case also
        // compares a finished end.
        EXPECT_NE(replay.end->result, "playing");
        ExpectReplaysAlike(replay, "a level from 15 on played to its end");
    }
}

TEST(Replay, KeepsNoPixelsAndNamesTilesByStageAndPosition) {
    RecordedRun run(1);
    ASSERT_TRUE(run.Moves(1));
    const nlohmann::json replay = nlohmann::json::parse(ReplayToJson(run.Take()));
    // Without this flag the loop would pass on a replay that holds no tile input at all. A tile
    // input has four members: the kind, the frame, the stage and the position.
    bool tile = false;
    for (const auto& input : replay["inputs"]) {
        EXPECT_TRUE(input[0] == "press" || input[0] == "tile" || input[0] == "button") << input;
        if (input[0] == "tile") {
            tile = true;
            EXPECT_EQ(input.size(), 4u);
            EXPECT_EQ(input[2], 0);  // the first stage
        }
    }
    EXPECT_TRUE(tile) << replay.dump();
}

// A replay from one short run, as JSON, for the faults below.
const nlohmann::json& ShortReplay() {
    // Built once, on first use, and then shared. Callers must change copies only. Two moves are
    // played because the order fault below edits both inputs[0] and inputs[1].
    static const nlohmann::json replay = [] {
        RecordedRun run(1);
        run.Moves(2);
        return nlohmann::json::parse(ReplayToJson(run.Take()));
    }();
    return replay;
}

// One way to spoil a replay: text receives its own copy of the short replay and returns the
// spoiled text, and says is a part of the message that must come back.
struct Fault {
    const char* name;
    std::function<std::string(nlohmann::json)> text;  // from the short replay
    std::string says;
    // GoogleTest finds this by argument-dependent lookup and prints the name in place of the
    // struct's raw bytes.
    friend void PrintTo(const Fault& fault, std::ostream* os) { *os << fault.name; }
};

class ReplayFault : public testing::TestWithParam<Fault> {};

TEST_P(ReplayFault, IsRefusedSayingWhatIsWrong) {
    std::string problem;
    EXPECT_FALSE(ReadReplay(GetParam().text(ShortReplay()), problem));
    EXPECT_NE(problem.find(GetParam().says), std::string::npos) << problem;
}

// Takes the replay by value, so the change stays in this copy and the text returned differs from
// the recording in that one respect.
std::string With(nlohmann::json replay, const std::function<void(nlohmann::json&)>& change) {
    change(replay);
    return replay.dump();
}

// Each entry breaks one rule. For FramesOutOfOrder the first input gets frame 9 and the second
// frame 0, so the path named is that of the second. FramesBeyondADay uses 2 to the power 40, and
// TooLong is a single byte over kMaxTextBytes.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReplayFault,
    testing::Values(
        Fault{"CutShort", [](nlohmann::json r) { std::string t = r.dump(); return t.substr(0, t.size() / 2); },
              "ends early"},
        Fault{"NotJson", [](nlohmann::json) { return std::string("replay of level 3, please"); }, "is not JSON"},
        Fault{"NotAnObject", [](nlohmann::json) { return std::string("[1, 2]"); }, "expected a JSON object"},
        Fault{"NoFormat", [](nlohmann::json r) { return With(r, [](auto& j) { j.erase("hexfront_replay"); }); },
              "no \"hexfront_replay\""},
        Fault{"OtherFormat", [](nlohmann::json r) { return With(r, [](auto& j) { j["hexfront_replay"] = 2; }); },
              "format 2"},
        Fault{"MissingMember", [](nlohmann::json r) { return With(r, [](auto& j) { j.erase("inputs"); }); },
              "missing member \"inputs\""},
        Fault{"FrameAsText",
              [](nlohmann::json r) { return With(r, [](auto& j) { j["inputs"][0][1] = "31"; }); },
              "inputs[0][1]: expected a whole number"},
        Fault{"FramesOutOfOrder",
              [](nlohmann::json r) { return With(r, [](auto& j) { j["inputs"][1][1] = 0; j["inputs"][0][1] = 9; }); },
              "inputs[1][1]"},
        Fault{"FramesBeyondADay",
              [](nlohmann::json r) { return With(r, [](auto& j) { j["end"]["frame"] = 1LL << 40; }); },
              "end.frame: must be from 1"},
        Fault{"TileOffTheStage",
              [](nlohmann::json r) {
                  // Position 40 lies past 37, the last tile of a stage. The high frame number
                  // keeps the added input behind the recorded ones, so the frame order is not what
                  // fails.
                  return With(r, [](auto& j) { j["inputs"].push_back({"tile", 999999, 0, 40}); });
              },
              "expected a tile position"},
        Fault{"UnknownInput",
              [](nlohmann::json r) { return With(r, [](auto& j) { j["inputs"].push_back({"swipe", 5}); }); },
              "unknown input \"swipe\""},
        Fault{"EvenIncrement",
              [](nlohmann::json r) { return With(r, [](auto& j) { j["level"]["random"][1] = "0000000000000002"; }); },
              "odd increment"},
        Fault{"UnknownStoreKey",
              [](nlohmann::json r) { return With(r, [](auto& j) { j["store"]["Gems"] = 5; }); },
              "unknown key \"Gems\""},
        Fault{"Incomplete", [](nlohmann::json r) { return With(r, [](auto& j) { j["incomplete"] = true; }); },
              "cannot be played again"},
        Fault{"NestedDeep", [](nlohmann::json) { return std::string(5000, '[') + std::string(5000, ']'); },
              "nests deeper"},
        Fault{"TooLong", [](nlohmann::json) { return std::string(Replay::kMaxTextBytes + 1, ' '); },
              "more than the"}),
    [](const testing::TestParamInfo<Fault>& info) { return info.param.name; });

TEST(Replay, ARunThatGoesOtherwiseStopsWithTheReason) {
    std::string problem;
    Replay replay = *ReadReplay(ShortReplay().dump(), problem);

    Replay otherRandom = replay;
    // Flipping the lowest bit leaves a well-formed replay, so the difference only shows when the
    // run compares its own random state.
    otherRandom.level.random.state ^= 1;
    EXPECT_NE(PlayReplay(otherRandom, {}).problem.find("the random state was"), std::string::npos);

    Replay otherLevel = replay;
    otherLevel.level.level = 2;
    EXPECT_NE(PlayReplay(otherLevel, {}).problem.find("made level 1 (layout 0), not level 2"), std::string::npos);

    Replay farStage = replay;
    // Level 1 has a single stage, so stage 4 is not there. The input is put on the end frame to
    // keep the frames in order.
    farStage.inputs.push_back(ReplayInput::Clicked(replay.end->frame, 4, 3));
    EXPECT_NE(PlayReplay(farStage, {}).problem.find("no tile at stage 4 position 3"), std::string::npos);

    // A tap the game does not take changes nothing; one it does takes the game elsewhere.
    Replay moved = replay;
    // Position 0 becomes 2 and any other becomes 0, so each tile input names a different tile from
    // the recorded one.
    for (ReplayInput& in : moved.inputs)
        if (in.kind == ReplayInput::Kind::Tile) in.position = in.position == 0 ? 2 : 0;
    const ReplayOutcome elsewhere = PlayReplay(moved, {});
    EXPECT_EQ(elsewhere.problem, "");
    EXPECT_NE(elsewhere.differs.find("trace_sha256"), std::string::npos) << elsewhere.differs;
}

TEST(Replay, IsRefusedOnOtherLevelTexts) {
    std::string problem;
    const Replay replay = *ReadReplay(ShortReplay().dump(), problem);
    const fs::path assets = fs::temp_directory_path() / "hexfront-replay-assets";
    fs::remove_all(assets);
    fs::copy(DefaultAssetsFolder(), assets, fs::copy_options::recursive);
    // The added newline leaves the JSON's meaning as it was, and level 1 does not use this layout.
    // The refusal therefore rests on the exact bytes of the level texts together, not on the one
    // being played.
    std::ofstream(assets / "JsonTexts" / "LevelData_13.json", std::ios::app) << "\n";
    GameSetup setup;
    setup.assetsDir = assets;
    EXPECT_NE(PlayReplay(replay, setup).problem.find("was played on other level texts"), std::string::npos);
    fs::remove_all(assets);
}

// The command line: the summary, and exit codes 0, 1 and 2.
TEST(Replay, SimReplayPrintsTheLevelsSummaryAndExitsByHowItWent) {
    const fs::path file = fs::temp_directory_path() / "hexfront-replay-sim.json";
    // Each call overwrites the same file. The stream is a temporary that closes at the end of its
    // statement, so the text is on disk before the tool reads it.
    auto sim = [&file](const std::string& text, std::vector<std::string> more = {}) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        std::vector<std::string> args{"sim", "--replay", file.string()};
        args.insert(args.end(), more.begin(), more.end());
        std::ostringstream out, err;
        const int code = cli::RunTool(args, out, err);
        return std::tuple{code, out.str(), err.str()};
    };
    const nlohmann::json& replay = ShortReplay();
    const fs::path trace = fs::temp_directory_path() / "hexfront-replay-sim.jsonl";
    auto [code, out, err] = sim(replay.dump(), {"--trace", trace.string()});
    EXPECT_EQ(code, cli::kExitOk) << err;
    const nlohmann::json summary = nlohmann::json::parse(out);
    EXPECT_EQ(summary["trace_sha256"], replay["end"]["trace_sha256"]);
    EXPECT_EQ(summary["frames"], replay["end"]["frame"]);
    EXPECT_EQ(summary["result"], "playing");
    std::ifstream lines(trace);
    std::string first;
    std::getline(lines, first);
    EXPECT_NE(first.find("\"name\":\"Level00001\",\"source\":\"analytics\",\"status\":\"start\""),
              std::string::npos)
        << first;

    nlohmann::json otherEnd = replay;
    // The game itself plays as recorded and only the expected end is altered, which gives
    // kExitFailed. A text that cannot be read or an option that conflicts gives kExitUsage.
    otherEnd["end"]["blue"] = 1000;
    std::tie(code, out, err) = sim(otherEnd.dump());
    EXPECT_EQ(code, cli::kExitFailed);
    EXPECT_NE(err.find("ends otherwise than the one the replay was taken from: blue"), std::string::npos) << err;

    std::tie(code, out, err) = sim("{\"hexfront_replay\": 1");
    EXPECT_EQ(code, cli::kExitUsage);
    EXPECT_NE(err.find("--replay " + file.string() + ": is not a whole replay"), std::string::npos) << err;

    std::tie(code, out, err) = sim(replay.dump(), {"--level", "3"});
    EXPECT_EQ(code, cli::kExitUsage);
    EXPECT_NE(err.find("which --level cannot change"), std::string::npos) << err;
    fs::remove(file);
    fs::remove(trace);
}

}  // namespace
}  // namespace hexfront
