#include "scene/GameScreens.h"

#include <string>

#include "platform/Engine.h"
#include "platform/ui/UIAnchor.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "ui/FrameController.h"
#include "ui/ProgressBarCheckPoint.h"
#include "ui/ProgressBarController.h"
#include "ui/UIManager.h"

namespace hexfront {

namespace {

// Sprite names; render/ draws each with its own artwork.
constexpr const char* kCoinSprite = "coin";
constexpr const char* kButtonSprite = "button";
constexpr const char* kSettingsSprite = "settings";
constexpr const char* kSwitchOnSprite = "switch_on";
constexpr const char* kSwitchOffSprite = "switch_off";
constexpr const char* kMarkEmptySprite = "mark_empty";
constexpr const char* kMarkPassedSprite = "mark_passed";
constexpr const char* kMarkCurrentSprite = "mark_current";
constexpr const char* kMarkEndSprite = "mark_end";
constexpr const char* kBarTrackSprite = "bar_track";

const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kGold{1.0f, 0.84f, 0.25f, 1.0f};
const Color kButtonGreen{0.3f, 0.75f, 0.35f, 1.0f};
const Color kButtonOrange{0.95f, 0.55f, 0.2f, 1.0f};
const Color kButtonGrey{0.45f, 0.5f, 0.58f, 1.0f};
const Color kDim{0.0f, 0.0f, 0.0f, 0.55f};

// Distance of the landscape corner buttons from the window's edges.
constexpr float kLandscapeMargin = 30.0f;

// Where an element sits in the portrait arrangement: laid out at `at` on the 1080 x 1920 design,
// centred across the window and kept at the top, the middle or the bottom of it, so tall phones
// push the top bar and the bottom buttons to their edges.
enum class Row { Top, Middle, Bottom };

UIPlace Portrait(Vec2 at, Row row) {
    const float down = row == Row::Top ? 0.0f : row == Row::Middle ? 0.5f : 1.0f;
    return {{0.5f, down}, {at.x - kScreenWidth * 0.5f, at.y - down * kScreenHeight}};
}

// Landscape places: a point of the window and an offset from it.
constexpr Vec2 kTopLeft{0.0f, 0.0f};
constexpr Vec2 kTopCentre{0.5f, 0.0f};
constexpr Vec2 kTopRight{1.0f, 0.0f};
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kBottomRight{1.0f, 1.0f};

void Anchor(GameObject& o, UIPlace portrait, UIPlace landscape) { o.AddComponent<UIAnchor>(portrait, landscape); }

GameObject* Element(Engine& engine, const std::string& name, GameObject* parent, Vec2 at) {
    GameObject* o = engine.CreateObject(name, parent);
    o->SetLocalPosition({at.x, at.y, 0.0f});
    return o;
}

UIText* Text(Engine& engine, const std::string& name, GameObject* parent, Vec2 at,
             const std::string& text, float pixels, TextAlign align = TextAlign::Center) {
    GameObject* o = Element(engine, name, parent, at);
    auto* label = o->AddComponent<UIText>(text, pixels);
    label->align = align;
    return label;
}

UIImage* Image(Engine& engine, const std::string& name, GameObject* parent, Vec2 at, Vec2 size,
               const std::string& sprite, Color tint = kWhite) {
    GameObject* o = Element(engine, name, parent, at);
    o->AddComponent<UIRect>(size);
    return o->AddComponent<UIImage>(sprite, tint);
}

UIButton* Button(Engine& engine, const std::string& name, GameObject* parent, Vec2 at, Vec2 size,
                 const std::string& sprite, Color tint, const std::string& caption) {
    UIImage* image = Image(engine, name, parent, at, size, sprite, tint);
    auto* button = image->gameObject().AddComponent<UIButton>();
    if (!caption.empty()) Text(engine, name + " Text", &image->gameObject(), {}, caption, 56.0f);
    return button;
}

// A text placed on the screen in both arrangements; `at` is its portrait layout position.
UIText* PlacedText(Engine& engine, const std::string& name, GameObject* parent, Vec2 at, Row row,
                   UIPlace landscape, const std::string& text, float pixels,
                   TextAlign align = TextAlign::Center) {
    UIText* label = Text(engine, name, parent, at, text, pixels, align);
    Anchor(label->gameObject(), Portrait(at, row), landscape);
    return label;
}

// A bottom button: centred below in portrait, in the bottom right corner (under the right thumb
// of a phone held sideways) in landscape.
UIButton* BottomButton(Engine& engine, const std::string& name, GameObject* screen, Vec2 size, Color tint,
                       const std::string& caption) {
    const Vec2 at{540.0f, 1400.0f};
    UIButton* b = Button(engine, name, screen, at, size, kButtonSprite, tint, caption);
    Anchor(b->gameObject(), Portrait(at, Row::Bottom),
           {kBottomRight, {-(size.x * 0.5f + kLandscapeMargin), -(size.y * 0.5f + kLandscapeMargin)}});
    return b;
}

// The coin counter in the top right corner of every screen, the same distance from the right
// edge in both arrangements: far enough in that a four-digit total (a player passes 100 coins
// within a few levels) shows at full size.
// A screen over the board takes every tap; the play screen lets taps through to the tiles.
enum class Taps { ReachBoard, StayOnScreen };

FrameController* Screen(Engine& engine, const std::string& name, GameObject* canvas, Color bg, Taps taps) {
    constexpr float kIconFromRight = 340.0f;
    constexpr float kTextFromRight = 280.0f;
    GameObject* o = engine.CreateObject(name, canvas);
    o->AddComponent<UIPanel>(bg)->takesEveryTap = taps == Taps::StayOnScreen;
    auto* frame = o->AddComponent<FrameController>();
    const Vec2 iconAt{kScreenWidth - kIconFromRight, 110.0f};
    UIImage* icon = Image(engine, "Coin Icon", o, iconAt, {80.0f, 80.0f}, kCoinSprite);
    Anchor(icon->gameObject(), Portrait(iconAt, Row::Top), {kTopRight, {-kIconFromRight, 110.0f}});
    frame->CoinImagePos = &icon->gameObject();
    frame->CointText = PlacedText(engine, "Coin Text", o, {kScreenWidth - kTextFromRight, 110.0f}, Row::Top,
                                  {kTopRight, {-kTextFromRight, 110.0f}}, "0", 60.0f, TextAlign::Left);
    o->SetActive(false);
    return frame;
}

UIButton* SettingsButton(Engine& engine, GameObject* screen) {
    const Vec2 at{115.0f, 120.0f};
    UIButton* b = Button(engine, "Settings Button", screen, at, {170.0f, 170.0f}, kSettingsSprite, kWhite, "");
    Anchor(b->gameObject(), Portrait(at, Row::Top), {kTopLeft, at});
    return b;
}

// The end marks are badges wide enough for a five-digit level number (a longer one is drawn
// smaller to fit inside); they stand outside the stretch of the stage marks.
constexpr Vec2 kEndMarkSize{170.0f, 100.0f};
constexpr float kEndMarkPadding = 16.0f;

ProgressBarCheckPoint* Mark(Engine& engine, const std::string& name, GameObject* bar, Vec2 at,
                            const std::string& sprite, bool withNumber) {
    UIImage* image = Image(engine, name, bar, at, ProgressBarCheckPoint::kSmallSize, sprite);
    auto* mark = image->gameObject().AddComponent<ProgressBarCheckPoint>();
    mark->Image = image;
    mark->markRect = image->gameObject().GetComponent<UIRect>();
    if (withNumber) {
        mark->markRect->SetSize(kEndMarkSize);
        mark->LevelIndexText = Text(engine, name + " Level", &image->gameObject(), {}, "1", 44.0f);
        mark->LevelIndexText->maxWidth = kEndMarkSize.x - 2.0f * kEndMarkPadding;
    }
    return mark;
}

// A bar for stageCount stages: two numbered end marks with the stage marks spread between.
ProgressBarController* Bar(Engine& engine, GameObject* canvas, int stageCount) {
    constexpr float kLeft = 240.0f;   // the stretch of the stage marks, each a step in from its end
    constexpr float kRight = 840.0f;
    constexpr float kY = 250.0f;
    // The end marks' inner edges where a current mark's would be at the stretch's ends.
    constexpr float kStartX = kLeft + ProgressBarCheckPoint::kLargeSize.x * 0.5f - kEndMarkSize.x * 0.5f;
    constexpr float kEndX = kRight - ProgressBarCheckPoint::kLargeSize.x * 0.5f + kEndMarkSize.x * 0.5f;
    // Sideways the bar rises into the row of the corner items, a little smaller so it keeps
    // clear of them on the narrowest sideways windows.
    constexpr float kSidewaysScale = 0.85f;
    GameObject* o = Element(engine, "Progress Bar " + std::to_string(stageCount), canvas,
                            {0.0f, 0.0f});
    Anchor(*o, Portrait({0.0f, 0.0f}, Row::Top),
           {kTopCentre, {-kScreenWidth * 0.5f * kSidewaysScale, 120.0f - kY * kSidewaysScale}, kSidewaysScale});
    auto* bar = o->AddComponent<ProgressBarController>();
    bar->EmptyCheckPointSprite = kMarkEmptySprite;
    bar->PassedCheckPointSprite = kMarkPassedSprite;
    bar->CurrentCheckPointSprite = kMarkCurrentSprite;
    Image(engine, "Track", o, {(kStartX + kEndX) * 0.5f, kY}, {kEndX - kStartX, 14.0f}, kBarTrackSprite);
    bar->InitalCheckPoint = Mark(engine, "Start Mark", o, {kStartX, kY}, kMarkEndSprite, true);
    bar->EndCheckPoint = Mark(engine, "End Mark", o, {kEndX, kY}, kMarkEndSprite, true);
    const float step = (kRight - kLeft) / static_cast<float>(stageCount + 1);
    for (int i = 0; i < stageCount; ++i) {
        Vec2 at{kLeft + step * static_cast<float>(i + 1), kY};
        bar->ProgressBarCheckPoints.push_back(
            Mark(engine, "Stage Mark " + std::to_string(i), o, at, kMarkEmptySprite, false));
    }
    o->SetActive(false);
    return bar;
}

GameObject* CoinCopy(Engine& engine, GameObject* parent) {
    GameObject* o = engine.CreateObject("Coin", parent);
    o->AddComponent<UIRect>(Vec2{90.0f, 90.0f});
    o->AddComponent<UIImage>(kCoinSprite);
    return o;
}

void BuildStartScreen(Engine& engine, FrameController* frame, GameScreens& s) {
    GameObject* o = &frame->gameObject();
    // Upright the title keeps just under the top bar and the hint to the bottom edge; sideways
    // both stand in a row along the bottom. While the start screen shows, the board keeps clear
    // of those rows (the view draws in when the game starts).
    PlacedText(engine, "Title", o, {540.0f, 405.0f}, Row::Top, {{0.3f, 1.0f}, {0.0f, -95.0f}, 0.8f}, "hexfront",
               120.0f);
    PlacedText(engine, "Hint", o, {540.0f, kScreenHeight - 90.0f}, Row::Bottom, {{0.7f, 1.0f}, {0.0f, -95.0f}},
               "Tap to play", 64.0f);
    auto* panel = o->GetComponent<UIPanel>();
    panel->portraitBoardMargins = {520.0f, 170.0f};
    panel->landscapeBoardMargins = {0.0f, 185.0f};
    s.startSettingsButton = SettingsButton(engine, o);
}

void BuildWonScreen(Engine& engine, FrameController* frame, GameScreens& s) {
    GameObject* o = &frame->gameObject();
    PlacedText(engine, "Title", o, {540.0f, 640.0f}, Row::Middle, {kCentre, {0.0f, -170.0f}}, "Level complete", 96.0f);
    const Vec2 coinAt{440.0f, 900.0f};
    UIImage* coin = Image(engine, "Big Coin", o, coinAt, {120.0f, 120.0f}, kCoinSprite);
    Anchor(coin->gameObject(), Portrait(coinAt, Row::Middle), {kCentre, {-100.0f, 30.0f}});
    frame->SecondCointText = PlacedText(engine, "Second Coin Text", o, {520.0f, 900.0f}, Row::Middle,
                                        {kCentre, {-20.0f, 30.0f}}, "0", 96.0f, TextAlign::Left);
    frame->SecondCointText->color = kGold;
    s.nextLevelButton = BottomButton(engine, "Next Level Button", o, {560.0f, 170.0f}, kButtonGreen, "Next level");
}

void BuildLostScreen(Engine& engine, FrameController* frame, GameScreens& s) {
    GameObject* o = &frame->gameObject();
    PlacedText(engine, "Title", o, {540.0f, 700.0f}, Row::Middle, {kCentre, {0.0f, -100.0f}}, "Level failed", 96.0f);
    s.restartButton = BottomButton(engine, "Restart Button", o, {560.0f, 170.0f}, kButtonOrange, "Restart");
}

// One switch row: its label and its switch, side by side.
UIButton* SwitchRow(Engine& engine, GameObject* screen, const std::string& name, const std::string& label,
                    float portraitY, float landscapeY) {
    // Far enough apart that the longest label ("Vibration") ends before its switch begins.
    PlacedText(engine, name + " Label", screen, {190.0f, portraitY}, Row::Middle, {kCentre, {-340.0f, landscapeY}},
               label, 64.0f, TextAlign::Left);
    const Vec2 at{790.0f, portraitY};
    UIButton* b = Button(engine, name + " Switch", screen, at, {220.0f, 170.0f}, kSwitchOnSprite, kWhite, "");
    Anchor(b->gameObject(), Portrait(at, Row::Middle), {kCentre, {260.0f, landscapeY}});
    return b;
}

void BuildSettingsScreen(Engine& engine, FrameController* frame, GameScreens& s) {
    GameObject* o = &frame->gameObject();
    PlacedText(engine, "Title", o, {540.0f, 560.0f}, Row::Middle, {kCentre, {0.0f, -290.0f}}, "Settings", 96.0f);
    s.soundSwitch = SwitchRow(engine, o, "Sound", "Sound", 820.0f, -90.0f);
    s.hapticSwitch = SwitchRow(engine, o, "Haptic", "Vibration", 1020.0f, 110.0f);
    s.closeSettingsButton = BottomButton(engine, "Close Button", o, {460.0f, 170.0f}, kButtonGreen, "Close");
    // Small, quiet and out of the way in the top corner: it is for the rare bug report.
    const Vec2 at{210.0f, 120.0f};
    s.copyReplayButton = Button(engine, "Copy Replay Button", o, at, {340.0f, 170.0f}, kButtonSprite, kButtonGrey, "");
    Text(engine, "Copy Replay Button Text", &s.copyReplayButton->gameObject(), {}, "Copy replay", 36.0f);
    Anchor(s.copyReplayButton->gameObject(), Portrait(at, Row::Top), {kTopLeft, at});
}

void BindButtons(UIManager* ui, const GameScreens& s) {
    s.startSettingsButton->onClick.Add(ui, "SettingsButtonClicked", [ui] { ui->SettingsButtonClicked(); });
    s.playSettingsButton->onClick.Add(ui, "SettingsButtonClicked", [ui] { ui->SettingsButtonClicked(); });
    s.nextLevelButton->onClick.Add(ui, "NextLevelButtonClicked", [ui] { ui->NextLevelButtonClicked(); });
    s.restartButton->onClick.Add(ui, "RestartLevelButtonCliced", [ui] { ui->RestartLevelButtonCliced(); });
    s.closeSettingsButton->onClick.Add(ui, "ExitSettingsButtonCliced",
                                       [ui] { ui->ExitSettingsButtonCliced(); });
    s.soundSwitch->onClick.Add(ui, "SoundButtonCliced", [ui] { ui->SoundButtonCliced(ui->SFXButtonImage); });
    s.hapticSwitch->onClick.Add(ui, "HapticButtonCliced",
                                [ui] { ui->HapticButtonCliced(ui->HapticButtonImage); });
    s.copyReplayButton->onClick.Add(ui, "CopyReplayButtonClicked", [ui] { ui->CopyReplayButtonClicked(); });
}

}  // namespace

GameScreens BuildGameScreens(Engine& engine) {
    GameScreens s;
    s.canvas = engine.CreateObject("Canvas");
    auto* canvas = s.canvas->AddComponent<UICanvas>(kScreenWidth, kScreenHeight);
    canvas->landscapeSize = {kLandscapeWidth, kLandscapeHeight};
    canvas->portraitMinimum = {kScreenWidth, kPortraitMinimumHeight};
    canvas->landscapeMinimum = {kLandscapeMinimumWidth, kLandscapeHeight};
    canvas->minScale = kMinButtonPixels / kSmallestButtonSide;
    canvas->portraitTopBar = kPortraitTopBar;
    canvas->landscapeTopBar = kLandscapeTopBar;
    UIManager* ui = s.canvas->AddComponent<UIManager>();
    s.uiManager = ui;

    // Bars first, so the screens draw over them.
    for (int k = 0; k < kProgressBarVariants; ++k) ui->ProgressBarControllers.push_back(Bar(engine, s.canvas, k + 1));

    FrameController* play = Screen(engine, "Play Screen", s.canvas, {0, 0, 0, 0}, Taps::ReachBoard);
    FrameController* won = Screen(engine, "Won Screen", s.canvas, kDim, Taps::StayOnScreen);
    FrameController* lost = Screen(engine, "Lost Screen", s.canvas, kDim, Taps::StayOnScreen);
    FrameController* start = Screen(engine, "Start Screen", s.canvas, {0, 0, 0, 0.25f}, Taps::StayOnScreen);
    FrameController* settings =
        Screen(engine, "Settings Screen", s.canvas, {0.05f, 0.08f, 0.15f, 0.92f}, Taps::StayOnScreen);
    ui->FrameControllers = {play, won, lost, start, settings};

    s.playSettingsButton = SettingsButton(engine, &play->gameObject());
    BuildStartScreen(engine, start, s);
    BuildWonScreen(engine, won, s);
    BuildLostScreen(engine, lost, s);
    BuildSettingsScreen(engine, settings, s);

    ui->ButtonOnSprite = kSwitchOnSprite;
    ui->ButtonOffSprite = kSwitchOffSprite;
    ui->SFXButtonImage = s.soundSwitch->gameObject().GetComponent<UIImage>();
    ui->HapticButtonImage = s.hapticSwitch->gameObject().GetComponent<UIImage>();
    ui->CoinImagePref = Prefab<GameObject>(CoinCopy);
    BindButtons(ui, s);

    // Last, so it draws over whichever screen is shown; empty while every level builds.
    s.problemMessage = PlacedText(engine, "Level Problem", s.canvas, {540.0f, 1000.0f}, Row::Middle,
                                  {kCentre, {0.0f, 40.0f}}, "", 40.0f);
    s.problemMessage->color = {1.0f, 0.35f, 0.3f, 1.0f};
    return s;
}

}  // namespace hexfront
