/*
 * Plays a replay in a headless game and reports how the game it gets differs from the recorded
 * one. PlayReplay first compares the level texts, then sets up a game from the replay's seed and
 * store, and ReplayRun queues each input just before the frame it belongs to is stepped. When the
 * replay's level is made, its numbers and the random state are checked, so a run that has drifted
 * is stopped there. The problem string is shared by all of this: once it holds text, no further
 * frame is stepped and no outcome is made.
 */
#include "app/player/ReplayPlayer.h"

#include <map>

#include "app/player/TilePlace.h"
#include "app/player/TraceRecorder.h"
#include "board/Hexagon.h"
#include "board/HexagonController.h"
#include "game/GameManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/TextResources.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UISystem.h"
#include "scene/GameScene.h"
#include "ui/UIManager.h"

namespace hexfront {

namespace {

// Twelve of a digest's 64 digits, for messages only; comparisons use the whole.
std::string Short(const std::string& digest) { return digest.substr(0, 12); }

// Decimal, unlike the hex in the replay's own text, so the two look different for the same state.
std::string RandomText(Random::State s) {
    return std::to_string(s.state) + "/" + std::to_string(s.increment);
}

// Drives one replay through a headless game, frame by frame.
class ReplayRun {
public:
    ReplayRun(const Replay& replay, HeadlessGame& game, std::ostream* trace, std::string& problem)
        : replay_(replay), game_(game), engine_(game.engine()), trace_(trace), problem_(problem) {
        // The handler holds this, so the run has to stay alive for as long as the game is stepped.
        game.scene().gameManager->LevelCreating.Add(this, "replay", [this] { CheckLevel(); });
    }

    // Steps until lastFrame is done or a problem is noted. The inputs must be in order of frame,
    // because next only moves forward.
    void PlayTo(std::int64_t lastFrame) {
        std::size_t next = 0;
        while (engine_.frame() < lastFrame && problem_.empty()) {
            // The frame about to be stepped. With inputs at frames 5, 5 and 9 and the engine at 4,
            // both fives are queued before the step, and the 9 waits until the engine is at 8.
            const std::int64_t frame = engine_.frame() + 1;
            for (; next < replay_.inputs.size() && replay_.inputs[next].frame == frame; ++next) Queue(next);
            game_.StepFrame();
        }
        // CheckLevel sets levelMade_ during a step, so this can be judged only once the level's
        // frame is past.
        if (problem_.empty() && !levelMade_ && engine_.frame() >= replay_.level.createdFrame)
            problem_ = "its level was not made at frame " + std::to_string(replay_.level.createdFrame) +
                       ": the run went otherwise (is the replay from another version of the game?)";
    }

    // Without an end: on until the level is won or lost, as a headless game would go.
    void PlayOn() {
        // The limit counts game time from here, after the last input, and is not renewed by
        // progress. If a result already shows, no frame is stepped.
        const double from = engine_.time();
        const UIManager& ui = *game_.scene().uiManager;
        while (problem_.empty() && engine_.time() - from < HeadlessGame::kMaxStallSeconds) {
            const int shown = ui.CurrentFrameIndex();
            if (ui.CurrentFrame() && (shown == UIManager::kWonFrame || shown == UIManager::kLostFrame)) break;
            game_.StepFrame();
        }
    }

private:
    void CheckLevel() {
        // Levels made at other frames belong to the run leading up to this one and are let by.
        if (engine_.frame() != replay_.level.createdFrame) return;
        levelMade_ = true;
        const GameManager& gm = *game_.scene().gameManager;
        const ReplayLevel& want = replay_.level;
        if (gm.LevelTextOfNumber() != want.level || gm.LevelDataCount() != want.layout)
            problem_ = "at frame " + std::to_string(want.createdFrame) + " the run made level " +
                       std::to_string(gm.LevelTextOfNumber()) + " (layout " + std::to_string(gm.LevelDataCount()) +
                       "), not level " + std::to_string(want.level) + " (layout " + std::to_string(want.layout) +
                       "): it went otherwise (is the replay from another version of the game?)";
        else if (engine_.random().GetState() != want.random)
            problem_ = "at frame " + std::to_string(want.createdFrame) + " the random state was " +
                       RandomText(engine_.random().GetState()) + ", not " + RandomText(want.random) +
                       ": the run went otherwise (is the replay from another version of the game?)";
        // From here on the trace goes to the caller's stream, which leaves out the levels before
        // this one.
        game_.trace().SetOutput(trace_);
    }

