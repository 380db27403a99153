// FigureSprites: soldiers drawn as sprites, for far figures and dense crowds.
//
// A software rasteriser pays for every small triangle, so a thousand soldiers of a few hundred
// vertices each cost it several times the rest of the picture. A sprite is two triangles. The
// sprites come from an atlas of the full figure, drawn once by the world's own vertex shader (so
// they move and are lit as the figures are) from the camera's pitch, at kYaws turns and in every
// pose: standing, kRunFrames of the run and kCheerFrames of the cheer. The atlas keeps what the
// light is made of rather than a colour (the normal's height, the sun on it, the highlight, the
// part), so one atlas serves every side's colour, and a pixel takes one texel, unfiltered.
//
// Everything here is made when a frame first wants sprites (a program compiles, the atlas is
// drawn in that frame), so a page that never shows a big crowd never pays for it; the atlas is
// drawn again if the camera's pitch changes.
#pragma once

#include <string>
#include <vector>

#include "render/GlHeaders.h"
#include "render/Mat4.h"
#include "render/MeshBatches.h"
#include "render/SpriteInstance.h"
#include "render/WorldInstance.h"

namespace hexfront {

class FigureSprites {
  public:
    static constexpr int kYaws = 16;
    static constexpr int kRunFrames = 8;
    static constexpr int kCheerFrames = 8;
    static constexpr int kRows = 1 + kRunFrames + kCheerFrames;
    static constexpr int kCellWidth = 24;  // pixels of a cell in the atlas
    static constexpr int kCellHeight = 50;

    FigureSprites() = default;
    ~FigureSprites();
    FigureSprites(const FigureSprites&) = delete;
    FigureSprites& operator=(const FigureSprites&) = delete;

    // Makes the programs and the atlas for a camera looking along forward, unless they are
    // ready for it. figureMesh is the full figure's mesh in batches. False if it cannot be done
    // (a problem is set): the caller then draws the figures as meshes.
    bool Prepare(MeshBatches& batches, int figureMesh, const Vec3& forward, const Vec3& light);
    const std::string& problem() const { return problem_; }

    // Draws the sprites uploaded as mesh spriteMesh of batches (a unit quad, with instances of
    // SpriteInstance). Returns draw calls.
    int Draw(MeshBatches& batches, int spriteMesh, const Mat4& viewProj, const Vec3& forward,
             float seconds);

  private:
    bool MakePrograms(const MeshBatches& batches);
    // The sprite program's uniforms that never change (a program keeps them): set once.
    void SetAtlasLayout();
    void DrawAtlas(MeshBatches& batches, int figureMesh, const Vec3& forward, const Vec3& light);

    GLuint atlasProgram_ = 0;  // the world's vertex shader with the atlas's fragment shader
    GLuint spriteProgram_ = 0;
    GLuint atlas_ = 0;  // the texture: two layers side by side
    GLuint framebuffer_ = 0;
    GLuint depth_ = 0;
    float atlasPitch_ = -10.0f;  // the camera's pitch and turn the atlas was drawn for (radians)
    float atlasYaw_ = 0.0f;
    std::vector<WorldInstance> cells_;  // the atlas's: one figure a cell
    bool failed_ = false;
    std::string problem_;
    struct {
        GLint viewProj = -1, time = -1, camPos = -1, light = -1, viewDir = -1;
    } atlasUniforms_;
    struct {
        GLint viewProj = -1, time = -1, camRight = -1, camUp = -1, camForward = -1, camYaw = -1;
        GLint extent = -1, cells = -1, rows = -1, atlas = -1, cellPixels = -1, runPart = -1;
    } spriteUniforms_;
};

}  // namespace hexfront
