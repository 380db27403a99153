#include "app/web/WebApp.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/web/WebClipboard.h"
#include "app/web/WebHaptics.h"
#include "app/web/WebStore.h"
#include "audio/OpenAlAudio.h"
#include "audio/SoundSynth.h"
#include "platform/GameObject.h"
#include "platform/TextResources.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRect.h"
#include "render/GlHeaders.h"

namespace hexfront {

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr const char* kFontAtlas = "/fonts/game-font.atlas";  // made from the font at build time
constexpr const char* kAssets = "/assets";
// Sound samples made a frame once the game shows: a few milliseconds on a slow phone.
constexpr std::size_t kSoundSamplesPerFrame = 4096;
// Start-up steps go on within a frame until this much of it is used.
constexpr double kStartStepMs = 4.0;

EM_JS(void, hexfront_first_frame, (), {
    if (Module.onFirstFrame) Module.onFirstFrame();
});

EM_JS(void, hexfront_fatal, (const char* text), {
    if (Module.onFatal) Module.onFatal(UTF8ToString(text));
});

EM_JS(void, hexfront_console_event, (const char* line), {
    console.log('hexfront event ' + UTF8ToString(line));
});

// The page warms the GPU up in a worker while the game downloads (the first WebGL context of a
// page can take a second); making ours before that is done would hold the page that long.
EM_JS(int, hexfront_gpu_warm, (), {
    return Module.gpuWarm === false ? 0 : 1;
});

// Whether the player's device asks for less motion (prefers-reduced-motion), kept up to date by a
// listener so a frame's question is cheap.
EM_JS(int, hexfront_reduced_motion, (), {
    if (Module.hexfrontReducedMotion === undefined) {
        Module.hexfrontReducedMotion = false;
        if (window.matchMedia) {
            var query = window.matchMedia('(prefers-reduced-motion: reduce)');
            Module.hexfrontReducedMotion = query.matches;
            var follow = function (e) { Module.hexfrontReducedMotion = e.matches; };
            if (query.addEventListener) query.addEventListener('change', follow);
            else if (query.addListener) query.addListener(follow);
        }
    }
    return Module.hexfrontReducedMotion ? 1 : 0;
});

// The loading bar's last stretch: how far the start has come, 0 to 1.
EM_JS(void, hexfront_starting, (double done), {
    if (Module.onStarting) Module.onStarting(done);
});

// How the page starts, one stage after another, a short step each display frame, so the page
// never stops answering for long.
enum class Starting { Scene, WaitForGpu, Context, Size, Shaders, FirstFrame, Drawing, Running };

// The page's safe-area insets in CSS pixels (left, top, right, bottom): the notch and the rounded
// corners of a phone, read from a hidden element padded by the browser's env() values.
EM_JS(void, hexfront_safe_insets, (float* out), {
    var probe = Module.hexfrontSafeProbe;
    if (!probe) {
        probe = document.createElement('div');
        probe.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;' +
            'padding:env(safe-area-inset-top,0px) env(safe-area-inset-right,0px) env(safe-area-inset-bottom,0px) ' +
            'env(safe-area-inset-left,0px)';
        document.body.appendChild(probe);
        Module.hexfrontSafeProbe = probe;
    }
    var style = getComputedStyle(probe);
    var edges = [style.paddingLeft, style.paddingTop, style.paddingRight, style.paddingBottom];
    for (var i = 0; i < 4; i++) HEAPF32[(out >> 2) + i] = parseFloat(edges[i]) || 0;
});

// Browsers start sound only inside a player's gesture: the device is made before the first touch
// and waits suspended, and a touch only wakes it (emscripten's OpenAL keeps its Web Audio context
// in AL.currentCtx).
EM_JS(void, hexfront_resume_sound, (), {
    if (typeof AL === 'undefined' || !AL.currentCtx || !AL.currentCtx.audioCtx) return;
    var audio = AL.currentCtx.audioCtx;
    if (audio.state === 'suspended') audio.resume();
});

EM_JS(int, hexfront_sound_running, (), {
    if (typeof AL === 'undefined' || !AL.currentCtx || !AL.currentCtx.audioCtx) return 0;
    return AL.currentCtx.audioCtx.state === 'running' ? 1 : 0;
});

// The running page: one per document.
struct WebApp {
    GameView view;
    OpenAlAudio* audio = nullptr;  // owned by the engine's services
    StateDescriber describe;
    std::function<SceneRoots(Engine&)> buildScene;
    Starting starting = Starting::Scene;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    bool firstFrameShown = false;
    bool soundsLeft = true;         // sounds are made a slice a frame once the game shows
    bool soundDeviceMade = false;   // the frame after the first picture makes it
    int touchId = -1;               // the touch that is the finger, -1 when none is down
    double cssWidth = 0, cssHeight = 0, ratio = 0;
    float resolution = 1.0f;        // the share of the pixel ratio the canvas has (see below)
    std::string state;              // the last hook answer, kept for the caller to read
};

WebApp* theApp = nullptr;  // for the exported hook only; the callbacks get it as user data

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto& app = *static_cast<WebApp*>(user);
    hexfront_resume_sound();  // all a touch does for sound: the rest came in earlier frames
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        Vec2 p{static_cast<float>(t.clientX), static_cast<float>(t.clientY)};
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART && app.touchId < 0) {
            app.touchId = t.identifier;
            app.view.PointerDown(p, emscripten_get_now() / 1000.0);
        } else if ((type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) &&
                   t.identifier == app.touchId) {
            app.touchId = -1;
            app.view.PointerUp(p, emscripten_get_now() / 1000.0);
        }
    }
    return EM_TRUE;  // no emulated mouse events after a touch, so no doubled taps
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    auto& app = *static_cast<WebApp*>(user);
    if (e->button != 0) return EM_FALSE;
    hexfront_resume_sound();
    Vec2 p{static_cast<float>(e->clientX), static_cast<float>(e->clientY)};
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) app.view.PointerDown(p, emscripten_get_now() / 1000.0);
    if (type == EMSCRIPTEN_EVENT_MOUSEUP) app.view.PointerUp(p, emscripten_get_now() / 1000.0);
    return EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    auto& app = *static_cast<WebApp*>(user);
    app.view.SetPaused(e->hidden != 0);
    if (e->hidden) app.audio->StopAll();
    return EM_FALSE;
}

