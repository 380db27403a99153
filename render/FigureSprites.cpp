/*
 * Paints one figure in many turns and poses into an offscreen texture, then draws soldiers as
 * camera-facing quads that look up their cell there. Prepare comes first: it makes the programs
 * and the texture once and calls DrawAtlas when the view has turned too far from the one last
 * painted. Draw may follow only when Prepare returned true. The pitch and yaw recorded by
 * DrawAtlas tie the two together, as Draw hands the painted yaw to the sprite shader. Both go
 * through the caller's MeshBatches and leave GL state changed behind them.
 */
#include "render/FigureSprites.h"

#include <cmath>
#include <string>

#include "render/GlPrograms.h"
#include "render/MeshShapes.h"
#include "render/Shaders.h"

namespace hexfront {

namespace {

constexpr float kPi = 3.14159265358979f;
// A cell in figure units (the figure 1 high, feet at 0): room for swinging limbs and for arms
// raised at the top of a cheer's jump.
constexpr float kHeight = 1.78f, kBottom = -0.28f;
// The width follows from the cell's pixels, so a texel covers the same length both ways: 1.78 * 24
// / 50 = 0.8544 wide, 0.0356 a texel. Changing one cell size alone changes how much room the
// figure has sideways.
constexpr float kWidth = kHeight * FigureSprites::kCellWidth / FigureSprites::kCellHeight,
                kLeft = -kWidth * 0.5f;
// Two halves side by side: the figures without their crest, then with it.
constexpr int kAtlasWidth = 2 * FigureSprites::kYaws * FigureSprites::kCellWidth;
constexpr int kAtlasHeight = FigureSprites::kRows * FigureSprites::kCellHeight;
// About 2.9 degrees, tested for pitch and yaw separately.
constexpr float kRepaintRadians = 0.05f;  // a turn of the camera that draws the atlas again

// A program made at once (the first frame that wants sprites waits for it), its shaders gone.
GLuint MakeProgram(const char* vertexHead, const char* vertexBody, const char* fragment,
                   std::string& problem) {
    // The link status is asked for before the shaders are deleted, as WhyNotLinked still needs
    // them to explain a failure. Only the first problem is kept. The program is returned even when
    // linking failed, so the destructor can free it.
    const GLuint vs = StartCompiling(GL_VERTEX_SHADER, vertexHead, vertexBody);
    const GLuint fs = StartCompiling(GL_FRAGMENT_SHADER, fragment);
    const GLuint p = StartLinking(vs, fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok && problem.empty()) problem = "sprites: " + WhyNotLinked(p, vs, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    return p;
}

// The camera's turn about the up axis and its pitch below the horizon, from where it looks.
float YawOf(const Vec3& f) {
    // Zero when looking along +z, a quarter turn when looking along +x; TurnedAboutUp turns the
    // same way, so turning +z by this yaw gives back the level part of the view.
    return std::atan2(f.x, f.z);
}
float PitchOf(const Vec3& f) {
    // Positive when looking down. The clamp matters because rounding can leave a unit vector's y
    // just past 1, where asin gives NaN.
    return std::asin(std::fmax(-1.0f, std::fmin(1.0f, -f.y)));
}

Vec3 TurnedAboutUp(const Vec3& v, float yaw) {
    const float c = std::cos(yaw), s = std::sin(yaw);
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

}  // namespace

// The GL context must still be current here. Names still zero were never made, so an object whose
// MakePrograms stopped halfway is freed correctly too.
FigureSprites::~FigureSprites() {
    if (atlasProgram_) glDeleteProgram(atlasProgram_);
    if (spriteProgram_) glDeleteProgram(spriteProgram_);
    if (atlas_) glDeleteTextures(1, &atlas_);
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
}

// Runs once, as Prepare remembers a failure and otherwise sees the program it made. The shader
// heads take the instance size, so each program must be drawn with the instance type named here.
bool FigureSprites::MakePrograms(const MeshBatches& batches) {
    const std::string worldHead = batches.ShaderHead(sizeof(WorldInstance));
    const std::string spriteHead = batches.ShaderHead(sizeof(SpriteInstance));
    atlasProgram_ =
        MakeProgram(worldHead.c_str(), kWorldVertexShader, kFigureAtlasFragmentShader, problem_);
    spriteProgram_ = MakeProgram(spriteHead.c_str(), kFigureSpriteVertexShader,
                                 kFigureSpriteFragmentShader, problem_);
    if (!problem_.empty()) return false;
    // Both programs read the block of MeshBatches from the same binding point; without this a
    // program would keep the default binding.
    for (GLuint p : {atlasProgram_, spriteProgram_})
        glUniformBlockBinding(p, glGetUniformBlockIndex(p, MeshBatches::kBlockName),
                              MeshBatches::kBinding);
    auto& a = atlasUniforms_;
    a.viewProj = glGetUniformLocation(atlasProgram_, "uViewProj");
    a.time = glGetUniformLocation(atlasProgram_, "uTime");
    a.camPos = glGetUniformLocation(atlasProgram_, "uCamPos");
    a.light = glGetUniformLocation(atlasProgram_, "uLight");
    a.viewDir = glGetUniformLocation(atlasProgram_, "uViewDir");
    auto& s = spriteUniforms_;
    s.viewProj = glGetUniformLocation(spriteProgram_, "uViewProj");
    s.time = glGetUniformLocation(spriteProgram_, "uTime");
    s.camRight = glGetUniformLocation(spriteProgram_, "uCamRight");
    s.camUp = glGetUniformLocation(spriteProgram_, "uCamUp");
    s.camForward = glGetUniformLocation(spriteProgram_, "uCamForward");
    s.camYaw = glGetUniformLocation(spriteProgram_, "uCamYaw");
    s.extent = glGetUniformLocation(spriteProgram_, "uExtent");
    s.cells = glGetUniformLocation(spriteProgram_, "uCells");
    s.rows = glGetUniformLocation(spriteProgram_, "uRows");
    s.atlas = glGetUniformLocation(spriteProgram_, "uAtlas");
    s.cellPixels = glGetUniformLocation(spriteProgram_, "uCellPixels");
    s.runPart = glGetUniformLocation(spriteProgram_, "uRunPart");
    // Needs the uniform locations looked up just above.
    SetAtlasLayout();

    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    // A single level of fixed size, which is complete only with a minifying filter that asks for
    // no mipmaps.
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, kAtlasWidth, kAtlasHeight);
    // One texel a pixel, the nearest: a software rasteriser pays for every filtered sample.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    // Must match the texture's size. The depth lets a figure's near limbs hide the far ones
    // whatever order their triangles come in.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, kAtlasWidth, kAtlasHeight);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, atlas_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // The check looks at the framebuffer bound now, so it has to come before the unbinding.
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) problem_ = "the sprite atlas cannot be drawn into";
    return complete;
}

void FigureSprites::SetAtlasLayout() {
    const auto& u = spriteUniforms_;
    // glUniform calls write to the program in use, so it is bound for these lines.
    glUseProgram(spriteProgram_);
    glUniform4f(u.extent, kLeft, kBottom, kWidth, kHeight);
    glUniform2f(u.cells, static_cast<float>(kYaws), static_cast<float>(kRows));
    glUniform2f(u.rows, static_cast<float>(kRunFrames), static_cast<float>(kCheerFrames));
    glUniform2f(u.cellPixels, static_cast<float>(kCellWidth), static_cast<float>(kCellHeight));
    // In cell units: x from -0.34 to 0.34, y from -0.26 to 1.16 of the figure's height.
    glUniform4f(u.runPart, (-0.34f - kLeft) / kWidth, (-0.26f - kBottom) / kHeight, 0.68f / kWidth,
                1.42f / kHeight);
    // Texture unit 0, where Draw binds the atlas.
    glUniform1i(u.atlas, 0);
    glUseProgram(0);
}

bool FigureSprites::Prepare(MeshBatches& batches, int figureMesh, const Vec3& forward,
                            const Vec3& light) {
    // A failure is final for this object: later calls return at once and do not compile again each
    // frame.
    if (failed_) return false;
    if (!spriteProgram_ && !MakePrograms(batches)) {
        failed_ = true;
        return false;
    }
    const float pitch = PitchOf(forward);
    // atlasPitch_ starts at -10, which no asin result comes near, so the first call always paints.
    // Where the yaw jumps from pi to -pi the difference is nearly a full turn, which costs one
    // extra painting and nothing else.
    if (std::fabs(pitch - atlasPitch_) > kRepaintRadians ||
        std::fabs(YawOf(forward) - atlasYaw_) > kRepaintRadians)
        DrawAtlas(batches, figureMesh, forward, light);
    return true;
}

void FigureSprites::DrawAtlas(MeshBatches& batches, int figureMesh, const Vec3& forward,
                              const Vec3& light) {
    // Recorded first, as the camera and the light below are worked out from these, and Prepare
    // compares later views with them.
    atlasPitch_ = PitchOf(forward);
    atlasYaw_ = YawOf(forward);
    // The atlas's own camera looks along +z tilted down by the pitch; the world turned with it.
    const float cp = std::cos(atlasPitch_), sp = std::sin(atlasPitch_);
    const Vec3 right{1.0f, 0.0f, 0.0f}, up{0.0f, cp, sp}, along{0.0f, -sp, cp};

    // Every cell: the figure at its turn and pose, standing where its cell is.
    cells_.clear();
    // The crest picks the half, so columns 0 to 15 are without it and 16 to 31 with it. Row 0
    // stands, rows 1 to 8 run and rows 9 to 16 cheer.
    for (int crest = 0; crest < 2; ++crest)
        for (int row = 0; row < kRows; ++row)
            for (int yaw = 0; yaw < kYaws; ++yaw) {
                // Puts the feet 0.4272 right of the cell's left edge and, on the next line, 0.28
                // above its bottom, leaving the margins of kLeft and kBottom.
                const float x = static_cast<float>(crest * kYaws + yaw) * kWidth - kLeft;
                const float y = static_cast<float>(row) * kHeight - kBottom;
                float pose = 0.0f, t = 0.0f;
                if (row > kRunFrames) {
                    pose = 2.0f;
                    // Takes the middle of each of the eight equal parts of the time from 0 to pi /
                    // 0.45: row 9 gives 0.5 / 8 * 6.98 = 0.436.
                    t = (static_cast<float>(row - 1 - kRunFrames) + 0.5f) / kCheerFrames * kPi /
                        0.45f;
                } else if (row > 0) {
                    pose = 1.0f;
                    // The middle of each eighth of a full turn: row 1 gives 0.393, row 8 gives
                    // 5.89.
                    t = (static_cast<float>(row - 1) + 0.5f) / kRunFrames * 2.0f * kPi;
                }
                WorldInstance cell;
                // Cells are laid out along the camera's own right and up, so the grid stays flat
                // to the view at any pitch. Neighbouring columns differ by 22.5 degrees.
                cell.model = Mat4::Trs(
                    right * x + up * y,
                    Quat::FromYawDegrees(static_cast<float>(yaw) * 360.0f / kYaws), {1, 1, 1});
                cell.color = {1.0f, 0.0f, 0.0f, 1.0f};  // pure red: the face shows in green
                cell.params[0] = pose;
                cell.params[1] = t;
                cell.params[2] = 0.0f;
                cell.params[3] = crest ? 2.0f : 0.0f;  // the world program's mark for a crest
                cells_.push_back(cell);
            }

    // Seen from the atlas's camera, without perspective: x along right, y along up, the whole
    // atlas in view.
    Mat4 view;
    // Scales the whole grid, 32 * 0.8544 = 27.34 wide and 17 * 1.78 = 30.26 high, to the two units
    // of clip space.
    const float sx = 2.0f / (2 * kYaws * kWidth), sy = 2.0f / (kRows * kHeight);
    // Stored column by column. The last column moves the grid's lower left corner from 0 to -1, so
    // the right edge lands at 27.34 * 0.0731 - 1 = 1.
    view.m = {right.x * sx, up.x * sy, along.x, 0, right.y * sx, up.y * sy, along.y, 0,
              right.z * sx, up.z * sy, along.z, 0, -1.0f,        -1.0f,     0.0f,    1.0f};
    // The atlas's camera always has yaw 0, so the light is turned back by the real yaw and falls
    // on the figures from the same side as seen by the viewer.
    const Vec3 atlasLight = TurnedAboutUp(light, -atlasYaw_);
    // So far back that the directions from all cells to the eye are nearly parallel, in keeping
    // with a view without perspective.
    const Vec3 eye = along * -1000.0f;

    // The viewport, clear colour, depth and blend settings made here are not put back, and
    // framebuffer 0 is bound at the end. The caller sets its own target and viewport after
    // Prepare.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, kAtlasWidth, kAtlasHeight);
    // Texels that no figure covers stay zero in all four channels.
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(atlasProgram_);
    glUniformMatrix4fv(atlasUniforms_.viewProj, 1, GL_FALSE, view.m.data());
    glUniform1f(atlasUniforms_.time, 0.0f);
    glUniform3f(atlasUniforms_.camPos, eye.x, eye.y, eye.z);
    glUniform3f(atlasUniforms_.light, atlasLight.x, atlasLight.y, atlasLight.z);
    glUniform3f(atlasUniforms_.viewDir, along.x, along.y, along.z);
    // Upload takes one span for each mesh from 0 on, so the meshes before the figure's get default
    // ones and only the last carries the cells.
    std::vector<MeshBatches::Span> spans(static_cast<std::size_t>(figureMesh) + 1);
    spans.back() = {cells_.data(), cells_.size()};
    batches.Upload(spans.data(), figureMesh + 1);
    batches.Draw(figureMesh);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

int FigureSprites::Draw(MeshBatches& batches, int spriteMesh, const Mat4& viewProj,
                        const Vec3& forward, float seconds) {
    const float yaw = YawOf(forward), pitch = PitchOf(forward);
    // The same three axes DrawAtlas uses, turned by the camera's yaw, so a quad faces the view as
    // its cell was painted; along comes out equal to a unit forward.
    const Vec3 right = TurnedAboutUp({1.0f, 0.0f, 0.0f}, yaw);
    const Vec3 up = TurnedAboutUp({0.0f, std::cos(pitch), std::sin(pitch)}, yaw);
    const Vec3 along = TurnedAboutUp({0.0f, -std::sin(pitch), std::cos(pitch)}, yaw);
    glDisable(GL_CULL_FACE);
    glUseProgram(spriteProgram_);
    const auto& u = spriteUniforms_;
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, viewProj.m.data());
    glUniform1f(u.time, seconds);
    glUniform3f(u.camRight, right.x, right.y, right.z);
    glUniform3f(u.camUp, up.x, up.y, up.z);
    glUniform3f(u.camForward, along.x, along.y, along.z);
    // The yaw the cells were painted for, not the present one, which may differ by up to 0.05
    // radians.
    glUniform1f(u.camYaw, atlasYaw_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    return batches.Draw(spriteMesh);
}

}  // namespace hexfront
