// SpriteInstance: one soldier drawn as a sprite (see FigureSprites), laid out as the sprite
// program reads it from its uniform block (three vec4 in std140).
#pragma once

namespace hexfront {

struct SpriteInstance {
    // The feet, and the figure's height.
    float x, y, z, scale;
    // Where it faces on the ground; pose and phase as a WorldInstance's parameters.
    float forwardX, forwardZ, pose, phase;
    // Its colour; its material's look, plus kSpriteCrest when the figure wears a crest.
    float r, g, b, look;
};
static_assert(sizeof(SpriteInstance) == 3 * 4 * sizeof(float),
              "three vec4, as the shader reads them");

inline constexpr float kSpriteCrest = 8.0f;

}  // namespace hexfront
