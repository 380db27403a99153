/*
 * Each function returns a SparkStyle by value with all its fields set, so no default of the struct
 * shows through and a caller can change its copy freely.
 */
#include "feedback/SparkStyles.h"

namespace hexfront {

SparkStyle HitSparks(bool red) {
    // Designated initialisers must keep the order in which SparkStyle declares its fields, or this
    // does not compile. The side changes the colour alone.
    return {.color = red ? Color{1.0f, 0.3f, 0.22f, 1.0f} : Color{0.3f, 0.6f, 1.0f, 1.0f},
            .seconds = 0.4f, .particles = 5, .speedMin = 1.8f, .speedMax = 4.2f,
            .lift = 0.45f, .gravity = 7.0f, .size = 0.3f, .heat = 0.85f};
}

SparkStyle BlastDebris() {
    return {.color = {0.36f, 0.3f, 0.26f, 1.0f},
            .seconds = 1.0f, .particles = 20, .speedMin = 3.0f, .speedMax = 7.5f,
            .lift = 0.45f, .gravity = 14.0f, .size = 0.22f, .heat = 0.0f};
}

SparkStyle Dust() {
    return {.color = {0.72f, 0.66f, 0.56f, 1.0f},
            .seconds = 0.8f, .particles = 22, .speedMin = 1.0f, .speedMax = 2.6f,
            .lift = 0.05f, .gravity = 0.6f, .size = 0.32f, .heat = 0.0f};
}

SparkStyle BoxPuff() {
    return {.color = {1.0f, 0.85f, 0.3f, 1.0f},
            .seconds = 0.5f, .particles = 14, .speedMin = 1.5f, .speedMax = 3.5f,
            .lift = 0.5f, .gravity = 5.0f, .size = 0.18f, .heat = 0.8f};
}

}  // namespace hexfront
