/*
 * Runs a scene in a GLFW window: it reads the options, opens the window, hands the engine its
 * store, sound, haptics and clipboard, then loops over polling, scripted taps, ticking and
 * swapping until the window closes or the screenshot is taken. GLFW callbacks find the GameView
 * through a WindowState kept as the window's user pointer, so that pointer is set before they are
 * installed. The GL context is made current before the view is built, and the view is destroyed
 * before the window. Pointer events and pictures share one clock, either GLFW's or a simulated
 * one.
 */
#include "app/desktop/DesktopMain.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/desktop/DesktopOptions.h"
#include "audio/OpenAlAudio.h"
#include "platform/DataFolder.h"
#include "platform/IntStore.h"
#include "platform/TextResources.h"
#include "render/GlHeaders.h"
#include "render/PngWriter.h"

namespace hexfront {

namespace {

// The desktop has no vibration motor.
class NoHaptics : public HapticOutput {
public:
    void Play(HapticKind) override {}
};

class GlfwClipboard : public Clipboard {
public:
    explicit GlfwClipboard(GLFWwindow* window) : window_(window) {}
    void Copy(const std::string& text) override {
        Clipboard::Copy(text);
        // GLFW takes a C string, so the text reaches the system clipboard up to its first zero
        // byte.
        glfwSetClipboardString(window_, text.c_str());
    }

private:
    GLFWwindow* window_;  // not owned; outlives the game
};

// A set but empty HEXFRONT_FONT counts as unset, and then the path fixed at build time is used.
const char* FontPath() {
    if (const char* env = std::getenv("HEXFRONT_FONT"); env && *env) return env;
    return HEXFRONT_FONT_FILE;
}

// What the GLFW callbacks need, since they are plain functions and get nothing but the window. It
// lives on RunDesktop's stack for the length of the loop.
struct WindowState {
    GameView* view = nullptr;
    float contentScale = 1.0f;  // framebuffer pixels per window coordinate
    bool scripted = false;      // the clock is one frame per picture, not the wall clock
    double scriptedNow = 0.0;   // that clock's time at the last picture
};


WindowState* StateOf(GLFWwindow* w) { return static_cast<WindowState*>(glfwGetWindowUserPointer(w)); }

// The time of a pointer event, on the clock the pictures are ticked by.
double EventTime(GLFWwindow* w) {
    // In a scripted run a real mouse event gets the time of the last picture ticked, because
    // events are polled before the clock moves on. Mixing in the wall clock here would give the
    // view times that do not fit its ticks.
    const WindowState& state = *StateOf(w);
    return state.scripted ? state.scriptedNow : glfwGetTime();
}

void OnMouseButton(GLFWwindow* w, int button, int action, int) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    double x = 0, y = 0;
    // The button event carries no position, so the cursor is asked for it. The answer is in window
    // coordinates, the unit Resize is given, not in framebuffer pixels.
    glfwGetCursorPos(w, &x, &y);
    Vec2 p{static_cast<float>(x), static_cast<float>(y)};
    if (action == GLFW_PRESS) StateOf(w)->view->PointerDown(p, EventTime(w));
    if (action == GLFW_RELEASE) StateOf(w)->view->PointerUp(p, EventTime(w));
}

void OnWindowSize(GLFWwindow* w, int width, int height) {
    StateOf(w)->view->Resize(static_cast<float>(width), static_cast<float>(height));
}

void OnIconify(GLFWwindow* w, int iconified) { StateOf(w)->view->SetPaused(iconified != 0); }

bool HasDisplay() {
    // Either an X11 or a Wayland display will do; a variable that is set but empty does not count.
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wl && *wl);
}

