// GameView: one running game as a front end sees it: the engine with its scene, the renderer and
// the real-time clock that feeds the engine its fixed frames.
//
// The desktop window and the web page differ only in how they get a window, pointer events and
// time; everything between the window and the engine is here, so both builds behave alike. The
// window is described in logical pixels (CSS pixels in the browser); the framebuffer may be larger
// by the device pixel ratio.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/FrameClock.h"
#include "platform/Vec3.h"
#include "render/FontAtlas.h"
#include "render/Renderer.h"
#include "render/ViewFit.h"

namespace hexfront {

class Camera;
class GameObject;

// What the view needs of a built scene: the camera it draws through, the interface root, and what
// watches the game after every frame (the game's trace and replay), if anything does.
struct SceneRoots {
    Camera* camera = nullptr;
    GameObject* canvas = nullptr;
    std::function<void()> afterFrame;
};

struct FrameTiming {
    double lastMs = 0.0;      // real time of the last Tick (simulation and drawing)
    double lastDrawMs = 0.0;  // the drawing's part of it
    int lastFrames = 0;       // engine frames the last Tick stepped (more when the display is slow)
    double averageMs = 0.0;   // over the last kWindow ticks
    double worstMs = 0.0;     // over the same window
    // The drawing alone (the renderer's own work and its GL calls, not the GPU's) over the same
    // window: its mean, and its median, which a busy machine's stalls do not move.
    double drawAverageMs = 0.0;
    double drawMedianMs = 0.0;
    std::int64_t ticks = 0;
    static constexpr int kWindow = 120;
};

class GameView {
public:
    explicit GameView(std::int64_t seed = 0);

    // Services (store, sound, haptics) must be set on the engine before Start.
    Engine& engine() { return *engine_; }

    // The game font; the front end loads it (from the font file or a saved atlas) before Start.
    FontAtlas& font() { return font_; }

    // Builds the scene and prepares drawing; needs a current GL context. False with problem().
    bool Start(const std::function<SceneRoots(Engine&)>& buildScene);
    const std::string& problem() const { return problem_; }

    // Start in two halves, for a page that spreads its start over frames: the scene (needs no
    // GL), and drawing, one short step a call, until Ready (needs the context). Tick waits for both.
    bool BuildScene(const std::function<SceneRoots(Engine&)>& buildScene);
    Renderer::Preparing PrepareDrawing();
    Renderer& renderer() { return renderer_; }
    // Runs the game's first frame ahead of the first picture, which then shows the level started
    // (a page does it while its shaders compile); the clock goes on from there. Once only.
    void StepFirstFrame();

    // The window's logical size or its safe insets changed (or were set for the first time).
    void Resize(float logicalWidth, float logicalHeight, SafeInsets insets = {});

    // Pointer presses and releases in logical window pixels, at a real time on Tick's clock; each
    // reaches the frame that time falls in (see FrameClock).
    void PointerDown(Vec2 logical, double realSeconds);
    void PointerUp(Vec2 logical, double realSeconds);

    // While paused, real time does not advance the game (hidden page, minimised window).
    void SetPaused(bool paused) { clock_.SetPaused(paused); }
    bool paused() const { return clock_.paused(); }

    // Advances the game by real time (the frames due, see FrameClock) and draws one picture into
    // the framebuffer.
    void Tick(double realSeconds, int framebufferWidth, int framebufferHeight);

    const FrameTiming& timing() const { return timing_; }
    const RenderStats& renderStats() const { return renderer_.stats(); }
    const ViewFit& fit() const { return fit_; }
    const SceneRoots& roots() const { return roots_; }

    // A world point in logical window pixels (x, y) with its depth, as the camera sees it.
    Vec3 WorldToLogical(const Vec3& world) const;

    // How long the eye takes to draw in (or back) when a shown screen's board margins change.
    static constexpr double kReframeSeconds = 0.45;

private:
    // Fits the view to the window and the shown screens; the eye eases there when only the
    // screens changed, and jumps there when the window did.
    void Refit(bool ease);
    void FollowShownScreens();
    void EaseEye();
    void StepEngineFrame();

    std::unique_ptr<Engine> engine_;  // owned; the scene lives in it
    FontAtlas font_;
    Renderer renderer_;
    SceneRoots roots_;                // not owned; objects of the engine
    ViewFit fit_;
    Vec2 logicalSize_{1080.0f, 1920.0f};
    SafeInsets insets_;
    ViewDesign design_;               // read from the scene's canvas and camera at Start
    UIBoardMargins margins_;          // of the shown screens, as last fitted
    Vec3 eyeFrom_{};                  // where the eye eases from, and since when
    double easeStart_ = -1.0;
    FrameClock clock_;                // steps the engine; its time is the animations' clock
    bool started_ = false;
    FrameTiming timing_;
    std::array<double, FrameTiming::kWindow> recentMs_{};      // ring of the last ticks' times
    std::array<double, FrameTiming::kWindow> recentDrawMs_{};  // and of their drawing
    std::array<double, FrameTiming::kWindow> sortedDrawMs_{};  // scratch for the median
    std::string problem_;
};

}  // namespace hexfront