// Keeps the canvas's backing store at the device's pixels of its CSS size, or at the share of
// them the renderer asks for while a big crowd is on screen (the browser stretches the canvas
// onto the screen at no cost of ours, so fewer pixels make a cheaper frame).
void FitCanvas(WebApp& app) {
    double w = 0, h = 0;
    emscripten_get_element_css_size(kCanvas, &w, &h);
    double ratio = emscripten_get_device_pixel_ratio();
    if (ratio <= 0) ratio = 1;
    const float resolution = app.view.renderStats().resolution;
    if (w == app.cssWidth && h == app.cssHeight && ratio == app.ratio && resolution == app.resolution) return;
    app.cssWidth = w;
    app.cssHeight = h;
    app.ratio = ratio;
    app.resolution = resolution;
    const double pixels = ratio * resolution;
    emscripten_set_canvas_element_size(kCanvas, std::max(1, static_cast<int>(std::lround(w * pixels))),
                                       std::max(1, static_cast<int>(std::lround(h * pixels))));
    // The insets change with the window's shape (a phone turned sideways), so they are read here.
    float edges[4] = {0, 0, 0, 0};
    hexfront_safe_insets(edges);
    app.view.Resize(static_cast<float>(w), static_cast<float>(h), {edges[0], edges[1], edges[2], edges[3]});
}

void Fail(const std::string& why) {
    hexfront_fatal(why.c_str());
    emscripten_cancel_main_loop();
}

// The context is made on a canvas of one pixel and the canvas sized in the next step: a context
// made at a phone's full size takes as long again as one made small, and two short tasks keep
// the page answering where one long one would not.
bool MakeContext(WebApp& app) {
    emscripten_set_canvas_element_size(kCanvas, 1, 1);
    EmscriptenWebGLContextAttributes a;
    emscripten_webgl_init_context_attributes(&a);
    a.alpha = EM_FALSE;
    a.depth = EM_TRUE;
    a.stencil = EM_FALSE;
    a.antialias = EM_FALSE;
    a.majorVersion = 2;
    a.minorVersion = 0;
    // WebGL 2 itself has all the game draws with; turning every extension on costs tens of ms.
    a.enableExtensionsByDefault = EM_FALSE;
    app.context = emscripten_webgl_create_context(kCanvas, &a);
    if (app.context <= 0 || emscripten_webgl_make_context_current(app.context) != EMSCRIPTEN_RESULT_SUCCESS)
        return false;
    // Lets shaders compile while the page goes on (the renderer asks whether they are done).
    app.view.renderer().SetParallelCompile(
        emscripten_webgl_enable_extension(app.context, "KHR_parallel_shader_compile") == EM_TRUE);
    return true;
}

