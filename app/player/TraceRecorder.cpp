/*
 * Turns what happens in a running game into JSON lines, which go to a running SHA-256 and, when
 * there is one, an output stream. WatchControllers and WatchServices hook the recorder into the
 * game's events and services; the handlers pass their lines to Line, which drops them until
 * BeginLevel has started recording. AfterFrame adds crowd counts and periodic soldier snapshots. A
 * snapshot is written over several frames, and lines that arrive meanwhile wait in waiting_, so
 * the bytes come out in the same order however the snapshot is split.
 */
#include "app/player/TraceRecorder.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/player/Replay.h"
#include "app/player/TilePlace.h"
#include "board/Hexagon.h"
#include "board/HexagonController.h"
#include "board/WrapperHexagonController.h"
#include "crowd/Character.h"
#include "crowd/CharacterController.h"
#include "game/GameManager.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/ui/UISystem.h"
#include "scene/GameScene.h"
#include "ui/UIManager.h"

namespace hexfront {

namespace {

using nlohmann::json;

const char* SideName(WhoEnum side) {
    switch (side) {
        case WhoEnum::bluePlayer:
            return "bluePlayer";
        case WhoEnum::redPlayer:
            return "redPlayer";
        default:
            return "none";
    }
}

// Where a tile stands: its stage and position, or which base it is.
json TileJson(HexagonController& board, const Hexagon* tile) {
    if (!tile) return nullptr;
    const std::optional<TilePlace> place = PlaceOf(board, tile);
    // A tile on no stage has no place to give, so its object's name is written.
    if (!place) return tile->gameObject().name();
    return {{"stage", place->stage}, {"tile", PositionJson(place->position)}};
}

// Picks the JSON form of an event argument by its type; a watched event with another type needs an
// overload here. A list of game objects is reduced to its length.
struct ArgWriter {
    HexagonController& board;
    json operator()(int v) const { return v; }
    json operator()(float v) const { return v; }
    json operator()(WhoEnum v) const { return SideName(v); }
    json operator()(SpecialHexagonStatusEnum v) const { return ToString(v); }
    json operator()(Vec3 v) const { return json::array({v.x, v.y, v.z}); }
    json operator()(Hexagon* v) const { return TileJson(board, v); }
    json operator()(const std::vector<GameObject*>& v) const { return v.size(); }
};

// The handler keeps references to trace and board and the bare source and name pointers, so these
// must outlive it; the callers pass string literals. An event without arguments gives an empty
// array and leaves write unused.
template <class... A>
void Watch(TraceRecorder& trace, HexagonController& board, Event<A...>& event, const char* source,
           const char* name) {
    event.Add(&trace, "trace", [&trace, &board, source, name](A... args) {
        [[maybe_unused]] ArgWriter write{board};
        trace.Line({{"event", name}, {"source", source}, {"args", json::array({write(args)...})}});
    });
}

// Stands in front of the game's audio output and passes the sound on, so it is still heard while
// traced; with no inner output the line is written all the same.
class TraceAudio : public AudioOutput {
public:
    TraceAudio(TraceRecorder& trace, std::unique_ptr<AudioOutput> inner) : trace_(trace), inner_(std::move(inner)) {}
    void Play(const Sound& sound) override {
        trace_.Line({{"event", "sound"}, {"name", sound.name}});
        if (inner_) inner_->Play(sound);
    }
    // The presentation's cues are heard, not traced: they say nothing about play.
    void PlayCue(const Sound& sound, float pitch, float gain) override {
        if (inner_) inner_->PlayCue(sound, pitch, gain);
    }

private:
    TraceRecorder& trace_;
    std::unique_ptr<AudioOutput> inner_;  // the output that was there before; owned
};

class TraceHaptics : public HapticOutput {
public:
    TraceHaptics(TraceRecorder& trace, std::unique_ptr<HapticOutput> inner) : trace_(trace), inner_(std::move(inner)) {}
    void Play(HapticKind kind) override {
        trace_.Line({{"event", "haptic"}, {"kind", ToString(kind)}});
        if (inner_) inner_->Play(kind);
    }

private:
    TraceRecorder& trace_;
    std::unique_ptr<HapticOutput> inner_;  // as TraceAudio's
};

}  // namespace

// Needs the scene's controllers to exist, since it subscribes to them directly. Setting crowd_ at
// the end is what lets AfterFrame start its work.
void TraceRecorder::WatchControllers(GameScene& scene) {
    HexagonController& board = *scene.hexagonController;
    CharacterController& crowd = *scene.characterController;
    UIManager& ui = *scene.uiManager;
    const char* b = "HexagonController";
    Watch(*this, board, board.StartCharacterActiviteAction, b, "StartCharacterActiviteAction");
    Watch(*this, board, board.QueueEditorAction, b, "QueueEditorAction");
    Watch(*this, board, board.SetCharacterDestinationAction, b, "SetCharacterDestinationAction");
    Watch(*this, board, board.ChangedCheckpointAction, b, "ChangedCheckpointAction");
    Watch(*this, board, board.FightStartedAction, b, "FightStartedAction");
    Watch(*this, board, board.lejyonerActivateAction, b, "lejyonerActivateAction");
    Watch(*this, board, board.WinAction, b, "WinAction");
    Watch(*this, board, board.FailAction, b, "FailAction");
    Watch(*this, board, board.HexagonRaisedAction, b, "HexagonRaisedAction");
    const char* c = "CharacterController";
    Watch(*this, board, crowd.WinAction, c, "WinAction");
    Watch(*this, board, crowd.FailAction, c, "FailAction");
    Watch(*this, board, crowd.PauseTheExplosionAction, c, "PauseTheExplosionAction");
    Watch(*this, board, crowd.CheckPointFightStarted, c, "CheckPointFightStarted");
    const char* u = "UIManager";
    Watch(*this, board, ui.NextLevelButtonClickedAction, u, "NextLevelButtonClickedAction");
    Watch(*this, board, ui.RestartLevelButtonClicedAction, u, "RestartLevelButtonClicedAction");
    Watch(*this, board, ui.ButtonSettingsChangedAction, u, "ButtonSettingsChangedAction");
    ui.FrameShownAction.Add(this, "trace", [this](int frame) { Line({{"event", "screen"}, {"index", frame}}); });

    Input& input = engine_.System<Input>();
    input.PointerPressed.Add(this, "trace", [this] { Line({{"event", "press"}}); });
    input.ColliderClicked.Add(this, "trace", [this, &board](BoxCollider* collider) {
        const Hexagon* tile = collider->gameObject().GetComponent<Hexagon>();
        Line({{"event", "click"}, {"tile", tile ? TileJson(board, tile) : json(collider->gameObject().name())}});
    });
    engine_.System<UISystem>().ButtonFired.Add(this, "trace", [this](UIButton* button) {
        Line({{"event", "button"}, {"name", UISystem::PathOf(*button)}});
    });
    scene.gameManager->LevelCreating.Add(this, "trace", [this] { BeginLevel(); });
    crowd_ = &crowd;
}

// Flush comes first so that the rest of an earlier level's snapshot, and the lines held behind it,
// count towards the old digest and not the new one. Counts of -1 match no real crowd, so the first
// NoteCrowd writes a line.
void TraceRecorder::BeginLevel() {
    Flush();
    sha_ = Sha256();
    lines_ = 0;
    blue_ = red_ = defenders_ = -1;
    recording_ = true;
}

// Takes the present outputs out and puts wrappers around them, so a second call would trace each
// sound twice.
void TraceRecorder::WatchServices() {
    Services& services = engine_.services();
    services.SetAudio(std::make_unique<TraceAudio>(*this, services.TakeAudio()));
    services.SetHaptics(std::make_unique<TraceHaptics>(*this, services.TakeHaptics()));
    IntStore& store = services.store();
    // The earlier handler is moved into the new one before it is replaced, and is called for every
    // key, traced or not.
    store.onWrite = [this, before = std::move(store.onWrite)](const std::string& key, int value) {
        // The game's stored integers only: a key the presentation keeps for itself (the first-time
        // hint's) says nothing about play, and a replay, played without the presentation, never
        // writes it.
        const auto& keys = ReplayStoreKeys();
        if (std::find(keys.begin(), keys.end(), key) != keys.end())
            Line({{"event", "store"}, {"key", key}, {"value", value}});
        if (before) before(key, value);
    };
    services.eventLog().listeners.push_back([this](const json& call) {
        json line = call;
        line["event"] = "call";
        Line(std::move(line));
    });
}

// NoteCrowd runs before the snapshot is taken, so the frame's crowd line precedes its soldiers
// line. The piece size is set to finish within half the interval: for 1000 soldiers, 3000
// coordinates, and an interval of 60 frames, say, 3000 / 30 + 1 = 101 a frame, where the + 1 makes
// up for the division rounding down. A larger kSoldierNumbersPerFrame wins.
void TraceRecorder::AfterFrame() {
    if (!crowd_ || !recording_) return;
    NoteCrowd();
    if (engine_.frame() % kSoldiersEveryFrames == 0) {
        // Take overwrites the stored snapshot, so one still being written must go out first.
        Flush();
        // Every soldier out of the pool, in the crowd controller's order.
        soldiers_.Take(crowd_->DequeuedCharacters(), engine_.frame(), engine_.time());
    }
    // The line goes out in pieces, all of it well before the next one is taken.
    WriteSoldiers(std::max(kSoldierNumbersPerFrame,
                           soldiers_.Size() / static_cast<std::size_t>(kSoldiersEveryFrames / 2) + 1));
}

// The snapshot counts as one line once its last piece is out; the held lines follow in one block.
void TraceRecorder::WriteSoldiers(std::size_t numbers) {
    if (!soldiers_.Pending()) return;
    piece_.clear();
    const bool done = soldiers_.WriteSome(numbers, piece_);
    Digest(piece_);
    if (!done) return;
    ++lines_;
    // The lines that came meanwhile, in their order.
    Digest(waiting_);
    lines_ += waitingLines_;
    waiting_.clear();
    waitingLines_ = 0;
}

void TraceRecorder::Flush() { WriteSoldiers(SIZE_MAX); }

void TraceRecorder::NoteCrowd() {
    const CharacterController& crowd = *crowd_;
    const int blue = static_cast<int>(crowd.CurrentBlueCharacters().size());
    const int red = static_cast<int>(crowd.CurrentRedCharacters().size());
    const int defenders = static_cast<int>(crowd.CurrentCheckpointRedCharacters().size());
    if (blue == blue_ && red == red_ && defenders == defenders_) return;
    blue_ = blue;
    red_ = red;
    defenders_ = defenders;
    Line({{"event", "crowd"}, {"blue", blue}, {"red", red}, {"defenders", defenders}});
}

// Stamps the frame and time and makes the text at once, even if the line must wait, so a held line
// keeps the moment it happened. Writing it straight away would put it in the middle of an
// unfinished soldiers line.
void TraceRecorder::Line(json line) {
    if (!recording_) return;
    line["frame"] = engine_.frame();
    line["time"] = engine_.time();
    // Text the game quotes is made printable where it is written; replacing is the last guard,
    // so a trace line never stops a game.
    const std::string text = line.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
    if (soldiers_.Pending()) {
        waiting_ += text;
        ++waitingLines_;
        return;
    }
    Digest(text);
    ++lines_;
}

void TraceRecorder::Digest(const std::string& text) {
    if (text.empty()) return;
    sha_.Update(text);
    if (out_) *out_ << text;
}

// Uses up sha_, so no more lines may be added until BeginLevel replaces it.
std::string TraceRecorder::Digest() {
    Flush();
    return sha_.HexDigest();
}

std::string TraceRecorder::CurrentDigest() {
    Flush();
    // Finishing a copy leaves sha_ able to take more lines.
    Sha256 copy = sha_;
    return copy.HexDigest();
}

}  // namespace hexfront
