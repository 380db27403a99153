// Motion: the small curves the feedback effects are animated with, as functions of an effect's
// progress from 0 (it starts) to 1 (it is over). Effects keep their start time and read the
// engine's clock each frame, so they run in simulated time like the game and need no tweens.
#pragma once

#include <algorithm>
#include <cmath>

namespace hexfront::motion {

inline constexpr float kPi = 3.14159265f;

inline float Clamp01(float u) { return std::clamp(u, 0.0f, 1.0f); }

// How far an effect begun at start and lasting seconds has come at now, 0 to 1.
inline float Progress(double now, double start, double seconds) {
    return seconds > 0.0 ? Clamp01(static_cast<float>((now - start) / seconds)) : 1.0f;
}

inline float EaseOut(float u) { return u * (2.0f - u); }
inline float EaseIn(float u) { return u * u; }
// Overshoots a little before it settles, for things that pop into place.
inline float EaseOutBack(float u) {
    const float k = 1.7f;
    const float v = u - 1.0f;
    return 1.0f + v * v * ((k + 1.0f) * v + k);
}
// Up and back down: 0 at both ends, 1 in the middle.
inline float Bump(float u) { return std::sin(kPi * Clamp01(u)); }
inline float Lerp(float a, float b, float u) { return a + (b - a) * u; }

}  // namespace hexfront::motion
