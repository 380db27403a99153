#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/Hexagon.h"
#include "board/HexagonController.h"
#include "board/WrapperHexagonController.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "render/MeshShapes.h"
#include "render/ViewFit.h"
#include "scene/BoardScene.h"
#include "scene/GameScene.h"
#include "ui/FrameController.h"
#include "ui/ProgressBarCheckPoint.h"
#include "ui/ProgressBarController.h"
#include "ui/UIManager.h"
#ifdef HEXFRONT_HAS_FONT_ATLAS
#include "render/FontAtlas.h"
#endif

namespace hexfront {
namespace {

struct Window {
    const char* name;
    float width, height;  // CSS pixels
    SafeInsets insets{};   // kept by the phone: notch, rounded corners, home bar
};

const Window kWindows[] = {
    {"PortraitPhone", 390, 844},      {"LargePortraitPhone", 412, 915}, {"Upright9By16", 360, 640},
    {"SmallPortraitPhone", 320, 568}, {"OldPortraitPhone", 320, 480},
    {"Narrowest9By32", 360, 1280},    {"Upright9By20", 360, 800},       {"LandscapePhone", 844, 390},     {"LargeLandscapePhone", 915, 412},
    {"OldLandscapePhone", 480, 320},  {"Short640By320", 640, 320},      {"Wide1280By360", 1280, 360},
    {"Widest32By9", 2560, 720},       {"Desktop", 1280, 720},           {"Square", 800, 800},
    {"SmallSquare480", 480, 480},
    {"NotchedPhoneSideways", 844, 390, {47, 0, 47, 21}}, {"NotchedPhoneUpright", 390, 844, {0, 47, 0, 34}},
};

// Windows no phone has: too small for fingertip buttons and the least room of either layout.
const Window kTinyWindows[] = {
    {"Square320", 320, 320}, {"Sideways400By320", 400, 320}, {"Upright320By400", 320, 400}};

constexpr int kScreenCount = 5;
const char* const kScreenNames[kScreenCount] = {"play", "won", "lost", "start", "settings"};

struct Box {
    float left, top, right, bottom;
    // Marks, the gear and the switches are round: boxes that only meet at their corners do not
    // cover each other on screen.
    bool Overlaps(const Box& o) const {
        constexpr float kRound = 6.0f;
        return left + kRound < o.right - kRound && o.left + kRound < right - kRound && top + kRound < o.bottom - kRound &&
               o.top + kRound < bottom - kRound;
    }
    void Grow(const Box& o) {
        left = std::min(left, o.left);
        top = std::min(top, o.top);
        right = std::max(right, o.right);
        bottom = std::max(bottom, o.bottom);
    }
};

std::string Describe(const Box& b) {
    return "[" + std::to_string(static_cast<int>(b.left)) + "," + std::to_string(static_cast<int>(b.top)) + " .. " +
           std::to_string(static_cast<int>(b.right)) + "," + std::to_string(static_cast<int>(b.bottom)) + "]";
}

#ifdef HEXFRONT_HAS_FONT_ATLAS
const FontAtlas& TestFont() {
    static const FontAtlas font = [] {
        FontAtlas f;
        f.Load(HEXFRONT_TEST_FONT);
        return f;
    }();
    return font;
}
#endif

// The whole game scene, its first level built, on a window the way the front ends fit it.
struct FittedGame {
    Engine engine{3};
    GameScene scene = BuildGameScene(engine);
    ViewDesign design = DesignOf(*scene.uiRoot->GetComponent<UICanvas>(), *scene.camera);
    ViewFit fit;

    FittedGame() { engine.StepFrame(); }
    explicit FittedGame(Window w) : FittedGame() { Fit(w); }

    Window window{};

    // As the front ends fit a window: for the screens shown now.
    void Fit(Window w) {
        window = w;
        fit = FitView(w.width, w.height, design, w.insets);
        fit = FitView(w.width, w.height, design, w.insets, ShownBoardMargins(*scene.uiRoot, fit.arrangement));
        ApplyViewFit(fit, *scene.camera, scene.uiRoot);
    }

