#include "feedback/Banner.h"

#include "feedback/Motion.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace hexfront {

namespace {
constexpr float kWidth = 620.0f;   // interface pixels
constexpr float kHeight = 150.0f;
constexpr float kBelowTopBar = 140.0f;
const Color kRibbon{1.0f, 0.76f, 0.18f, 1.0f};
}  // namespace

Banner::Banner(Engine& engine, GameObject* canvas, const Camera& camera) : engine_(engine), camera_(camera) {
    canvas_ = canvas ? canvas->GetComponent<UICanvas>() : nullptr;
    ribbon_ = engine.CreateObject("Banner", canvas);
    ribbon_->AddComponent<UIRect>(Vec2{kWidth, kHeight});
    ribbonImage_ = ribbon_->AddComponent<UIImage>("button", kRibbon);
    GameObject* word = engine.CreateObject("Banner Text", ribbon_);
    word->SetLocalPosition({0.0f, -6.0f, 0.0f});
    text_ = word->AddComponent<UIText>("", 70.0f);
    text_->text.reserve(24);
    ribbon_->SetActive(false);
}

void Banner::Show(std::string_view text) {
    text_->text.assign(text);
    start_ = engine_.time();
    ribbon_->SetActive(true);
    Update();
}

std::string_view Banner::Text() const { return start_ >= 0.0 ? std::string_view(text_->text) : std::string_view(); }

void Banner::Update() {
    using namespace motion;
    if (start_ < 0.0) return;
    const double t = engine_.time() - start_;
    const double inTime = reduced_ ? kReducedFadeSeconds : kInSeconds;
    const double outTime = reduced_ ? kReducedFadeSeconds : kOutSeconds;
    const double total = inTime + kStaySeconds + outTime;
    if (t >= total) {
        StopAll();
        return;
    }
    // How far down it has come (or, reduced, how far it has faded in): 0 hidden, 1 in place.
    float shown = 1.0f;
    if (t < inTime)
        shown = static_cast<float>(t / inTime);
    else if (t > inTime + kStaySeconds)
        shown = 1.0f - static_cast<float>((t - inTime - kStaySeconds) / outTime);
    const bool landscape = camera_.screenWidth > camera_.screenHeight;
    const float topBar = canvas_ ? (landscape ? canvas_->landscapeTopBar : canvas_->portraitTopBar) : 0.0f;
    const float restY = topBar + kBelowTopBar;
    float y = restY;
    float alpha = 1.0f;
    if (reduced_)
        alpha = shown;
    else
        y = Lerp(-kHeight, restY, t < inTime ? EaseOutBack(shown) : EaseOut(shown));
    ribbon_->SetLocalPosition({camera_.screenWidth * 0.5f, y, 0.0f});
    ribbonImage_->color.a = kRibbon.a * alpha;
    text_->color.a = alpha;
}

void Banner::StopAll() {
    start_ = -1.0;
    ribbon_->SetActive(false);
}

}  // namespace hexfront