    // Hands one input to the engine before its frame is stepped. Presses and tiles go through
    // Input, buttons through UISystem.
    void Queue(std::size_t index) {
        const ReplayInput& in = replay_.inputs[index];
        Input& input = engine_.System<Input>();
        switch (in.kind) {
            case ReplayInput::Kind::Press:
                input.QueuePress();
                break;
            case ReplayInput::Kind::Tile:
                // Found in the input phase, where the recorded click found it.
                input.QueueAction([this, index, &input] {
                    // This runs inside the step, after Queue has returned, so the input is looked
                    // up again by its index. A tile without a collider counts as missing, since
                    // the click needs one.
                    const ReplayInput& tap = replay_.inputs[index];
                    Hexagon* tile = TileAtPlace(*game_.scene().hexagonController, {tap.stage, tap.position});
                    if (!tile || !tile->BoxColider) {
                        Fail(index, "there is no tile at stage " + std::to_string(tap.stage) + " position " +
                                        std::to_string(tap.position));
                        return;
                    }
                    input.Click(*tile->BoxColider);
                });
                break;
            case ReplayInput::Kind::Button:
                // Unlike a tile, the button is looked up at once, so a wrong path is noted before
                // the frame is stepped.
                if (UIButton* button = Button(in.button))
                    engine_.System<UISystem>().QueueFire(*button);
                else
                    Fail(index, "there is no button \"" + in.button + "\"");
                break;
        }
    }

    // Keeps the first fault: several inputs of one frame can fail before PlayTo looks at the
    // problem again.
    void Fail(std::size_t index, const std::string& why) {
        if (!problem_.empty()) return;
        problem_ = "inputs[" + std::to_string(index) + "] at frame " + std::to_string(replay_.inputs[index].frame) +
                   ": " + why + " (is the replay from another version of the game?)";
    }

    // Buttons are made with the scene and live as long as it does.
    UIButton* Button(const std::string& path) {
        // The map is filled at the first button input and used from then on. If two buttons share
        // a path, emplace keeps the first one met.
        if (buttons_.empty())
            for (const auto& object : engine_.objects())
                if (auto* b = object->GetComponent<UIButton>()) buttons_.emplace(UISystem::PathOf(*b), b);
        auto it = buttons_.find(path);
        return it == buttons_.end() ? nullptr : it->second;
    }

    const Replay& replay_;
    HeadlessGame& game_;
    Engine& engine_;
    std::ostream* trace_;  // not owned
    std::string& problem_;
    bool levelMade_ = false;
    std::map<std::string, UIButton*> buttons_;  // objects of the engine
};

// Lists each value that is not the same, or gives an empty text when all agree. Recorded coins of
// 120 against 115 here read as: coins 115 where the game had 120.
std::string Differences(const ReplayEnd& want, const GameOutcome& got) {
    std::string text;
    auto add = [&text](const std::string& what, const std::string& a, const std::string& b) {
        if (a != b) text += (text.empty() ? "" : "; ") + what + " " + b + " where the game had " + a;
    };
    add("frame", std::to_string(want.frame), std::to_string(got.frames));
    add("result", want.result, got.result);
    add("blue", std::to_string(want.left.blue), std::to_string(got.atEnd.blue));
    add("red", std::to_string(want.left.red), std::to_string(got.atEnd.red));
    add("defenders", std::to_string(want.left.defenders), std::to_string(got.atEnd.defenders));
    add("coins", std::to_string(want.coins), std::to_string(got.coins));
    add("trace_sha256", want.traceSha256, got.traceSha256);
    return text;
}

}  // namespace

// Either problem is set and the outcome is left as it was made, or the outcome is filled and
// differs tells whether the recorded end was met.
ReplayOutcome PlayReplay(const Replay& replay, const GameSetup& base) {
    ReplayOutcome result;
    const FolderTextResources texts(base.assetsDir ? *base.assetsDir : DefaultAssetsFolder());
    const std::string digest = LevelTextsDigest(texts);
    if (digest != replay.levelTextsSha256) {
        result.problem = "was played on other level texts (digest " + Short(replay.levelTextsSha256) +
                         "...) than these (" + Short(digest) + "...)";
        return result;
    }
    // ReadReplay refuses such a text itself, so this is for a Replay that was built in memory.
    if (!replay.complete) {
        result.problem = "is of a run that went on longer than a replay keeps: it cannot be played again";
        return result;
    }

    // The caller's setup gives the assets folder and whatever is not replaced below; what decides
    // the run's start comes from the replay.
    GameSetup setup = base;
    setup.seed = replay.seed;
    setup.storedIntegers = replay.store;
    setup.dataDir.reset();  // the run's store is the replay's, kept in memory
    setup.layoutText.reset();
    setup.trace = nullptr;  // lines are written from the replay's level on
    // An input may belong to frame 1, and PlayTo can queue it only while that frame has not been
    // stepped.
    setup.stepFirstFrame = false;
    HeadlessGame game(setup);
    ReplayRun run(replay, game, base.trace, result.problem);

    if (replay.end) {
        run.PlayTo(replay.end->frame);
    } else {
        // Both the level's making and the last input must be behind before playing on: made at
        // frame 900 with the last input at 1200, it plays to 1200.
        run.PlayTo(std::max(replay.level.createdFrame, replay.inputs.empty() ? 0 : replay.inputs.back().frame));
        run.PlayOn();
    }
    if (!result.problem.empty()) return result;
    // Results are compared as text, and a replay taken in the middle of a level holds the word
    // playing, so the spelling passed here has to match it.
    result.outcome = game.Summarize(replay.end ? "playing" : "unfinished");
    if (replay.end) result.differs = Differences(*replay.end, result.outcome);
    return result;
}

}  // namespace hexfront
