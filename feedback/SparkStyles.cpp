#include "feedback/SparkStyles.h"

namespace hexfront {

SparkStyle HitSparks(bool red) {
    SparkStyle s;
    s.color = red ? Color{1.0f, 0.3f, 0.22f, 1.0f} : Color{0.3f, 0.6f, 1.0f, 1.0f};
    s.seconds = 0.4f;
    s.particles = 5;
    s.speedMin = 1.8f;
    s.speedMax = 4.2f;
    s.lift = 0.45f;
    s.gravity = 7.0f;
    s.size = 0.3f;
    s.heat = 0.85f;
    return s;
}

SparkStyle BlastDebris() {
    SparkStyle s;
    s.color = {0.36f, 0.3f, 0.26f, 1.0f};
    s.seconds = 1.0f;
    s.particles = 20;
    s.speedMin = 3.0f;
    s.speedMax = 7.5f;
    s.lift = 0.45f;
    s.gravity = 14.0f;
    s.size = 0.22f;
    s.heat = 0.0f;
    return s;
}

SparkStyle Dust() {
    SparkStyle s;
    s.color = {0.72f, 0.66f, 0.56f, 1.0f};
    s.seconds = 0.8f;
    s.particles = 22;
    s.speedMin = 1.0f;
    s.speedMax = 2.6f;
    s.lift = 0.05f;
    s.gravity = 0.6f;
    s.size = 0.32f;
    s.heat = 0.0f;
    return s;
}

SparkStyle BoxPuff() {
    SparkStyle s;
    s.color = {1.0f, 0.85f, 0.3f, 1.0f};
    s.seconds = 0.5f;
    s.particles = 14;
    s.speedMin = 1.5f;
    s.speedMax = 3.5f;
    s.lift = 0.5f;
    s.gravity = 5.0f;
    s.size = 0.18f;
    s.heat = 0.8f;
    return s;
}

}  // namespace hexfront