    // The first stage's tiles where a finger taps them (the middle of their tops), in CSS pixels.
    std::vector<Vec2> TileCentres() const {
        std::vector<Vec2> centres;
        const WrapperHexagonController* stage = scene.hexagonController->CurrentStage();
        for (const Hexagon* tile : stage->hexagons) {
            Vec3 lo, hi;
            tile->BoxColider->WorldBounds(lo, hi);
            Vec3 s = scene.camera->WorldToScreenPoint({(lo.x + hi.x) * 0.5f, hi.y, (lo.z + hi.z) * 0.5f});
            centres.push_back({s.x * fit.scale, s.y * fit.scale});
        }
        return centres;
    }

    // The smallest distance between two tile centres, in CSS pixels.
    float TileSpacing() const {
        const std::vector<Vec2> c = TileCentres();
        float nearest = 1e9f;
        for (std::size_t i = 0; i < c.size(); ++i)
            for (std::size_t j = i + 1; j < c.size(); ++j)
                nearest = std::min(nearest, std::hypot(c[i].x - c[j].x, c[i].y - c[j].y));
        return nearest;
    }

    // A shown text's box as the renderer draws it: shrunk to its room when wider.
    Box TextBox(const UIText& text, float& shrink) const {
        Vec3 p = text.gameObject().WorldPosition();
        float cap = text.fontSize * text.gameObject().LossyScale().y;
        float width = cap * 0.6f * static_cast<float>(text.text.size());  // without the font: a fair guess
#ifdef HEXFRONT_HAS_FONT_ATLAS
        if (TestFont().loaded()) width = TestFont().Measure(text.text, cap);
#endif
        float room = TextRoom(fit.safeOrigin, fit.safeSize, p.x, text.align);
        if (text.maxWidth > 0.0f) room = std::min(room, text.maxWidth * text.gameObject().LossyScale().x);
        shrink = width > room ? room / width : 1.0f;
        width = std::min(width, room);
        cap *= shrink;
        float left = text.align == TextAlign::Left ? p.x : text.align == TextAlign::Right ? p.x - width : p.x - width * 0.5f;
        return {left, p.y - cap * 0.75f, left + width, p.y + cap * 0.75f};
    }

    static Box RectBox(const UIRect& rect) {
        Vec2 c = rect.Center();
        Vec2 s = rect.ScaledSize();
        return {c.x - s.x * 0.5f, c.y - s.y * 0.5f, c.x + s.x * 0.5f, c.y + s.y * 0.5f};
    }

    // One shown element of the interface (the children of a screen, the progress bar) with the
    // union of the boxes of everything drawn under it.
    struct Group {
        std::string name;
        Box box{};
        bool any = false;
        std::vector<std::pair<std::string, float>> texts;  // how much each was shrunk to fit
        std::vector<std::pair<std::string, const UIButton*>> buttons;
    };

    void Collect(const GameObject& o, Group& g) const {
        if (!o.ActiveInHierarchy()) return;
        if (auto* rect = o.GetComponent<UIRect>()) {
            Box b = RectBox(*rect);
            if (g.any) g.box.Grow(b);
            else g.box = b;
            g.any = true;
        }
        if (auto* text = o.GetComponent<UIText>(); text && !text->text.empty()) {
            float shrink = 1.0f;
            Box b = TextBox(*text, shrink);
            if (g.any) g.box.Grow(b);
            else g.box = b;
            g.any = true;
            g.texts.emplace_back(o.name(), shrink);
        }
        if (auto* button = o.GetComponent<UIButton>(); button && button->IsActiveAndEnabled())
            g.buttons.emplace_back(o.name(), button);
        for (const GameObject* child : o.children()) Collect(*child, g);
    }

    // What the player sees with one screen shown.
    std::vector<Group> Shown(int screen) {
        scene.uiManager->ChangeFrame(screen);
        Fit(window);
        std::vector<Group> groups;
        for (const GameObject* top : scene.uiRoot->children()) {
            if (!top->ActiveInHierarchy()) continue;
            const bool isScreen = top->GetComponent<UIPanel>() != nullptr;
            std::vector<const GameObject*> parts;
            if (isScreen) parts.assign(top->children().begin(), top->children().end());
            else parts.push_back(top);
            for (const GameObject* part : parts) {
                Group g;
                g.name = part->name();
                Collect(*part, g);
                if (g.any) groups.push_back(std::move(g));
            }
        }
        return groups;
    }