GLFWwindow* OpenWindow(const DesktopOptions& o, const char* title) {
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_SAMPLES, 4);
    GLFWwindow* w = glfwCreateWindow(o.width, o.height, title, nullptr, nullptr);
    // The hints set above stay in force after a failed attempt, so the second try asks for the
    // same ES 3.0 context and changes just the way it is created. The result is null when both
    // tries fail.
    if (w) return w;
    // Some drivers only hand out ES contexts through EGL.
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    return glfwCreateWindow(o.width, o.height, title, nullptr, nullptr);
}

bool SaveScreenshot(const std::string& path, int width, int height) {
    // Four bytes a pixel, so 540 by 960 takes 2,073,600 bytes. The sizes are widened first so that
    // the product is not worked out in int.
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // OpenGL hands back the bottom row first, which is why the writer that flips the picture is
    // used.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return WritePngFlipped(path, width, height, rgba);
}

}  // namespace

int RunDesktop(int argc, const char* const* argv, const char* title,
               const std::function<SceneRoots(Engine&)>& buildScene, const DesktopClosing& closing) {
    std::string problem;
    std::optional<DesktopOptions> parsed = ParseDesktopOptions(argc, argv, problem);
    if (!parsed) {
        std::fprintf(stderr, "%s: %s\n%s", argv[0], problem.c_str(), DesktopUsage(argv[0]).c_str());
        return 2;
    }
    const DesktopOptions& o = *parsed;
    if (o.help) {
        std::fputs(DesktopUsage(argv[0]).c_str(), stdout);
        return 0;
    }
    // Without a display variable glfwInit is not even tried. When glfwInit itself fails it cleans
    // up after itself, so this path needs no glfwTerminate, unlike the next one.
    if (!HasDisplay() || !glfwInit()) {
        std::fprintf(stderr, "%s: no display to open a window on (DISPLAY is not set or cannot be reached)\n",
                     argv[0]);
        return 2;
    }
    GLFWwindow* window = OpenWindow(o, title);
    if (!window) {
        std::fprintf(stderr, "%s: the display gives no OpenGL ES 3.0 context\n", argv[0]);
        glfwTerminate();
        return 2;
    }
    glfwMakeContextCurrent(window);
    // A screenshot run does not wait for the screen's refresh, as its time is simulated; other
    // runs, scripted taps included, wait for one refresh a picture.
    glfwSwapInterval(o.screenshot ? 0 : 1);

    int exitCode = 0;
    {
        // The enclosing block ends the view's life while the window and its context still exist;
        // the clipboard given to the services below holds the window pointer too.
        GameView view;
        Engine& engine = view.engine();
        std::filesystem::path data = ResolveDataFolder(o.dataFolder);
        std::error_code ec;
        // The error_code form does not throw when the folder cannot be made, so the run goes on to
        // open the store.
        std::filesystem::create_directories(data, ec);
        auto store = std::make_unique<FileIntStore>(data);
        // A store that could not be loaded is reported but does not stop the game. This has to
        // come before the move below, which leaves the pointer null.
        if (!store->loadProblem().empty())
            std::fprintf(stderr, "%s: starting afresh: %s\n", argv[0], store->loadProblem().c_str());
        engine.services().SetStore(std::move(store));
        engine.services().eventLog().SetFile(data / "events.jsonl");
        auto audio = std::make_unique<OpenAlAudio>();
        audio->Open();  // makes the sounds; no device: the game is silent
        engine.services().SetAudio(std::move(audio));
        engine.services().SetHaptics(std::make_unique<NoHaptics>());
        engine.services().SetClipboard(std::make_unique<GlfwClipboard>(window));
        engine.services().SetReducedMotion(o.reducedMotion);

        // The font comes before Start, and a failure of either skips both the loop and the closing
        // call.
        if (!view.font().Load(FontPath())) {
            std::fprintf(stderr, "%s: the game font cannot be read: %s\n", argv[0], view.font().problem().c_str());
            exitCode = 1;
        } else if (!view.Start(buildScene)) {
            std::fprintf(stderr, "%s: %s\n", argv[0], view.problem().c_str());
            exitCode = 1;
        }
        if (exitCode == 0) {
            WindowState state{&view};
            glfwSetWindowUserPointer(window, &state);
            glfwSetMouseButtonCallback(window, OnMouseButton);
            glfwSetWindowSizeCallback(window, OnWindowSize);
            glfwSetWindowIconifyCallback(window, OnIconify);
            int ww = 0, wh = 0;
            glfwGetWindowSize(window, &ww, &wh);
            // The size callback reports changes, so the first size is passed on by hand.
            view.Resize(static_cast<float>(ww), static_cast<float>(wh));

            // Scripted runs use a clock of exactly one frame per picture.
            const bool scripted = o.screenshot.has_value() || !o.taps.empty();
            state.scripted = scripted;
            std::vector<ScriptedTap> taps = o.taps;
            // Taps may be given in any order, but nextTap walks forward, so they have to be sorted
            // by time.
            std::sort(taps.begin(), taps.end(), [](const auto& a, const auto& b) { return a.seconds < b.seconds; });
            std::size_t nextTap = 0;
            bool tapHeld = false;
            std::int64_t picture = 0;
            const double wallStart = glfwGetTime();
            while (!glfwWindowShouldClose(window)) {
                glfwPollEvents();
                // Multiplying the picture count, instead of adding up steps, keeps rounding errors
                // from piling up over a long run.
                double now = scripted ? static_cast<double>(picture) * Engine::kFrameSeconds : glfwGetTime();
                state.scriptedNow = now;
                // A tap is pressed in one picture and released in the next, with nextTap already
                // past it, hence the minus one. Two taps due at once therefore take turns: press
                // at picture n, release at n+1, second press at n+2.
                if (tapHeld) {
                    view.PointerUp({taps[nextTap - 1].x, taps[nextTap - 1].y}, now);
                    tapHeld = false;
                } else if (nextTap < taps.size() && taps[nextTap].seconds <= now) {
                    view.PointerDown({taps[nextTap].x, taps[nextTap].y}, now);
                    ++nextTap;
                    tapHeld = true;
                }
                int fw = 0, fh = 0;
                glfwGetFramebufferSize(window, &fw, &fh);
                view.Tick(now, fw, fh);
                ++picture;
                // The picture is read after Tick has drawn it and before the swap, since the back
                // buffer's contents are undefined afterwards. With --seconds 0 the first picture
                // is saved.
                if (o.screenshot && now >= o.seconds) {
                    if (!SaveScreenshot(*o.screenshot, fw, fh)) {
                        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], o.screenshot->c_str());
                        exitCode = 1;
                    }
                    break;
                }
                glfwSwapBuffers(window);
            }
            // The count is raised to at least 1 in the division below, for a window closed before
            // its first picture.
            if (o.timing) {
                const FrameTiming& t = view.timing();
                const RenderStats& r = view.renderStats();
                // Wall time per picture includes the driver's work up to the buffer swap.
                double wallMs = (glfwGetTime() - wallStart) * 1000.0 / static_cast<double>(std::max<std::int64_t>(picture, 1));
                std::printf("%lld pictures, %.2f ms each on the wall clock; game and draw calls %.2f ms on average, "
                            "%.2f ms at worst over the last %d; "
                            "%d draw calls, %d world instances, %d overlay quads\n",
                            static_cast<long long>(t.ticks), wallMs, t.averageMs, t.worstMs, FrameTiming::kWindow,
                            r.drawCalls, r.worldInstances, r.overlayQuads);
            }
            // An empty function tests false, so a caller without closing work passes nothing. It
            // also runs after a failed screenshot, whose exit code 1 then stands.
            if (closing) {
                const std::string problem = closing(data, o);
                if (!problem.empty()) {
                    std::fprintf(stderr, "%s: %s\n", argv[0], problem.c_str());
                    exitCode = 1;
                }
            }
        }
    }
    glfwDestroyWindow(window);
    glfwTerminate();
    return exitCode;
}

}  // namespace hexfront
