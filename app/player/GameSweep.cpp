#include "app/player/GameSweep.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "app/player/Player.h"

namespace hexfront {

namespace {

// A WebAssembly build without threads cannot start one (and aborts if it tries).
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif

SweptGame PlayOne(const GamePlan& plan) {
    SweptGame game{plan, {}, {}};
    try {
        game.outcome = PlayGame(plan.setup, plan.choose, plan.policy, game.problem);
    } catch (const std::exception& e) {
        // One broken game is reported with the others instead of ending the whole sweep.
        game.problem = std::string("the game broke off: ") + e.what();
    }
    game.outcome.level = plan.setup.level;
    return game;
}

// The shared state of one sweep: the next plan to take, the finished games, and the first game
// not yet handed to onGame.
class Sweep {
public:
    Sweep(const std::vector<GamePlan>& plans, const std::function<void(const SweptGame&)>& onGame)
        : plans_(plans), onGame_(onGame), done_(plans.size()) {}

    void Work() {
        for (std::size_t i = next_++; i < plans_.size(); i = next_++) {
            SweptGame game = PlayOne(plans_[i]);
            std::lock_guard<std::mutex> lock(mutex_);
            done_[i] = std::move(game);
            while (reported_ < done_.size() && done_[reported_]) {
                if (onGame_) onGame_(*done_[reported_]);
                ++reported_;
            }
        }
    }

    std::vector<SweptGame> Results() {
        std::vector<SweptGame> games;
        games.reserve(done_.size());
        for (auto& game : done_) games.push_back(std::move(*game));
        return games;
    }

private:
    const std::vector<GamePlan>& plans_;
    const std::function<void(const SweptGame&)>& onGame_;
    std::atomic<std::size_t> next_{0};
    std::mutex mutex_;  // guards done_ and reported_
    std::vector<std::optional<SweptGame>> done_;
    std::size_t reported_ = 0;
};

}  // namespace

int HardwareThreads() {
    if (!kThreads) return 1;
    const unsigned n = std::thread::hardware_concurrency();
    return n > 0 ? static_cast<int>(n) : 1;
}

std::vector<SweptGame> PlayGames(const std::vector<GamePlan>& plans, int threads,
                                 const std::function<void(const SweptGame&)>& onGame) {
    Sweep sweep(plans, onGame);
    std::size_t wanted = static_cast<std::size_t>(threads > 0 && kThreads ? threads : HardwareThreads());
    if (wanted > plans.size()) wanted = plans.size();
    std::vector<std::thread> helpers;
    // The calling thread is one of the players; the others are helpers, as many as will start.
    for (std::size_t i = 1; i < wanted; ++i) {
        try {
            helpers.emplace_back([&sweep] { sweep.Work(); });
        } catch (const std::system_error&) {
            break;
        }
    }
    sweep.Work();
    for (std::thread& helper : helpers) helper.join();
    return sweep.Results();
}

std::string GameName(const GamePlan& plan) {
    return "level " + std::to_string(plan.setup.level) + " " + ToString(plan.policy) + " seed " +
           std::to_string(plan.setup.seed);
}

}  // namespace hexfront