void ListenToInput(WebApp& app) {
    emscripten_set_touchstart_callback(kCanvas, &app, EM_FALSE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, &app, EM_FALSE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, &app, EM_FALSE, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, &app, EM_FALSE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, &app, EM_FALSE, OnMouse);
    emscripten_set_visibilitychange_callback(&app, EM_FALSE, OnVisibility);
}

// One step of the start; each is short, and the frame loop calls the next one a frame later.
void StartStep(WebApp& app) {
    hexfront_starting(static_cast<double>(app.starting) / static_cast<double>(Starting::Running));
    switch (app.starting) {
        case Starting::Scene:
            if (!app.view.BuildScene(app.buildScene)) return Fail(app.view.problem());
            app.buildScene = nullptr;
            app.starting = Starting::WaitForGpu;
            break;
        case Starting::WaitForGpu:
            if (hexfront_gpu_warm()) app.starting = Starting::Context;
            break;
        case Starting::Context:
            if (!MakeContext(app)) return Fail("this browser has no WebGL 2");
            app.view.renderer().KeepStillPictures(true);
            app.starting = Starting::Size;
            break;
        case Starting::Size:
            // Cleared at once, so the browser makes the full-size buffers here, not in a frame.
            FitCanvas(app);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            app.starting = Starting::Shaders;
            break;
        case Starting::Shaders:
            // The shaders start compiling first, so the GPU works on them while the game's first
            // frame (the level being laid out) runs in the next step.
            if (app.view.PrepareDrawing() == Renderer::Preparing::Failed) return Fail(app.view.problem());
            app.starting = Starting::FirstFrame;
            break;
        case Starting::FirstFrame:
            app.view.StepFirstFrame();
            app.starting = Starting::Drawing;
            break;
        case Starting::Drawing:
            switch (app.view.PrepareDrawing()) {
                case Renderer::Preparing::Working:
                    break;
                case Renderer::Preparing::Failed:
                    return Fail(app.view.problem());
                case Renderer::Preparing::Ready:
                    ListenToInput(app);
                    app.starting = Starting::Running;
                    break;
            }
            break;
        case Starting::Running:
            break;
    }
}

// After the first picture, a little of the sound's start a frame: a slice of the sounds is made,
// the device is opened once, and each finished sound is handed to it in a frame of its own.
void PrepareSound(WebApp& app) {
    if (app.soundsLeft) app.soundsLeft = app.audio->SynthesizeSome(kSoundSamplesPerFrame);
    if (!app.soundDeviceMade) {
        app.soundDeviceMade = true;
        app.audio->OpenDevice();
        return;
    }
    app.audio->UploadSome();
}

void Frame(void* user) {
    auto& app = *static_cast<WebApp*>(user);
    if (app.starting != Starting::Running) {
        // Quick steps share a frame; a long one (the scene, the context) ends it. The renderer's
        // last step asks whether the shaders are done, which is worth asking once a frame only.
        const double began = emscripten_get_now();
        for (int drawingSteps = 0; app.starting != Starting::Running && drawingSteps < 3;) {
            const Starting before = app.starting;
            StartStep(app);
            if (app.starting == Starting::Drawing && before == Starting::Drawing) ++drawingSteps;
            if (emscripten_get_now() - began > kStartStepMs) break;
            if (before == Starting::Shaders) break;  // the GPU compiles between the two tasks
            if (app.starting == before && before != Starting::Drawing) break;  // waiting for the GPU
        }
        return;
    }
    FitCanvas(app);
    app.view.engine().services().SetReducedMotion(hexfront_reduced_motion() != 0);
    int fw = 0, fh = 0;
    emscripten_get_canvas_element_size(kCanvas, &fw, &fh);
    app.view.Tick(emscripten_get_now() / 1000.0, fw, fh);
    if (!app.firstFrameShown) {
        app.firstFrameShown = true;
        hexfront_first_frame();
    } else {
        PrepareSound(app);
    }
}

// In one read: the font's atlas is a quarter of a megabyte, read while the page waits.
std::vector<unsigned char> ReadFile(const char* path) {
    std::vector<unsigned char> bytes;
    FILE* f = std::fopen(path, "rb");
    if (!f) return bytes;
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long size = std::ftell(f);
        if (size > 0 && std::fseek(f, 0, SEEK_SET) == 0) {
            bytes.resize(static_cast<std::size_t>(size));
            bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
        }
    }
    std::fclose(f);
    return bytes;
}

}  // namespace

