#include "app/view/GameView.h"

#include <algorithm>
#include <chrono>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/ui/UICanvas.h"

namespace hexfront {

GameView::GameView(std::int64_t seed)
    : engine_(std::make_unique<Engine>(seed)), clock_(*engine_, [this] { StepEngineFrame(); }) {}

bool GameView::Start(const std::function<SceneRoots(Engine&)>& buildScene) {
    Renderer::Preparing p = Renderer::Preparing::Working;
    while (p == Renderer::Preparing::Working) p = PrepareDrawing();
    return p == Renderer::Preparing::Ready && BuildScene(buildScene);
}

Renderer::Preparing GameView::PrepareDrawing() {
    if (!font_.loaded()) {
        problem_ = "the game font is not loaded";
        return Renderer::Preparing::Failed;
    }
    Renderer::Preparing p = renderer_.Prepare(font_);
    if (p == Renderer::Preparing::Failed) problem_ = renderer_.problem();
    return p;
}

bool GameView::BuildScene(const std::function<SceneRoots(Engine&)>& buildScene) {
    roots_ = buildScene(*engine_);
    if (!roots_.camera) {
        problem_ = "the scene has no camera";
        return false;
    }
    const float fov = roots_.camera->verticalFovDegrees;
    const UICanvas* canvas = roots_.canvas ? roots_.canvas->GetComponent<UICanvas>() : nullptr;
    if (canvas) {
        design_ = DesignOf(*canvas, *roots_.camera);
    } else {
        // No interface: the camera's own screen is the design, shown whole on any window.
        design_.portrait = {roots_.camera->screenWidth, roots_.camera->screenHeight};
        design_.landscape = design_.portrait;
        design_.fovDegrees = fov;
    }
    Input& input = engine_->System<Input>();
    if (!input.MainCamera()) input.SetMainCamera(roots_.camera);
    started_ = true;
    Resize(logicalSize_.x, logicalSize_.y, insets_);
    return true;
}

void GameView::StepFirstFrame() {
    if (started_ && engine_->frame() == 0) StepEngineFrame();
}

void GameView::StepEngineFrame() {
    engine_->StepFrame();
    if (roots_.afterFrame) roots_.afterFrame();
}

void GameView::Resize(float logicalWidth, float logicalHeight, SafeInsets insets) {
    logicalSize_ = {std::max(logicalWidth, 1.0f), std::max(logicalHeight, 1.0f)};
    insets_ = insets;
    if (!started_) return;
    Refit(false);
}

void GameView::Refit(bool ease) {
    const Vec3 eyeWas = roots_.camera->eyeOffset;
    const bool wasFramed = roots_.camera->framed;
    const Quat turnWas = roots_.camera->eyeRotation;
    fit_ = FitView(logicalSize_.x, logicalSize_.y, design_, insets_);
    if (roots_.canvas) {
        margins_ = ShownBoardMargins(*roots_.canvas, fit_.arrangement);
        fit_ = FitView(logicalSize_.x, logicalSize_.y, design_, insets_, margins_);
    }
    ApplyViewFit(fit_, *roots_.camera, roots_.canvas);
    // Looking the same way as before, the eye only moves nearer or further: it eases there.
    easeStart_ = -1.0;
    if (ease && fit_.framed && wasFramed && turnWas == fit_.eyeRotation) {
        eyeFrom_ = eyeWas;
        easeStart_ = clock_.Seconds();
        roots_.camera->eyeOffset = eyeWas;
    }
}

// A screen that keeps rows clear of the board came or went: the eye draws in or back.
void GameView::FollowShownScreens() {
    if (!roots_.canvas || !fit_.framed) return;
    if (ShownBoardMargins(*roots_.canvas, fit_.arrangement) != margins_) Refit(true);
}

void GameView::EaseEye() {
    if (easeStart_ < 0.0) return;
    const double t = std::min((clock_.Seconds() - easeStart_) / kReframeSeconds, 1.0);
    const float eased = static_cast<float>(1.0 - (1.0 - t) * (1.0 - t));
    roots_.camera->eyeOffset = Lerp(eyeFrom_, fit_.eyeOffset, eased);
    if (t >= 1.0) easeStart_ = -1.0;
}

void GameView::PointerDown(Vec2 logical, double realSeconds) {
    if (started_) clock_.PointerDown(fit_.ToScreen(logical), realSeconds);
}

void GameView::PointerUp(Vec2 logical, double realSeconds) {
    if (started_) clock_.PointerUp(fit_.ToScreen(logical), realSeconds);
}

void GameView::Tick(double realSeconds, int framebufferWidth, int framebufferHeight) {
    if (!started_ || !renderer_.ready()) return;
    using Clock = std::chrono::steady_clock;
    auto msSince = [](Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); };
    auto began = Clock::now();
    // The eye is placed before the frames run, so this tick's taps and picture see the same view.
    FollowShownScreens();
    EaseEye();
    const int frames = clock_.Advance(realSeconds);
    auto drawing = Clock::now();
    renderer_.Draw(*engine_, *roots_.camera, framebufferWidth, framebufferHeight, fit_, clock_.Seconds());
    double drawMs = msSince(drawing);
    double ms = msSince(began);

    // Timing of the last ticks, for the benchmarks and the test page.
    const auto slot = static_cast<std::size_t>(timing_.ticks % FrameTiming::kWindow);
    recentMs_[slot] = ms;
    recentDrawMs_[slot] = drawMs;
    ++timing_.ticks;
    timing_.lastMs = ms;
    timing_.lastDrawMs = drawMs;
    timing_.lastFrames = frames;
    auto n = static_cast<std::size_t>(std::min<std::int64_t>(timing_.ticks, FrameTiming::kWindow));
    double sum = 0.0, drawSum = 0.0, worst = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        sum += recentMs_[i];
        drawSum += recentDrawMs_[i];
        worst = std::max(worst, recentMs_[i]);
    }
    timing_.averageMs = sum / static_cast<double>(n);
    timing_.drawAverageMs = drawSum / static_cast<double>(n);
    std::copy_n(recentDrawMs_.begin(), n, sortedDrawMs_.begin());
    std::nth_element(sortedDrawMs_.begin(), sortedDrawMs_.begin() + static_cast<std::ptrdiff_t>(n / 2),
                     sortedDrawMs_.begin() + static_cast<std::ptrdiff_t>(n));
    timing_.drawMedianMs = sortedDrawMs_[n / 2];
    timing_.worstMs = worst;
}

Vec3 GameView::WorldToLogical(const Vec3& world) const {
    Vec3 s = roots_.camera->WorldToScreenPoint(world);
    return {s.x * fit_.scale, s.y * fit_.scale, s.z};
}

}  // namespace hexfront
