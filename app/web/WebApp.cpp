#include "app/web/WebApp.h"

#include <GLFW/glfw3.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/web/WebHaptics.h"
#include "app/web/WebStore.h"
#include "platform/GameObject.h"
#include "platform/TextResources.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRect.h"
#include "render/OpenAlAudio.h"

namespace hexfront {

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr const char* kFontAtlas = "/fonts/game-font.atlas";  // made from the font at build time
constexpr const char* kAssets = "/assets";

EM_JS(void, hexfront_first_frame, (), {
    if (Module.onFirstFrame) Module.onFirstFrame();
});

EM_JS(void, hexfront_fatal, (const char* text), {
    if (Module.onFatal) Module.onFatal(UTF8ToString(text));
});

EM_JS(void, hexfront_console_event, (const char* line), {
    console.log('hexfront event ' + UTF8ToString(line));
});

// The running page: one per document.
struct WebApp {
    GameView view;
    OpenAlAudio* audio = nullptr;  // owned by the engine's services
    StateDescriber describe;
    GLFWwindow* window = nullptr;
    bool soundTried = false;
    bool firstFrameShown = false;
    int touchId = -1;               // the touch that is the finger, -1 when none is down
    double cssWidth = 0, cssHeight = 0, ratio = 0;
    std::string state;              // the last hook answer, kept for the caller to read
};

WebApp* theApp = nullptr;  // for the exported hook only; the callbacks get it as user data

void StartSound(WebApp& app) {
    // Browsers allow sound only from inside a user's gesture: open the device there, once.
    if (app.soundTried) return;
    app.soundTried = true;
    app.audio->Open();
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto& app = *static_cast<WebApp*>(user);
    StartSound(app);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        Vec2 p{static_cast<float>(t.clientX), static_cast<float>(t.clientY)};
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART && app.touchId < 0) {
            app.touchId = t.identifier;
            app.view.PointerDown(p);
        } else if ((type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) &&
                   t.identifier == app.touchId) {
            app.touchId = -1;
            app.view.PointerUp(p);
        }
    }
    return EM_TRUE;  // no emulated mouse events after a touch, so no doubled taps
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    auto& app = *static_cast<WebApp*>(user);
    if (e->button != 0) return EM_FALSE;
    StartSound(app);
    Vec2 p{static_cast<float>(e->clientX), static_cast<float>(e->clientY)};
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) app.view.PointerDown(p);
    if (type == EMSCRIPTEN_EVENT_MOUSEUP) app.view.PointerUp(p);
    return EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    auto& app = *static_cast<WebApp*>(user);
    app.view.SetPaused(e->hidden != 0);
    if (e->hidden) app.audio->StopAll();
    return EM_FALSE;
}

// Keeps the canvas's backing store at the device's pixels of its CSS size.
void FitCanvas(WebApp& app) {
    double w = 0, h = 0;
    emscripten_get_element_css_size(kCanvas, &w, &h);
    double ratio = emscripten_get_device_pixel_ratio();
    if (ratio <= 0) ratio = 1;
    if (w == app.cssWidth && h == app.cssHeight && ratio == app.ratio) return;
    app.cssWidth = w;
    app.cssHeight = h;
    app.ratio = ratio;
    emscripten_set_canvas_element_size(kCanvas, static_cast<int>(std::lround(w * ratio)),
                                       static_cast<int>(std::lround(h * ratio)));
    app.view.Resize(static_cast<float>(w), static_cast<float>(h));
}

void Frame(void* user) {
    auto& app = *static_cast<WebApp*>(user);
    FitCanvas(app);
    int fw = 0, fh = 0;
    emscripten_get_canvas_element_size(kCanvas, &fw, &fh);
    app.view.Tick(emscripten_get_now() / 1000.0, fw, fh);
    if (!app.firstFrameShown) {
        app.firstFrameShown = true;
        hexfront_first_frame();
    } else {
        app.audio->Synthesize();  // once, after the first picture is up
    }
}

std::vector<unsigned char> ReadFile(const char* path) {
    std::vector<unsigned char> bytes;
    if (FILE* f = std::fopen(path, "rb")) {
        unsigned char chunk[65536];
        std::size_t n = 0;
        while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
        std::fclose(f);
    }
    return bytes;
}

}  // namespace

void RunWeb(const std::function<SceneRoots(Engine&)>& buildScene, StateDescriber describe) {
    auto* app = new WebApp();  // lives as long as the page
    theApp = app;
    app->describe = std::move(describe);

    if (!glfwInit()) {
        hexfront_fatal("this browser cannot start the game");
        return;
    }
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    app->window = glfwCreateWindow(360, 640, "hexfront", nullptr, nullptr);
    if (!app->window) {
        hexfront_fatal("this browser has no WebGL 2");
        return;
    }
    glfwMakeContextCurrent(app->window);

    Engine& engine = app->view.engine();
    engine.services().SetStore(std::make_unique<WebStore>());
    engine.services().SetResources(std::make_unique<FolderTextResources>(kAssets));
    auto audio = std::make_unique<OpenAlAudio>();
    app->audio = audio.get();
    engine.services().SetAudio(std::move(audio));
    engine.services().SetHaptics(std::make_unique<WebHaptics>());
    engine.services().eventLog().listeners.push_back(
        [](const nlohmann::json& line) { hexfront_console_event(line.dump().c_str()); });

    std::vector<unsigned char> atlas = ReadFile(kFontAtlas);
    bool fontRead = app->view.font().LoadSaved(atlas);
    if (!fontRead || !app->view.Start(buildScene)) {
        std::string why = fontRead ? app->view.problem() : "the game font cannot be read: " + app->view.font().problem();
        hexfront_fatal(why.c_str());
        return;
    }

    emscripten_set_touchstart_callback(kCanvas, app, EM_FALSE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, app, EM_FALSE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, app, EM_FALSE, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, app, EM_FALSE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, app, EM_FALSE, OnMouse);
    emscripten_set_visibilitychange_callback(app, EM_FALSE, OnVisibility);
    FitCanvas(*app);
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
    nlohmann::json store = nlohmann::json::object();
    for (const char* key : {"levelTextOfNumber", "LevelDataCount", "CoinCount", "IsSoundEnabled", "IsHapticEnabled"})
        if (view.engine().services().store().HasKey(key)) store[key] = view.engine().services().store().GetInt(key);
    s["store"] = store;
    const hexfront::FrameTiming& t = view.timing();
    s["timing"] = {{"ticks", t.ticks}, {"averageMs", t.averageMs}, {"worstMs", t.worstMs}};
    const hexfront::RenderStats& r = view.renderStats();
    s["render"] = {{"drawCalls", r.drawCalls}, {"worldInstances", r.worldInstances}, {"overlayQuads", r.overlayQuads}};
    s["soundOpen"] = theApp->audio && theApp->audio->IsOpen();
    if (theApp->describe) theApp->describe(view, s);
    theApp->state = s.dump();
    return theApp->state.c_str();
}
