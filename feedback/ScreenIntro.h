// ScreenIntro: how a result screen arrives: its dimming fades in over the board and its content
// slides down into place (with reduced motion it only fades, quicker). The slide is the screen's
// draw offset, so its buttons take taps at their places all along; the screen's dim colour and
// offset are put back exactly when it is done or when another screen is shown.
#pragma once

namespace hexfront {

class Camera;
class Engine;
class UIPanel;

class ScreenIntro {
public:
    static constexpr double kSlideSeconds = 0.45;
    static constexpr double kDimSeconds = 0.4;
    static constexpr double kReducedSeconds = 0.2;

    ScreenIntro(Engine& engine, const Camera& camera) : engine_(engine), camera_(camera) {}

    // The screen's panel: its object is the screen, every element of it under it.
    void Start(UIPanel& panel);
    void SetReducedMotion(bool reduced) { reduced_ = reduced; }
    void Update();
    // Puts the screen back as the scene made it.
    void StopAll();
    int Playing() const { return panel_ ? 1 : 0; }

private:
    Engine& engine_;
    const Camera& camera_;  // its screen height sets how far the content slides
    UIPanel* panel_ = nullptr;  // the arriving screen's; on an object of the engine
    float dimAlpha_ = 0.0f;  // the panel's own dimming, given back at the end
    bool reduced_ = false;
    double start_ = 0.0;
};

}  // namespace hexfront
