// ScreenIntro: how a result screen arrives: its dimming fades in over the board and its content
// slides down into place (with reduced motion it only fades, quicker). It moves the screen's root
// object, at the interface origin with every element of the screen under it, and puts it and the
// screen's dim colour back exactly when it is done or when another screen is shown.
#pragma once

namespace hexfront {

class Camera;
class Engine;
class GameObject;
class UIPanel;

class ScreenIntro {
public:
    static constexpr double kSlideSeconds = 0.45;
    static constexpr double kDimSeconds = 0.4;
    static constexpr double kReducedSeconds = 0.2;

    ScreenIntro(Engine& engine, const Camera& camera) : engine_(engine), camera_(camera) {}

    void Start(GameObject& screen, UIPanel& panel);
    void SetReducedMotion(bool reduced) { reduced_ = reduced; }
    void Update();
    // Puts the screen back as the scene made it.
    void StopAll();
    int Playing() const { return screen_ ? 1 : 0; }

private:
    Engine& engine_;
    const Camera& camera_;  // its screen height sets how far the content slides
    GameObject* screen_ = nullptr;  // the arriving screen's root; owned by the engine
    UIPanel* panel_ = nullptr;
    float dimAlpha_ = 0.0f;  // the panel's own dimming, given back at the end
    bool reduced_ = false;
    double start_ = 0.0;
};

}  // namespace hexfront
