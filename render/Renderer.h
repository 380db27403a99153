// Renderer: draws the engine's scene graph with OpenGL ES 3.0 / WebGL 2. It only reads the scene.
//
// A frame is drawn in named stages: collect the world (one instance list per mesh kind, plus
// wires and explosion particles drawn as boxes), choose the soldiers' detail (far or crowded
// figures take the simpler mesh or a sprite), collect the overlay (world labels projected to the
// screen, then the interface in creation order), then draw the world in batches of instances
// (see MeshBatches) and the overlay in order, one instanced call per run of quads that share a
// fragment program. World labels are laid out so none covers another (see LabelLayout). The
// scene's drawable components come from DrawLists, so a frame walks only those. The instance
// lists are kept between frames, so a steady frame allocates nothing.
//
// Getting ready to draw (shaders, meshes, the font's texture) can be done in steps, one a call,
// so a page can spread it over frames and stay responsive; shaders compile in the background
// where the driver can. A page may also keep a still picture: when a frame would draw exactly
// what the last one drew, nothing is sent to the GPU and the shown picture stays.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "render/FigureDetail.h"
#include "render/FigureSprites.h"
#include "render/SoldierFigures.h"
#include "render/FontAtlas.h"
#include "render/LabelLayout.h"
#include "render/GlHeaders.h"
#include "render/Mat4.h"
#include "render/MeshBatches.h"
#include "render/MeshShapes.h"
#include "render/Shaders.h"
#include "render/ViewFit.h"
#include "render/WorldInstance.h"

namespace hexfront {

class Camera;
class DrawLists;
class Engine;
class GameObject;
class MeshRenderer;
struct Material;

struct RenderStats {
    int drawCalls = 0;
    int worldInstances = 0;
    int simpleFigures = 0;           // soldiers drawn as the simpler mesh
    int spriteFigures = 0;           // soldiers drawn as sprites
    // The share of the device's pixel ratio a front end should draw at (see CrowdResolution).
    float resolution = 1.0f;
    int overlayQuads = 0;
    std::int64_t framesDrawn = 0;    // since the start, pictures sent to the GPU
    std::int64_t framesKept = 0;     // since the start, frames that kept the shown picture
};

class Renderer {
public:
    Renderer() = default;
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    enum class Preparing { Working, Ready, Failed };

    // Needs a current GL context; the font's atlas is copied to the GPU. False with problem() set.
    bool Init(const FontAtlas& font);
    // The same work one step a call: Working until the last step, then Ready (or Failed with
    // problem() set). Each step is short; shaders finish compiling between calls.
    Preparing Prepare(const FontAtlas& font);
    bool ready() const { return stage_ == Stage::Ready; }
    const std::string& problem() const { return problem_; }

    // When set, a frame that would draw the same picture as the last one draws nothing. Only for
    // a front end whose shown picture stays until it draws again (a browser canvas).
    void KeepStillPictures(bool keep) { keepStill_ = keep; }

    // Whether shaders compile in the background (KHR_parallel_shader_compile is on). A front end
    // that turned it on says so; otherwise the renderer asks the driver's extension list.
    void SetParallelCompile(bool on) { parallelCompile_ = on ? 1 : 0; }

    // Draws the scene seen by camera into a framebuffer of the given device pixels. fit is the
    // front end's mapping of the window to the shared screen space; seconds drives the figures'
    // animation only.
    void Draw(Engine& engine, const Camera& camera, int framebufferWidth, int framebufferHeight,
              const ViewFit& fit, double seconds);

    const RenderStats& stats() const { return stats_; }

private:
    struct OverlayQuad {
        float rect[4];
        float uv[4];
        Color color;
        float params[4];
    };
    enum class Stage { CompileShaders, BuildMeshes, BuildOverlay, LinkPrograms, Ready, Failed };

    void CompilePrograms();
    // The world's program, then the overlay's, one a pass; with the shaders each was linked from.
    static constexpr int kProgramCount = 1 + kOverlayPassCount;
    GLuint ProgramAt(int k) const;
    bool ProgramCompiled(int k) const;
    void CheckLinked(int k);
    bool FinishPrograms();
    void UseOverlayPass(OverlayPass pass, const ViewFit& fit, int framebufferWidth);
    void BuildMeshes();
    void BuildOverlay(const FontAtlas& font);

