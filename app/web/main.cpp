// hexfront in the browser: the game scene with its feedback effects on the web front end, with its
// tiles described for the page's test hook (screen position in CSS pixels, height, owner and
// kind), the player's move (the tiles a tap would claim now and which of them the player can see
// marked), the level being played, whether the first-time hint shows and how many effects are
// playing, and the replay of the run kept for window.hexfront.replay() and the settings screen's
// "Copy replay" button; and the line that says whether progress is being kept.
#include <emscripten.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/player/GameRecorder.h"
#include "app/web/WebApp.h"
#include "board/Hexagon.h"
#include "board/HexagonController.h"
#include "feedback/Feedback.h"
#include "game/GameManager.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIText.h"
#include "scene/GameScene.h"
#include "scene/RedBaseMarker.h"
#include "ui/UIManager.h"
#include "ui/SaveNotice.h"

namespace {

using hexfront::Hexagon;
using hexfront::HexagonController;

// Marked as the player sees it: a tile risen in the player's blue, the red base under its marker.
bool VisiblyMarked(const Hexagon& tile, const HexagonController& board,
                   const hexfront::RedBaseMarker* marker) {
    if (&tile == board.BaseRedHexagon()) return marker && marker->Shown();
    const hexfront::MeshRenderer* look = tile.meshRenderer;
    return look && look->visible && look->material() == board.HexagonBlueMat &&
           tile.gameObject().localScale().y >= Hexagon::kRaisedScale - 0.01f;
}

// A tap on it now would claim it.
bool TakesTapNow(const Hexagon& tile, const HexagonController& board) {
    if (&tile == board.BaseRedHexagon()) return board.RedBaseIsCandidate();
    return board.IsPlayersMove() && tile.HexagonStatus() == hexfront::HexagonStatusEnum::none &&
           tile.SpecialHexagonStatus() != hexfront::SpecialHexagonStatusEnum::black && tile.CanBeCooked();
}

void DescribeTiles(hexfront::GameView& view, nlohmann::json& state) {
    const HexagonController* board = nullptr;
    const hexfront::RedBaseMarker* marker = nullptr;
    const auto& objects = view.engine().objects();
    for (const auto& o : objects) {
        if (!board) board = o->GetComponent<HexagonController>();
        if (!marker) marker = o->GetComponent<hexfront::RedBaseMarker>();
    }
    const std::vector<Hexagon*>* offered = board ? &board->PlayerCandidates() : nullptr;
    nlohmann::json tiles = nlohmann::json::array();
    nlohmann::json candidates = nlohmann::json::array();
    nlohmann::json marked = nlohmann::json::array();
    for (std::size_t id = 0; id < objects.size(); ++id) {
        const auto& o = objects[id];
        auto* tile = o->GetComponent<Hexagon>();
        if (!tile || !o->ActiveInHierarchy()) continue;
        hexfront::Vec3 top = o->WorldPosition();
        if (tile->BoxColider) {
            hexfront::Vec3 lo, hi;
            tile->BoxColider->WorldBounds(lo, hi);
            top = {(lo.x + hi.x) * 0.5f, hi.y, (lo.z + hi.z) * 0.5f};
        }
        hexfront::Vec3 p = view.WorldToLogical(top);
        // Next to the blue front: a raised tile here is one the player may take.
        bool nextToBlue = false;
        for (const Hexagon* back : tile->BackNeighbors())
            if (back && (back->HexagonStatus() == hexfront::HexagonStatusEnum::blue ||
                         back->gameObject().name() == "BaseBlueHexagon"))
                nextToBlue = true;
        const bool candidate = offered &&
                               std::find(offered->begin(), offered->end(), tile) != offered->end() &&
                               TakesTapNow(*tile, *board);
        const bool seen = candidate && VisiblyMarked(*tile, *board, marker);
        if (candidate) candidates.push_back(id);
        if (seen) marked.push_back(id);
        tiles.push_back({{"id", id},
                         {"name", o->name()},
                         {"x", p.x},
                         {"y", p.y},
                         {"onScreen", p.z > 0.0f},
                         {"height", o->localScale().y},
                         {"owner", static_cast<int>(tile->HexagonStatus())},
                         {"kind", static_cast<int>(tile->SpecialHexagonStatus())},
                         {"nextToBlue", nextToBlue},
                         {"marked", seen}});
    }
    state["tiles"] = tiles;
    state["move"] = {{"player", board && board->IsPlayersMove()},
                     {"candidates", candidates},
                     {"marked", marked}};
}

// The page's one run; lives as long as the page.
struct RecordedPage {
    std::unique_ptr<hexfront::GameRecorder> recorder;
    hexfront::GameManager* gameManager = nullptr;  // objects of the engine, not owned
    const hexfront::Feedback* feedback = nullptr;
    const hexfront::SaveNotice* saveNotice = nullptr;
    hexfront::UIText* copyCaption = nullptr;
    std::string copyWord;        // the caption as the scene made it
    bool copyAsked = false;      // copied after the frame the button fired in, so it ends there
    int captionFrames = 0;       // frames left to show that the replay was copied
    std::string replay;          // the last answer of the hook, kept for the caller to read
};
RecordedPage page;

constexpr int kCopiedCaptionFrames = 150;

void AfterFrame(hexfront::Engine& engine) {
    page.recorder->AfterFrame();
    if (page.copyAsked) {
        page.copyAsked = false;
        engine.services().clipboard().Copy(page.recorder->ReplayText());
        if (page.copyCaption) page.copyCaption->text = "Replay copied";
        page.captionFrames = kCopiedCaptionFrames;
    } else if (page.captionFrames > 0 && --page.captionFrames == 0 && page.copyCaption) {
        page.copyCaption->text = page.copyWord;
    }
}

hexfront::SceneRoots BuildRecordedScene(hexfront::Engine& engine) {
    page.recorder = std::make_unique<hexfront::GameRecorder>(engine);
    hexfront::GameScene scene =
        hexfront::BuildGameScene(engine, [](hexfront::GameScene& s) { page.recorder->Attach(s); });
    page.gameManager = scene.gameManager;
    page.saveNotice = scene.saveNotice;
    page.feedback = &hexfront::AttachFeedback(engine, scene);
    if (scene.screens.copyReplayButton)
        for (hexfront::GameObject* child : scene.screens.copyReplayButton->gameObject().children())
            if (auto* caption = child->GetComponent<hexfront::UIText>()) page.copyCaption = caption;
    if (page.copyCaption) page.copyWord = page.copyCaption->text;
    scene.uiManager->CopyReplayButtonClickedAction.Add(&page, "copy replay", [] { page.copyAsked = true; });
    return hexfront::SceneRoots{scene.camera, scene.uiRoot, [&engine] { AfterFrame(engine); }};
}

void Describe(hexfront::GameView& view, nlohmann::json& state) {
    DescribeTiles(view, state);
    if (page.saveNotice && page.saveNotice->Label) state["saveNotice"] = page.saveNotice->Label->text;
    if (const hexfront::Feedback* feedback = page.feedback) {
        state["hint"] = feedback->HintShowing();
        state["effects"] = feedback->Playing();
        state["feedback"] = {{"reducedMotion", feedback->ReducedMotion()},
                             {"shaking", feedback->CameraMoves().Shaking()},
                             {"confetti", feedback->ConfettiShower().BitsShown()},
                             {"banner", std::string(feedback->StageBanner().Text())}};
    }
    if (!page.recorder || !page.gameManager) return;
    // The level being played, as a replay of it must reach it.
    const hexfront::ReplayEnd now = page.recorder->Now();
    state["game"] = {{"level", page.gameManager->LevelTextOfNumber()},
                     {"layout", page.gameManager->LevelDataCount()},
                     {"frame", now.frame},
                     {"result", now.result},
                     {"blue", now.left.blue},
                     {"red", now.left.red},
                     {"defenders", now.left.defenders},
                     {"coins", now.coins},
                     {"trace_sha256", now.traceSha256}};
}

}  // namespace

int main() {
    hexfront::RunWeb(BuildRecordedScene, Describe);
    return 0;
}

// window.hexfront.replay(): the run so far as a replay's JSON text.
extern "C" EMSCRIPTEN_KEEPALIVE const char* hexfront_replay() {
    page.replay = page.recorder ? page.recorder->ReplayText() : std::string("{}");
    return page.replay.c_str();
}
