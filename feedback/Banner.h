// Banner: a short ribbon with a word ("Stage clear!") that drops in under the top bar, stays a
// moment and goes back up; with reduced motion it fades in and out where it stands instead.
#pragma once

#include <string_view>

namespace hexfront {

class Camera;
class Engine;
class GameObject;
class UICanvas;
class UIImage;
class UIText;

class Banner {
public:
    static constexpr double kInSeconds = 0.3;
    static constexpr double kStaySeconds = 1.2;
    static constexpr double kOutSeconds = 0.3;
    static constexpr double kReducedFadeSeconds = 0.15;

    Banner(Engine& engine, GameObject* canvas, const Camera& camera);

    void Show(std::string_view text);
    void SetReducedMotion(bool reduced) { reduced_ = reduced; }
    void Update();
    void StopAll();
    int Playing() const { return start_ >= 0.0 ? 1 : 0; }
    // The shown word, empty while no banner is up (for tests).
    std::string_view Text() const;

private:
    Engine& engine_;
    const Camera& camera_;       // its screen is the interface's window
    const UICanvas* canvas_ = nullptr;  // the top bar's height in each arrangement
    GameObject* ribbon_ = nullptr;  // owned by the engine
    UIImage* ribbonImage_ = nullptr;
    UIText* text_ = nullptr;
    bool reduced_ = false;
    double start_ = -1.0;
};

}  // namespace hexfront
