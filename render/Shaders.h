// Shaders: the GLSL ES 3.00 programs, the same text on WebGL 2 and desktop OpenGL ES 3.0.
//
// The world program draws every mesh kind instanced: a model matrix, a colour and a few
// parameters per instance (pose and phase of a soldier's run or cheer, the material's look). The
// overlay draws screen-space quads instanced: the interface's pictures as small shape functions
// and text from the font's distance-field atlas.
//
// The overlay has three fragment programs, one body built three ways: plain rectangles, text, and
// the other pictures. A software rasteriser (a phone browser without a usable GPU, or a headless
// one) runs every branch of a shader for every pixel, so a screen's full-size tint drawn by one
// program for everything cost as much as drawing all the pictures over the whole screen.
#pragma once

namespace hexfront {

extern const char* const kWorldVertexShader;
extern const char* const kWorldFragmentShader;
extern const char* const kOverlayVertexShader;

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
    Hand = 9,
    Ring = 10,
};

// The overlay's fragment programs; quads are drawn in their order, a run of one program at a time.
enum class OverlayPass : int { Flat = 0, Text = 1, Shapes = 2 };
constexpr int kOverlayPassCount = 3;
OverlayPass PassOfShape(OverlayShape shape);

// A pass's fragment shader is its head (the version and the pass) followed by the shared body.
extern const char* const kOverlayFragmentHeads[kOverlayPassCount];
extern const char* const kOverlayFragmentBody;

// Soldier poses (the first world instance parameter).
enum class FigurePose : int { Idle = 0, Run = 1, Win = 2 };

}  // namespace hexfront