void RunWeb(const std::function<SceneRoots(Engine&)>& buildScene, StateDescriber describe) {
    auto* app = new WebApp();  // lives as long as the page
    theApp = app;
    app->describe = std::move(describe);
    app->buildScene = buildScene;

    Engine& engine = app->view.engine();
    engine.services().SetStore(std::make_unique<WebStore>());
    engine.services().SetResources(std::make_unique<FolderTextResources>(kAssets));
    auto audio = std::make_unique<OpenAlAudio>();
    app->audio = audio.get();
    engine.services().SetAudio(std::move(audio));
    engine.services().SetHaptics(std::make_unique<WebHaptics>());
    engine.services().SetClipboard(std::make_unique<WebClipboard>());
    engine.services().eventLog().listeners.push_back(
        [](const nlohmann::json& line) {
            // With exceptions off a throwing dump would end the page: bytes that are not UTF-8
            // are replaced instead.
            hexfront_console_event(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
        });

    std::vector<unsigned char> atlas = ReadFile(kFontAtlas);
    if (!app->view.font().LoadSaved(atlas)) {
        hexfront_fatal(("the game font cannot be read: " + app->view.font().problem()).c_str());
        return;
    }
    // The scene, the context and the renderer come in the next frames (see StartStep).
    emscripten_set_main_loop_arg(Frame, app, 0, EM_TRUE);
}

}  // namespace hexfront

// The page's read-only test hook (see WebApp.h).
extern "C" EMSCRIPTEN_KEEPALIVE const char* hexfront_state() {
    using hexfront::theApp;
    if (!theApp) return "{}";
    hexfront::GameView& view = theApp->view;
    nlohmann::json s;
    s["frame"] = view.engine().frame();
    s["paused"] = view.paused();
    nlohmann::json screens = nlohmann::json::array();
    for (const auto& o : view.engine().objects())
        if (o->GetComponent<hexfront::UIPanel>() && o->ActiveInHierarchy()) screens.push_back(o->name());
    s["screens"] = screens;
    // Shown buttons with their centres in CSS pixels, so a test can press them as a finger would.
    nlohmann::json buttons = nlohmann::json::array();
    const float scale = view.fit().scale;
    for (const auto& o : view.engine().objects()) {
        auto* button = o->GetComponent<hexfront::UIButton>();
        auto* rect = o->GetComponent<hexfront::UIRect>();
        if (!button || !rect || !button->IsActiveAndEnabled() || !button->interactable) continue;
        hexfront::Vec2 c = rect->Center();
        hexfront::Vec2 size = rect->ScaledSize();
        buttons.push_back({{"name", o->name()}, {"x", c.x * scale}, {"y", c.y * scale},
                           {"width", size.x * scale}, {"height", size.y * scale}});
    }
    s["buttons"] = buttons;
    s["layout"] = view.fit().arrangement == hexfront::UIArrangement::Landscape ? "landscape" : "portrait";
    const hexfront::ViewFit& fit = view.fit();
    s["safeArea"] = {{"left", fit.safeOrigin.x * scale},
                     {"top", fit.safeOrigin.y * scale},
                     {"right", (fit.safeOrigin.x + fit.safeSize.x) * scale},
                     {"bottom", (fit.safeOrigin.y + fit.safeSize.y) * scale}};
    nlohmann::json store = nlohmann::json::object();
    for (const char* key :
         {"levelTextOfNumber", "LevelDataCount", "CoinCount", "IsSoundEnabled", "IsHapticEnabled", "HintShown"})
        if (view.engine().services().store().HasKey(key)) store[key] = view.engine().services().store().GetInt(key);
    s["store"] = store;
    const hexfront::FrameTiming& t = view.timing();
    s["timing"] = {{"ticks", t.ticks},         {"lastMs", t.lastMs},
                   {"lastDrawMs", t.lastDrawMs}, {"lastFrames", t.lastFrames},
                   {"averageMs", t.averageMs}, {"worstMs", t.worstMs},
                   {"drawAverageMs", t.drawAverageMs}, {"drawMedianMs", t.drawMedianMs}};
    const hexfront::RenderStats& r = view.renderStats();
    s["render"] = {{"drawCalls", r.drawCalls},         {"worldInstances", r.worldInstances},
                   {"overlayQuads", r.overlayQuads},   {"simpleFigures", r.simpleFigures},
                   {"spriteFigures", r.spriteFigures}, {"resolution", r.resolution},
                   {"framesDrawn", r.framesDrawn},     {"framesKept", r.framesKept}};
    s["soundOpen"] = theApp->audio && theApp->audio->IsOpen();
    s["soundRunning"] = hexfront::hexfront_sound_running() != 0;
    s["soundsOnDevice"] = theApp->audio ? theApp->audio->Uploaded() : 0;
    s["soundCount"] = hexfront::GameSoundNames().size();
    if (theApp->describe) theApp->describe(view, s);
    theApp->state = s.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return theApp->state.c_str();
}
