// hexfront-desktop: the game in a window, with its feedback effects; the mouse is the finger. It keeps the replay of the
// run: the settings screen's "Copy replay" puts it on the clipboard, and when the window closes
// it goes to replay.json in the data folder (and to --replay-out FILE), for `hexfront sim --replay`.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/desktop/DesktopMain.h"
#include "app/player/GameRecorder.h"
#include "feedback/Feedback.h"
#include "platform/Engine.h"
#include "scene/GameScene.h"
#include "ui/UIManager.h"

namespace {

// A new file, then renamed over the old one, so a crash never leaves half a replay.
std::string WriteWhole(const std::filesystem::path& path, const std::string& text) {
    const std::filesystem::path temporary = path.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!(out << text << '\n') || !out.flush()) return "cannot write the replay to " + path.string();
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    return error ? "cannot write the replay to " + path.string() + ": " + error.message() : "";
}

}  // namespace

int main(int argc, char** argv) {
    std::unique_ptr<hexfront::GameRecorder> recorder;
    bool copyAsked = false;  // copied after the frame the button fired in, so the replay ends there
    auto build = [&](hexfront::Engine& engine) {
        recorder = std::make_unique<hexfront::GameRecorder>(engine);
        hexfront::GameScene scene =
            hexfront::BuildGameScene(engine, [&](hexfront::GameScene& s) { recorder->Attach(s); });
        hexfront::AttachFeedback(engine, scene);
        scene.uiManager->CopyReplayButtonClickedAction.Add(&copyAsked, "copy replay", [&] { copyAsked = true; });
        return hexfront::SceneRoots{scene.camera, scene.uiRoot, [&] {
                                        recorder->AfterFrame();
                                        if (!copyAsked) return;
                                        copyAsked = false;
                                        engine.services().clipboard().Copy(recorder->ReplayText());
                                    }};
    };
    auto closing = [&](const std::filesystem::path& data, const hexfront::DesktopOptions& options) {
        if (!recorder) return std::string();
        const std::string text = recorder->ReplayText();
        std::string problem = WriteWhole(data / "replay.json", text);
        if (problem.empty() && options.replayOut) problem = WriteWhole(*options.replayOut, text);
        return problem;
    };
    return hexfront::RunDesktop(argc, argv, "hexfront", build, closing);
}