    // Stages of a frame.
    void CollectWorld(Engine& engine, const DrawLists& lists, float framebufferHeight);
    // The lists as the batches take them: one per drawn mesh, soldiers' from figures_.
    void SpanLists();
    void CollectRenderer(const GameObject& object, const MeshRenderer& renderer);
    // Sprites need their atlas, made the first time they are drawn; without it they are meshes.
    void PrepareSprites();
    void CollectLine(const class LineRenderer& line);
    void CollectParticles(Engine& engine, const class ParticleEffect& effect);
    void CollectLabels(const DrawLists& lists, const Camera& camera, const ViewFit& fit);
    void CollectInterface(const DrawLists& lists, const ViewFit& fit);
    bool SameAsShown(int framebufferWidth, int framebufferHeight, const ViewFit& fit);
    void DrawWorld(double seconds);
    void DrawOverlay(const ViewFit& fit, int framebufferWidth);

    // depth is the depth-buffer value the text is tested against (-1: in front of the world).
    void AddText(const std::string& text, float capPixels, float x, float y, int align, Color color,
                 bool rim, float depth = -1.0f);
    void AddQuad(float x, float y, float w, float h, OverlayShape shape, Color color, float variant = 0.0f);

    // A world label on the screen this frame, before it is laid out clear of the others.
    struct ShownLabel {
        const class TextLabel* label;  // not owned
        Vec2 at;
        float cap;
        float depth;
    };

    Mat4 viewProj_;  // of this frame's camera; world labels are depth-tested with it
    Vec3 camPos_{};
    Vec3 camForward_{0.0f, 0.0f, 1.0f};
    MeshBatches batches_;
    FigureSprites sprites_;
    CrowdResolution resolution_;
    // One list per mesh kind, reused every frame; soldiers are in figures_.
    std::array<std::vector<WorldInstance>, kMeshKindCount> instances_;
    SoldierFigures figures_;
    std::array<MeshBatches::Span, kDrawMeshCount> spans_{};
    std::vector<OverlayQuad> overlay_;                                   // reused every frame
    std::vector<GlyphQuad> glyphs_;                                      // scratch for layout
    std::vector<ShownLabel> shownLabels_;                                // reused every frame
    LabelLayout labelLayout_;
    // What the shown picture was drawn from, to tell a still frame (only kept when keepStill_).
    struct Shown {
        std::array<std::vector<WorldInstance>, kMeshKindCount> instances;
        std::vector<WorldInstance> full, simple;
        std::vector<SpriteInstance> sprites;
        std::vector<OverlayQuad> overlay;
        Mat4 viewProj;
        float scalars[4] = {};  // framebuffer size, screen size
        bool valid = false;
    } shown_;
    bool keepStill_ = false;
    Stage stage_ = Stage::CompileShaders;
    int parallelCompile_ = -1;      // 1: shaders compile in the background; -1: not known yet
    int programsChecked_ = 0;       // programs whose link result has been read
    // While compiling (released once linked): the world's two, then the overlay's vertex shader
    // and its fragment shaders, one a pass.
    static constexpr int kShaderCount = 3 + kOverlayPassCount;
    GLuint shaders_[kShaderCount] = {};
    const FontAtlas* font_ = nullptr;  // not owned; outlives the renderer
    GLuint worldProgram_ = 0;
    std::string worldVertexHead_;  // the world vertex shader's version and batch size
    struct OverlayProgram {
        GLuint program = 0;
        GLint uScreen = -1, uPixel = -1, uSpread = -1, uFont = -1, uRimPixels = -1;
    };
    std::array<OverlayProgram, kOverlayPassCount> overlayPrograms_{};
    GLuint overlayVao_ = 0;
    GLuint overlayCorners_ = 0;
    GLuint overlayBuffer_ = 0;
    std::size_t overlayBytes_ = 0;  // the overlay buffer's size
    GLuint fontTexture_ = 0;
    GLint uViewProj_ = -1, uTime_ = -1, uCamPos_ = -1, uLight_ = -1;
    RenderStats stats_;
    std::string problem_;
};

}  // namespace hexfront