    // The corners of every tile of the first stage (both bases included) on the screen.
    std::vector<std::pair<std::string, Vec3>> BoardCorners() const {
        std::vector<std::pair<std::string, Vec3>> corners;
        for (const auto& o : engine.objects()) {
            auto* tile = o->GetComponent<Hexagon>();
            if (!tile || !tile->BoxColider || !o->ActiveInHierarchy()) continue;
            Vec3 lo, hi;
            tile->BoxColider->WorldBounds(lo, hi);
            if (lo.z > 20.0f) continue;  // a later stage
            for (float x : {lo.x, hi.x})
                for (float y : {lo.y, hi.y})
                    for (float z : {lo.z, hi.z}) corners.emplace_back(o->name(), scene.camera->WorldToScreenPoint({x, y, z}));
        }
        return corners;
    }

    // Where the first stage's tiles and both bases are drawn on the screen: the box around every
    // point of their meshes (the round bases reach well past their colliders).
    Box DrawnBoard() const {
        static const std::vector<MeshData> meshes = [] {
            std::vector<MeshData> all;
            for (int k = 0; k < kMeshKindCount; ++k) all.push_back(BuildMesh(static_cast<MeshKind>(k)));
            return all;
        }();
        Box board{1e9f, 1e9f, -1e9f, -1e9f};
        for (const auto& o : engine.objects()) {
            auto* mesh = o->GetComponent<MeshRenderer>();
            if (!o->GetComponent<Hexagon>() || !mesh || !o->ActiveInHierarchy()) continue;
            if (o->WorldPosition().z > 20.0f) continue;  // a later stage
            for (const MeshVertex& v : meshes[static_cast<std::size_t>(mesh->mesh)].vertices) {
                Vec3 p = scene.camera->WorldToScreenPoint(o->TransformPoint({v.px, v.py, v.pz}));
                board.Grow({p.x, p.y, p.x, p.y});
            }
        }
        return board;
    }
};

class ScreensOnWindow : public testing::TestWithParam<Window> {};
class ScreensOnTinyWindow : public testing::TestWithParam<Window> {};

// A total players reach, with the widest digits: the coin counters are checked holding it.
constexpr int kFourDigits = 8888;

// Every shown element lies on the window clear of the phone's notch and corners, texts without
// being squeezed much; returns the smallest side of a shown button, in CSS pixels.
float CheckEverythingOnScreen(FittedGame& g) {
    g.scene.uiManager->ChangeCoinCount(kFourDigits);
    const Vec2 from = g.fit.safeOrigin;
    const Vec2 to{from.x + g.fit.safeSize.x, from.y + g.fit.safeSize.y};
    float smallest = 1e9f;
    for (int s = 0; s < kScreenCount; ++s) {
        SCOPED_TRACE(kScreenNames[s]);
        int buttons = 0;
        for (const auto& group : g.Shown(s)) {
            EXPECT_GE(group.box.left, from.x) << group.name << " " << Describe(group.box);
            EXPECT_GE(group.box.top, from.y) << group.name << " " << Describe(group.box);
            EXPECT_LE(group.box.right, to.x) << group.name << " " << Describe(group.box);
            EXPECT_LE(group.box.bottom, to.y) << group.name << " " << Describe(group.box);
            for (const auto& [name, shrink] : group.texts) EXPECT_GE(shrink, 0.75f) << name << " is squeezed to fit";
            for (const auto& [name, button] : group.buttons) {
                ++buttons;
                Vec2 size = button->Rect()->ScaledSize();
                smallest = std::min({smallest, size.x * g.fit.scale, size.y * g.fit.scale});
            }
        }
        EXPECT_GT(buttons, 0) << "every screen has a button";
    }
    return smallest;
}

// No two shown elements cover each other: titles, counters, bars and buttons each keep their own
// place on every screen.
void CheckNothingOverlaps(FittedGame& g) {
    g.scene.uiManager->ChangeCoinCount(kFourDigits);
    for (int s = 0; s < kScreenCount; ++s) {
        SCOPED_TRACE(kScreenNames[s]);
        std::vector<FittedGame::Group> groups = g.Shown(s);
        for (std::size_t i = 0; i < groups.size(); ++i)
            for (std::size_t j = i + 1; j < groups.size(); ++j)
                EXPECT_FALSE(groups[i].box.Overlaps(groups[j].box))
                    << groups[i].name << " " << Describe(groups[i].box) << " and " << groups[j].name << " "
                    << Describe(groups[j].box);
    }
}

// Every button shown on any screen is at least a fingertip (48 CSS px) in both directions and lies
// on the window; every text lies on the window without being squeezed much.
TEST_P(ScreensOnWindow, ButtonsAreAFingerWideAndEverythingIsOnScreen) {
    FittedGame g(GetParam());
    EXPECT_GE(CheckEverythingOnScreen(g), kMinButtonPixels);
}

TEST_P(ScreensOnWindow, ShownElementsDoNotOverlap) {
    FittedGame g(GetParam());
    CheckNothingOverlaps(g);
}

// A window too small for both gives way on the buttons' size (as little as it must), never on
// keeping everything on the screen and apart.
TEST_P(ScreensOnTinyWindow, EverythingStaysOnScreenAndApart) {
    FittedGame g(GetParam());
    EXPECT_GE(CheckEverythingOnScreen(g), 32.0f);
    CheckNothingOverlaps(g);
}

// The whole first stage shows on the play screen, below everything the interface draws there and
// clear of the phone's notch and home bar.
TEST_P(ScreensOnWindow, TheWholeBoardShowsBelowTheTopBar) {
    FittedGame g(GetParam());
    const Vec2 from = g.fit.safeOrigin;
    const Vec2 to{from.x + g.fit.safeSize.x, from.y + g.fit.safeSize.y};
    float barBottom = 0.0f;
    for (const auto& group : g.Shown(0)) barBottom = std::max(barBottom, group.box.bottom);
    EXPECT_LE(barBottom, g.fit.topBar) << "the play screen keeps to its top bar";
    const auto corners = g.BoardCorners();
    ASSERT_GT(corners.size(), 38u * 8u) << "the first stage is built";
    for (const auto& [name, p] : corners) {
        EXPECT_GT(p.z, 0.0f) << name;
        EXPECT_GE(p.x, from.x) << name;
        EXPECT_LE(p.x, to.x) << name;
        EXPECT_GE(p.y, barBottom) << name;
        EXPECT_LE(p.y, to.y) << name;
    }
}

// A tap on a tile's middle, as the window reports it, reaches that tile.
TEST_P(ScreensOnWindow, ATapOnATileReachesIt) {
    FittedGame g(GetParam());
    for (const auto& o : g.engine.objects()) {
        auto* tile = o->GetComponent<Hexagon>();
        if (!tile || !tile->BoxColider || !o->ActiveInHierarchy()) continue;
        Vec3 lo, hi;
        tile->BoxColider->WorldBounds(lo, hi);
        if (lo.z > 20.0f) continue;
        Vec3 top{(lo.x + hi.x) * 0.5f, hi.y, (lo.z + hi.z) * 0.5f};
        Vec3 s = g.scene.camera->WorldToScreenPoint(top);
        Vec2 window{s.x * g.fit.scale, s.y * g.fit.scale};
        Vec2 back = g.fit.ToScreen(window);
        Ray ray = g.scene.camera->ScreenPointToRay(back.x, back.y);
        // The ray passes over the tile's top middle.
        float along = (top.y - ray.origin.y) / ray.direction.y;
        Vec3 hit = ray.origin + ray.direction * along;
        EXPECT_NEAR(hit.x, top.x, 0.01f) << o->name();
        EXPECT_NEAR(hit.z, top.z, 0.01f) << o->name();
    }
}

// Every screen's coin counter shows a four-digit total at full size, upright and sideways.
TEST_P(ScreensOnWindow, TheCoinCounterHoldsFourDigitsAtFullSize) {
    FittedGame g(GetParam());
    for (int s = 0; s < kScreenCount; ++s) {
        SCOPED_TRACE(kScreenNames[s]);
        g.scene.uiManager->ChangeFrame(s);
        g.scene.uiManager->ChangeCoinCount(kFourDigits);
        float shrink = 0.0f;
        Box box = g.TextBox(*g.scene.uiManager->FrameControllers[s]->CointText, shrink);
        EXPECT_FLOAT_EQ(shrink, 1.0f) << Describe(box);
    }
}

// On the play screen, once the first tiles have risen, every two tile centres are a fingertip
// (44 CSS px) apart wherever the window gives room for it: a short side of 390 CSS px or more,
// and a long side that holds the stage's length at that size. (A stage is over twice as long as
// it is wide, so a square window under about 640 px shows it whole with closer tiles.)
TEST(TileSpacing, TilesAreAFingertipApartOnPhoneSizedWindows) {
    int checked = 0;
    for (const Window& w : kWindows) {
        if (std::min(w.width, w.height) < 390.0f || std::max(w.width, w.height) < 640.0f) continue;
        SCOPED_TRACE(w.name);
        ++checked;
        FittedGame g(w);
        g.engine.RunSeconds(1.0);
        g.Shown(UIManager::kPlayFrame);
        EXPECT_GE(g.TileSpacing(), 44.0f);
    }
    EXPECT_GE(checked, 8) << "the phones upright and sideways, the desktop and the square";
}

// Both end marks of every bar hold the numbers of a five-digit level inside them, on every screen.
TEST_P(ScreensOnWindow, TheProgressBarsEndMarksHoldFiveDigitLevels) {
    FittedGame g(GetParam());
    for (int stages = 1; stages <= kProgressBarVariants; ++stages) {
        SCOPED_TRACE(stages);
        g.scene.uiManager->ChangeLevlelIndex(99998, stages - 1);
        g.Shown(UIManager::kPlayFrame);
        const ProgressBarController& bar = *g.scene.uiManager->CurrentActivateProgressBar();
        for (const ProgressBarCheckPoint* mark : {bar.InitalCheckPoint, bar.EndCheckPoint}) {
            float shrink = 1.0f;
            const Box text = g.TextBox(*mark->LevelIndexText, shrink);
            const Box badge = FittedGame::RectBox(*mark->markRect);
            EXPECT_GE(text.left, badge.left) << mark->LevelIndexText->text;
            EXPECT_LE(text.right, badge.right) << mark->LevelIndexText->text;
            EXPECT_GE(shrink, 0.5f) << mark->LevelIndexText->text << " is drawn too small to read";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreensOnWindow, testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Shapes, ScreensOnTinyWindow, testing::ValuesIn(kTinyWindows),
                         [](const auto& info) { return std::string(info.param.name); });

// Phones held upright keep the layout they always had: the top bar at the top edge, the bottom
// buttons at the bottom edge, the rest centred, at the design's distances; a window that was
// sideways before leaves no trace.
TEST(PortraitLayout, KeepsTheDesignsPlacesAfterAnyEarlierWindow) {
    struct Case {
        Window window;
        Vec2 screen;  // the window in interface pixels
    };
    const Case cases[] = {{{"design", 540, 960}, {1080, 1920}},
                          {{"tall phone", 390, 844}, {1080, 1080.0f * 844 / 390}},
                          {{"wide tablet", 768, 1024}, {1920.0f * 768 / 1024, 1920}}};
    FittedGame g;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window.name);
        g.Fit({"sideways first", 1280, 360});
        g.Fit(c.window);
        EXPECT_EQ(g.fit.arrangement, UIArrangement::Portrait);
        EXPECT_NEAR(g.fit.screenSize.x, c.screen.x, 0.5f);
        EXPECT_NEAR(g.fit.screenSize.y, c.screen.y, 0.5f);
        const float left = (c.screen.x - 1080.0f) * 0.5f;
        const float middle = (c.screen.y - 1920.0f) * 0.5f;
        const GameScreens& s = g.scene.screens;
        auto at = [](const UIButton* b) { return b->gameObject().WorldPosition(); };
        EXPECT_NEAR(at(s.playSettingsButton).x, left + 115.0f, 0.5f);
        EXPECT_NEAR(at(s.playSettingsButton).y, 120.0f, 0.5f);
        EXPECT_NEAR(at(s.nextLevelButton).x, left + 540.0f, 0.5f);
        EXPECT_NEAR(at(s.nextLevelButton).y, c.screen.y - (1920.0f - 1400.0f), 0.5f);
        EXPECT_NEAR(at(s.soundSwitch).x, left + 790.0f, 0.5f);
        EXPECT_NEAR(at(s.soundSwitch).y, middle + 820.0f, 0.5f);
    }
}

// The start screen's title and hint stand clear of the board, never over a tile or a base,
// upright (above and below it, from 9:16 phones to 9:32 ones) and sideways (in a row below it).
TEST(StartScreen, ItsTextsCoverNoPartOfTheBoard) {
    for (const Window& w : kWindows) {
        SCOPED_TRACE(w.name);
        FittedGame g(w);
        const std::vector<FittedGame::Group> shown = g.Shown(UIManager::kStartFrame);
        const Box board = g.DrawnBoard();
        int found = 0;
        for (const auto& group : shown) {
            if (group.name != "Title" && group.name != "Hint") continue;
            ++found;
            EXPECT_FALSE(group.box.Overlaps(board))
                << group.name << " " << Describe(group.box) << ", board " << Describe(board);
        }
        EXPECT_EQ(found, 2) << "the start screen shows its title and its hint";
    }
}

// Sideways, the top bar items sit in the corners and the bottom buttons in the bottom right
// corner, at the same distance from the edges on every landscape window.
TEST(LandscapeLayout, CornerItemsKeepToTheirCorners) {
    FittedGame g;
    for (Window w : {Window{"phone", 844, 390}, Window{"desktop", 1280, 720}, Window{"32:9", 2560, 720}}) {
        SCOPED_TRACE(w.name);
        g.Fit(w);
        ASSERT_EQ(g.fit.arrangement, UIArrangement::Landscape);
        const Vec2 screen = g.fit.screenSize;
        const GameScreens& s = g.scene.screens;
        auto box = [](const UIButton* b) { return FittedGame::RectBox(*b->Rect()); };
        EXPECT_NEAR(box(s.playSettingsButton).left, 30.0f, 0.5f);
        EXPECT_NEAR(box(s.playSettingsButton).top, 35.0f, 0.5f);
        EXPECT_NEAR(screen.x - box(s.nextLevelButton).right, 30.0f, 0.5f);
        EXPECT_NEAR(screen.y - box(s.nextLevelButton).bottom, 30.0f, 0.5f);
        EXPECT_NEAR(screen.x - box(s.restartButton).right, 30.0f, 0.5f);
        Vec3 coin = g.scene.uiManager->FrameControllers[0]->CoinImagePos->WorldPosition();
        EXPECT_NEAR(screen.x - coin.x, 340.0f, 0.5f);
    }
}

TEST(TextRoom, KeepsATextInsideTheAreaWithAMargin) {
    struct Case {
        const char* what;
        Vec2 origin, size;
        float x;
        TextAlign align;
        float room;
    };
    const std::vector<Case> cases{
        {"centred in the middle", {0, 0}, {1080, 1920}, 540.0f, TextAlign::Center, 1080.0f - 2 * 43.2f},
        {"centred off the middle", {0, 0}, {1080, 1920}, 340.0f, TextAlign::Center, 2 * (340.0f - 43.2f)},
        {"left aligned", {0, 0}, {1080, 1920}, 920.0f, TextAlign::Left, 1080.0f - 43.2f - 920.0f},
        {"right aligned", {0, 0}, {1080, 1920}, 300.0f, TextAlign::Right, 300.0f - 43.2f},
        {"past the edge", {0, 0}, {1080, 1920}, 1200.0f, TextAlign::Left, 1.0f},
        {"sideways: the margin follows the height", {0, 0}, {2400, 1080}, 2100.0f, TextAlign::Left, 300.0f - 43.2f},
        {"clear of a notch on the left", {130, 0}, {2000, 1080}, 400.0f, TextAlign::Right, 400.0f - 130.0f - 43.2f},
    };
    for (const Case& c : cases) EXPECT_NEAR(TextRoom(c.origin, c.size, c.x, c.align), c.room, 0.01f) << c.what;
}

}  // namespace
}  // namespace hexfront
