// Shaders: the GLSL ES 3.00 programs, the same text on WebGL 2 and desktop OpenGL ES 3.0.
//
// The world program draws every mesh kind instanced: a model matrix, a colour and a few
// parameters per instance (pose and phase of a soldier's run or cheer, the material's look). The
// overlay program draws screen-space quads instanced: the interface's pictures as small shape
// functions and text from the font's distance-field atlas.
#pragma once

namespace hexfront {

extern const char* const kWorldVertexShader;
extern const char* const kWorldFragmentShader;
extern const char* const kOverlayVertexShader;
extern const char* const kOverlayFragmentShader;

// Overlay shapes (the first instance parameter).
enum class OverlayShape : int {
    Rect = 0,
    Button = 1,
    Circle = 2,
    Glyph = 3,
    Coin = 4,
    Gear = 5,
    Switch = 6,
    Mark = 7,
    Track = 8,
};

// Soldier poses (the first world instance parameter).
enum class FigurePose : int { Idle = 0, Run = 1, Win = 2 };

}  // namespace hexfront
