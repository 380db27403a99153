// Shaders: the GLSL ES 3.00 programs, the same text on WebGL 2 and desktop OpenGL ES 3.0.
//
// The world program draws every mesh kind in batches (see MeshBatches): a model matrix, a colour
// and a few parameters per instance (pose and phase of a soldier's run or cheer, the material's
// look), read from a uniform block by the vertex's copy number. The
// overlay draws screen-space quads instanced: the interface's pictures as small shape functions
// and text from the font's distance-field atlas.
//
// The overlay has three fragment programs, one body built three ways: plain rectangles, text, and
// the other pictures. A software rasteriser (a phone browser without a usable GPU, or a headless
// one) runs every branch of a shader for every pixel, so a screen's full-size tint drawn by one
// program for everything cost as much as drawing all the pictures over the whole screen.
#pragma once

namespace hexfront {

// The world's vertex shader without its first lines: the version and BATCH, the instances a draw
// takes (the renderer adds them).
extern const char* const kWorldVertexShader;
extern const char* const kWorldFragmentShader;
extern const char* const kOverlayVertexShader;

// Far or crowded soldiers are drawn as sprites from an atlas of the figure (see FigureSprites):
// the atlas is drawn with the world's vertex shader and its own fragment shader, which keeps the
// light apart from the colour; the sprite's vertex shader (without its first lines, as the
// world's) turns a quad to the camera and picks the figure's turn and pose.
extern const char* const kFigureAtlasFragmentShader;
extern const char* const kFigureSpriteVertexShader;
extern const char* const kFigureSpriteFragmentShader;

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
