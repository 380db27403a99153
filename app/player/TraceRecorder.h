// TraceRecorder: the record of the level being played, one JSON object a line.
//
// It hears every event the board, crowd and interface controllers raise (name, arguments), every
// analytics and telemetry call, every screen shown, sound played, haptic fired and store write,
// what the pointer did (went down, clicked a tile, fired a button), the crowd counts whenever one
// of them changes, and once a second every soldier's side and position, so a change that only
// moves soldiers shows too; each line carries the frame and the time. Every line goes into a
// SHA-256 digest, so two runs compare by one string; lines go to a file only when one is given.
// A record begins with each level creation (lines before the first are not taken), so the digest
// is the level's own, whether the game was started at it or reached it in a long session; the
// browser and the desktop keep one too, which a replay of their game must reach.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/player/Sha256.h"
#include "app/player/SoldierSnapshot.h"

namespace hexfront {

class CharacterController;
class Engine;
struct GameScene;

class TraceRecorder {
public:
    // out may be null: then the lines are only digested.
    TraceRecorder(Engine& engine, std::ostream* out) : engine_(engine), out_(out) {}
    // Where the lines go from now on (null: only digested).
    void SetOutput(std::ostream* out) { out_ = out; }
    TraceRecorder(const TraceRecorder&) = delete;
    TraceRecorder& operator=(const TraceRecorder&) = delete;

    // Sound, haptics, the store and the event log, passing each on to what was there before.
    void WatchServices();
    // The controllers' events, the screens, the pointer and level creation; called before the
    // game controller wires itself, so each event's line comes before what its handler does.
    void WatchControllers(GameScene& scene);

    // After every frame: the crowd counts when they changed, the soldiers on each whole second.
    void AfterFrame();
    // A line of the caller's own.
    void Line(nlohmann::json line);

    static constexpr std::int64_t kSoldiersEveryFrames = 60;
    // Coordinates of the soldiers' line written a frame, at least (500 soldiers).
    static constexpr std::size_t kSoldierNumbersPerFrame = 1500;

    // The digest of every line of the level so far; the recorder takes no lines after Digest.
    std::string Digest();
    std::string CurrentDigest();
    std::int64_t Lines() const { return lines_; }

private:
    void BeginLevel();
    void NoteCrowd();
    // Writes up to that many more coordinates of the soldiers' line; the lines held back behind
    // it follow once it is out.
    void WriteSoldiers(std::size_t numbers);
    void Flush();
    void Digest(const std::string& text);

    Engine& engine_;
    const CharacterController* crowd_ = nullptr;  // not owned; set by WatchControllers
    std::ostream* out_;  // not owned
    Sha256 sha_;
    bool recording_ = false;  // a level has begun
    SoldierSnapshot soldiers_;   // the soldiers' line being written
    std::string piece_;          // scratch: the part of it written this frame
    std::string waiting_;        // lines that came while it was being written, in order
    std::int64_t waitingLines_ = 0;
    std::int64_t lines_ = 0;
    int blue_ = -1;
    int red_ = -1;
    int defenders_ = -1;
};

}  // namespace hexfront
