// What a huge crowd leaves behind: a small level is played, then a level whose every tile is an
// x3 (the crowd grows past 60,000), then the small level's text again in the same engine. Each
// line gives the soldiers made and released so far, the soldiers pooled, the mean cost of the
// level's frames (game and player, wall clock), the resident memory and the heap in use at its
// end. The later small level's frames should cost what the first one's did (pooled soldiers cost
// nothing), and with the surplus released at its creation its memory should come back near what
// a level of the design's crowd budget holds. The frame that frees the surplus is timed apart.
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "app/player/HeadlessGame.h"
#include "app/player/ResidentMemory.h"
#include "crowd/CharacterController.h"
#include "level/LevelLoader.h"
#include "platform/Engine.h"
#include "platform/TextResources.h"
#include "scene/GameScene.h"

namespace hexfront {
namespace {

// The shipped texts with some layouts' texts replaced.
class ReplacedTexts : public TextResources {
public:
    explicit ReplacedTexts(std::map<std::string, std::string> replaced)
        : base_(DefaultAssetsFolder()), replaced_(std::move(replaced)) {}
    std::optional<std::string> Load(const std::string& name, std::string& problem) const override {
        if (auto it = replaced_.find(name); it != replaced_.end()) return it->second;
        return base_.Load(name, problem);
    }

private:
    FolderTextResources base_;
    std::map<std::string, std::string> replaced_;
};

// One stage whose 38 tiles are all x3, against a single red soldier.
std::string AllTriplingLevel() {
    std::string tiles;
    for (int index = 0; index < 38; ++index) {
        const int row = index < 3 ? 0 : (index + 2) / 5;
        const int column = index < 3 ? index : index - (5 * row - 2);
        if (!tiles.empty()) tiles += ",";
        tiles += "{\"Row\":" + std::to_string(row) + ",\"Column\":" + std::to_string(column) +
                 ",\"HexagonStatusArrayNumber\":2}";
    }
    return "{\"ListWrapperHexagon\":[{\"NumbersOfEnemies\":2,\"typesOfHexagon\":[" + tiles + "]}]}";
}

double Megabytes(std::size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

double MillisecondsSince(std::chrono::steady_clock::time_point began) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
}

void PlayLevel(HeadlessGame& game, const char* what) {
    const CharacterController& crowd = *game.scene().characterController;
    const std::int64_t firstFrame = game.engine().frame();
    const auto began = std::chrono::steady_clock::now();
    for (std::vector<int> tiles = game.NextDecision(); !tiles.empty(); tiles = game.NextDecision())
        game.Tap(tiles.front());
    const GameOutcome outcome = game.Finish({});
    const double ms = MillisecondsSince(began);
    const auto frames = static_cast<double>(game.engine().frame() - firstFrame);
    std::printf("%-26s %-5s made %6zu released %6zu pooled %6zu  %7.3f ms/frame  %6.1f MB resident  %6.1f MB heap\n",
                what, outcome.result.c_str(), crowd.MadeCharacters(), crowd.ReleasedCharacters(),
                crowd.Pool().size(), ms / frames, Megabytes(ResidentBytes()), Megabytes(mallinfo2().uordblks));
}

// The next level's creation and its first frame, where a swollen pool is cut back.
void StartNextLevel(HeadlessGame& game) {
    const auto began = std::chrono::steady_clock::now();
    game.PlayOn();
    game.StepFrame();
    std::printf("%-26s %.1f ms\n", "  next level's first frame", MillisecondsSince(began));
}

}  // namespace
}  // namespace hexfront

int main() {
    using namespace hexfront;
    GameSetup setup;
    setup.level = 1;
    HeadlessGame game(setup);
    std::string problem;
    const std::string small =
        FolderTextResources(DefaultAssetsFolder()).Load(LevelResourceName(0), problem).value_or("");
    game.engine().services().SetResources(std::make_unique<ReplacedTexts>(std::map<std::string, std::string>{
        {LevelResourceName(1), AllTriplingLevel()}, {LevelResourceName(2), small}}));

    PlayLevel(game, "level 1 (small)");
    StartNextLevel(game);
    PlayLevel(game, "level 2 (every tile x3)");
    StartNextLevel(game);
    PlayLevel(game, "level 3 (level 1's text)");
    return 0;
}
