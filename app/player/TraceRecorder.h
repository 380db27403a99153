// TraceRecorder: the headless player's record of one game, one JSON object a line.
//
// It hears every event the board, crowd and interface controllers raise (name, arguments), every
// analytics and telemetry call, every screen shown, sound played, haptic fired and store write,
// what the pointer did (went down, clicked a tile, fired a button), the crowd counts whenever one
// of them changes, and once a second every soldier's side and position, so a change that only
// moves soldiers shows too; each line carries the frame and the time. Every line goes into a
// SHA-256 digest, so two runs compare by one string; lines go to a file only when one is given.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/player/Sha256.h"

namespace hexfront {

class CharacterController;
class Engine;
struct GameScene;

class TraceRecorder {
public:
    // out may be null: then the lines are only digested.
    TraceRecorder(Engine& engine, std::ostream* out) : engine_(engine), out_(out) {}
    TraceRecorder(const TraceRecorder&) = delete;
    TraceRecorder& operator=(const TraceRecorder&) = delete;

    // Sound, haptics, the store and the event log; before the scene is built.
    void WatchServices();
    // The controllers' events and the screens; called before the game controller wires itself,
    // so each event's line comes before what its handler does.
    void WatchControllers(GameScene& scene);

    // After every frame: the crowd counts when they changed, the soldiers on each whole second.
    void AfterFrame();
    // A line of the caller's own.
    void Line(nlohmann::json line);

    static constexpr std::int64_t kSoldiersEveryFrames = 60;

    // The digest of every line so far; the recorder takes no lines after it.
    std::string Digest();
    std::int64_t Lines() const { return lines_; }

private:
    void NoteCrowd();
    void NoteSoldiers();

    Engine& engine_;
    const CharacterController* crowd_ = nullptr;  // not owned; set by WatchControllers
    std::ostream* out_;  // not owned
    Sha256 sha_;
    std::int64_t lines_ = 0;
    int blue_ = -1;
    int red_ = -1;
    int defenders_ = -1;
};

}  // namespace hexfront
