/*
 * Turns the engine's visible objects into GL draw calls: instanced meshes for the world, then
 * instanced quads for labels and interface. Prepare is called until it stops returning Working,
 * and Draw does nothing before the Ready stage. Each Draw sets the camera members, collects
 * instances_, figures_ and overlay_ from them, and compares the result with the copy in shown_; an
 * unchanged picture is left on the screen. Otherwise the world is drawn first, because the overlay
 * is tested against the depth it leaves. Both drawing steps put back the GL state that the next
 * one counts on.
 */
#include "render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/LineRenderer.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleEffect.h"
#include "platform/TextLabel.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "render/DrawLists.h"
#include "render/ExactType.h"
#include "render/GlPrograms.h"
#include "render/Shaders.h"

namespace hexfront {

namespace {

constexpr Color kSky{0.55f, 0.78f, 0.95f, 1.0f};
constexpr int kTextLeft = 0, kTextCenter = 1, kTextRight = 2;
constexpr float kLabelLift = 1.5f;  // world units a label is tested in front of its anchor
// The least capital height of a world label, in CSS pixels: below it a number is hard to read and
// its dark rim cannot be kept 2 pixels wide.
constexpr float kSmallestLabelCssPixels = 16.0f;
// A text's dark rim is at least this wide, in CSS pixels (a little over 2, as its edges are soft).
constexpr float kLeastRimCssPixels = 2.5f;
const Vec3 kLight = Normalized(Vec3{0.35f, 0.85f, -0.4f});  // towards the sun

constexpr GLenum kCompletionStatus = 0x91B1;  // GL_COMPLETION_STATUS_KHR

// Matches any part of the extension list, so a name can be given without its vendor prefix. A null
// list, which GL returns on error, counts as not having the extension.
bool HasExtension(const char* part) {
    const auto* list = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return list && std::strstr(list, part) != nullptr;
}

// Compares raw bytes, so the items must be plain data without pointers to content. Equal values
// with different bytes, such as 0 and -0, count as different, which costs no more than a redraw.
// The empty case is settled first because data() may then be null.
template <typename T>
bool SameItems(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// With a buffer bound, GL reads the pointer argument of glVertexAttribPointer as a byte offset
// into that buffer.
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// The shader gets the look as a float holding the enumerator's number; an object without a
// material gets 0.
float LookOf(const Material* m) { return m ? static_cast<float>(static_cast<int>(m->look)) : 0.0f; }

// Hashes two numbers with no stored state: the same seed and index give the same result every
// frame, which is what keeps a particle on its path in CollectParticles.
std::uint32_t Mix(std::uint32_t a, std::uint32_t b) {
    std::uint32_t h = a * 0x9e3779b1u ^ (b + 0x7f4a7c15u + (a << 6) + (a >> 2));
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    return h;
}
// Maps the low 16 bits to 0 to 1, both ends included: 0 gives 0 and 0xffff gives exactly 1.
float Unit(std::uint32_t h) { return static_cast<float>(h & 0xffffu) / 65535.0f; }

// Gives the first component that Exactly accepts as a T, or null; the object keeps ownership.
template <class T>
const T* Find(const GameObject& o) {
    for (const auto& c : o.components())
        if (const T* t = Exactly<T>(*c)) return t;
    return nullptr;
}

struct SpriteLook {
    OverlayShape shape;
    float variant;
};

// Maps a sprite name to the shape the overlay shader draws and a variant that picks its state, for
// instance 0 or 1 for a switch. A name not listed falls through to a plain button, so a misspelt
// one still shows something.
SpriteLook LookOfSprite(const std::string& sprite) {
    if (sprite.empty()) return {OverlayShape::Rect, 0};
    if (sprite == "coin") return {OverlayShape::Coin, 0};
    if (sprite == "button") return {OverlayShape::Button, 0};
    if (sprite == "settings") return {OverlayShape::Gear, 0};
    if (sprite == "switch_on") return {OverlayShape::Switch, 1};
    if (sprite == "switch_off") return {OverlayShape::Switch, 0};
    if (sprite == "mark_empty") return {OverlayShape::Mark, 0};
    if (sprite == "mark_passed") return {OverlayShape::Mark, 1};
    if (sprite == "mark_current") return {OverlayShape::Mark, 2};
    if (sprite == "mark_end") return {OverlayShape::Mark, 3};
    if (sprite == "bar_track") return {OverlayShape::Track, 0};
    if (sprite == "hand") return {OverlayShape::Hand, 0};
    if (sprite == "ring") return {OverlayShape::Ring, 0};
    if (sprite == "confetti" || sprite == "flash") return {OverlayShape::Rect, 0};
    return {OverlayShape::Button, 0};
}

}  // namespace

// The GL context must still be current here. Names are tested because Prepare may have stopped at
// any stage; the shaders are non-zero only when FinishPrograms has not yet run.
Renderer::~Renderer() {
    if (overlayVao_) glDeleteVertexArrays(1, &overlayVao_);
    if (overlayCorners_) glDeleteBuffers(1, &overlayCorners_);
    if (overlayBuffer_) glDeleteBuffers(1, &overlayBuffer_);
    if (fontTexture_) glDeleteTextures(1, &fontTexture_);
    if (worldProgram_) glDeleteProgram(worldProgram_);
    for (const OverlayProgram& o : overlayPrograms_)
        if (o.program) glDeleteProgram(o.program);
    for (GLuint sh : shaders_)
        if (sh) glDeleteShader(sh);
}

// The blocking way to get ready: it calls Prepare over and over, polling while the driver
// compiles.
bool Renderer::Init(const FontAtlas& font) {
    Preparing p = Preparing::Working;
    while (p == Preparing::Working) p = Prepare(font);
    return p == Preparing::Ready;
}

// Does one stage a call, so the caller can show frames in between. Once Ready or Failed is
// reached, further calls repeat that answer without work. The font is kept by pointer and must
// outlive the renderer's use of it.
Renderer::Preparing Renderer::Prepare(const FontAtlas& font) {
    switch (stage_) {
        case Stage::CompileShaders:
            font_ = &font;
            // Compiling is started first, so a driver that compiles in the background can work
            // while the mesh and overlay stages run. It also initialises batches_, which
            // BuildMeshes fills.
            CompilePrograms();
            stage_ = Stage::BuildMeshes;
            return Preparing::Working;
        case Stage::BuildMeshes:
            BuildMeshes();
            stage_ = Stage::BuildOverlay;
            return Preparing::Working;
        case Stage::BuildOverlay:
            BuildOverlay(font);
            stage_ = Stage::LinkPrograms;
            return Preparing::Working;
        case Stage::LinkPrograms:
            // One program a call: asking for a result before the driver is done would wait for
            // it here, and even a finished one waits for the GPU's current task (a browser's GPU
            // may be busy presenting frames), so each wait gets a call of its own.
            if (!ProgramCompiled(programsChecked_)) return Preparing::Working;
            // A failed link is only noted here; the remaining programs are still checked, and
            // FinishPrograms turns the note into the Failed stage.
            CheckLinked(programsChecked_);
            if (++programsChecked_ < kProgramCount) return Preparing::Working;
            stage_ = FinishPrograms() ? Stage::Ready : Stage::Failed;
            return stage_ == Stage::Ready ? Preparing::Ready : Preparing::Failed;
        case Stage::Ready:
            return Preparing::Ready;
        case Stage::Failed:
            break;
    }
    return Preparing::Failed;
}

// Starts all compiling and linking without asking for any result, since asking could wait for the
// driver. The slots of shaders_ are fixed: 0 and 1 are the world's pair, 2 is the overlay's shared
// vertex shader and 3 + k is the fragment shader of pass k. CheckLinked relies on that order.
void Renderer::CompilePrograms() {
    // A negative value means the extension has not been looked up yet.
    if (parallelCompile_ < 0) parallelCompile_ = HasExtension("parallel_shader_compile") ? 1 : 0;
    batches_.Init(kDrawMeshCount);
    worldVertexHead_ = batches_.ShaderHead(sizeof(WorldInstance));
    shaders_[0] = StartCompiling(GL_VERTEX_SHADER, worldVertexHead_.c_str(), kWorldVertexShader);
    shaders_[1] = StartCompiling(GL_FRAGMENT_SHADER, kWorldFragmentShader);
    shaders_[2] = StartCompiling(GL_VERTEX_SHADER, kOverlayVertexShader);
    for (int k = 0; k < kOverlayPassCount; ++k)
        shaders_[3 + k] = StartCompiling(GL_FRAGMENT_SHADER, kOverlayFragmentHeads[k], kOverlayFragmentBody);
    worldProgram_ = StartLinking(shaders_[0], shaders_[1]);
    for (int k = 0; k < kOverlayPassCount; ++k)
        overlayPrograms_[static_cast<std::size_t>(k)].program = StartLinking(shaders_[2], shaders_[3 + k]);
}

// Numbers the programs for the link checks: 0 is the world's, and k from 1 up is overlay pass k -
// 1.
GLuint Renderer::ProgramAt(int k) const {
    return k == 0 ? worldProgram_ : overlayPrograms_[static_cast<std::size_t>(k - 1)].program;
}

// Without the extension there is no way to ask without waiting, so the answer is yes and the wait
// happens in CheckLinked.
bool Renderer::ProgramCompiled(int k) const {
    if (parallelCompile_ != 1) return true;
    GLint done = 0;
    glGetProgramiv(ProgramAt(k), kCompletionStatus, &done);
    return done != 0;
}

void Renderer::CheckLinked(int k) {
    GLint ok = 0;
    glGetProgramiv(ProgramAt(k), GL_LINK_STATUS, &ok);
    // The first failure is kept, and later ones do not overwrite it.
    if (ok || !problem_.empty()) return;
    // The world's shaders come first, then the overlay's vertex shader and its passes' fragments.
    const GLuint vs = k == 0 ? shaders_[0] : shaders_[2];
    // Program 1 is overlay pass 0, whose fragment shader is in slot 3, hence 2 + k.
    const GLuint fs = k == 0 ? shaders_[1] : shaders_[2 + k];
    problem_ = WhyNotLinked(ProgramAt(k), vs, fs);
}

// Runs after every program has been checked, because WhyNotLinked is handed the shaders that are
// deleted here. Shaders still attached to a program are only marked for deletion, so the linked
// programs go on working. Zeroing the names keeps the destructor from deleting them again.
bool Renderer::FinishPrograms() {
    for (GLuint& sh : shaders_) {
        glDeleteShader(sh);
        sh = 0;
    }
    if (!problem_.empty()) return false;
    uViewProj_ = glGetUniformLocation(worldProgram_, "uViewProj");
    uTime_ = glGetUniformLocation(worldProgram_, "uTime");
    uCamPos_ = glGetUniformLocation(worldProgram_, "uCamPos");
    uLight_ = glGetUniformLocation(worldProgram_, "uLight");
    glUniformBlockBinding(worldProgram_, glGetUniformBlockIndex(worldProgram_, MeshBatches::kBlockName),
                          MeshBatches::kBinding);
    // The sun never moves: the program keeps it.
    glUseProgram(worldProgram_);
    glUniform3f(uLight_, kLight.x, kLight.y, kLight.z);
    glUseProgram(0);
    for (OverlayProgram& o : overlayPrograms_) {
        o.uScreen = glGetUniformLocation(o.program, "uScreen");
        o.uPixel = glGetUniformLocation(o.program, "uPixel");
        o.uSpread = glGetUniformLocation(o.program, "uSpread");
        o.uFont = glGetUniformLocation(o.program, "uFont");
        o.uRimPixels = glGetUniformLocation(o.program, "uRimPixels");
    }
    return true;
}

// Each mesh number here must be the one SpanLists uses for its instances, and the instance size
// must be that of the struct in that span: sprites have a struct of their own.
void Renderer::BuildMeshes() {
    for (int k = 0; k < kDrawMeshCount; ++k)
        batches_.SetMesh(k, BuildDrawMesh(k), k == kSpriteSoldierMesh ? sizeof(SpriteInstance) : sizeof(WorldInstance));
}

// Sets up one vertex array for all overlay passes: attribute 0 is the corner of a unit square, and
// attributes 1 to 4 are the fields of an OverlayQuad. The quad buffer has no storage yet;
// DrawOverlay gives it some at the first upload.
void Renderer::BuildOverlay(const FontAtlas& font) {
    glGenVertexArrays(1, &overlayVao_);
    glBindVertexArray(overlayVao_);
    // Two triangles covering the square from 0 to 1: (0,0) (1,0) (1,1) and (0,0) (1,1) (0,1).
    const float corners[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
    glGenBuffers(1, &overlayCorners_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayCorners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &overlayBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayBuffer_);
    const std::size_t stride = sizeof(OverlayQuad);
    const std::size_t fields[] = {offsetof(OverlayQuad, rect), offsetof(OverlayQuad, uv),
                                  offsetof(OverlayQuad, color), offsetof(OverlayQuad, params)};
    for (GLuint a = 1; a <= 4; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride), Offset(fields[a - 1]));
        // Steps these attributes once per quad instead of once per corner, so all six corners
        // share one OverlayQuad.
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);

    glGenTextures(1, &fontTexture_);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    // The atlas has one byte a pixel and no padding. With GL's default alignment of 4, a width of
    // 510 would be read as rows of 512 and the picture would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.width(), font.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 font.pixels().data());
    // There are no smaller mip levels, and the default minifying filter needs them: without this
    // setting the texture would be incomplete and unusable.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void Renderer::Draw(Engine& engine, const Camera& camera, int framebufferWidth, int framebufferHeight,
                    const ViewFit& fit, double seconds) {
    if (stage_ != Stage::Ready) return;
    // The drawn eye includes the camera's draw offset, and CollectLabels makes the same shift.
    // These three members must be set before collecting, as the figures, sprites and label depths
    // are worked out from them.
    camPos_ = camera.EyePosition() + camera.drawOffset;
    camForward_ = camera.EyeRotation().Rotate({0.0f, 0.0f, 1.0f});
    viewProj_ = ViewProjection(camPos_, camera.EyeRotation(), camera.verticalFovDegrees, camera.Aspect(),
                               camera.nearPlane, camera.farPlane, camera.lensShiftY);
    const DrawLists& lists = engine.System<DrawLists>();
    CollectWorld(engine, lists, static_cast<float>(framebufferHeight));
    // Comes before the counting and before SameAsShown, because it can change which list the
    // distant figures are in.
    PrepareSprites();
    overlay_.clear();
    // Quads are drawn in the order they are added, so labels go in first and the interface covers
    // them.
    CollectLabels(lists, camera, fit);
    CollectInterface(lists, fit);
    // Nothing is counted twice: CollectWorld sends soldiers to figures_ and leaves their slot in
    // instances_ empty.
    std::size_t total = static_cast<std::size_t>(figures_.count());
    for (const auto& list : instances_) total += list.size();
    stats_.worldInstances = static_cast<int>(total);
    stats_.simpleFigures = static_cast<int>(figures_.simple.size());
    stats_.spriteFigures = static_cast<int>(figures_.sprites.size());
    stats_.resolution = resolution_.Update(figures_.count());
    stats_.overlayQuads = static_cast<int>(overlay_.size());
    // This call also records the lists as shown when it finds a difference, so after a false
    // answer the picture has to be drawn in this same frame.
    if (SameAsShown(framebufferWidth, framebufferHeight, fit)) {
        ++stats_.framesKept;  // the draw calls of the shown picture stay in the stats
        return;
    }
    ++stats_.framesDrawn;
    stats_.drawCalls = 0;
    glViewport(0, 0, framebufferWidth, framebufferHeight);
    glClearColor(kSky.r, kSky.g, kSky.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawWorld(seconds);
    DrawOverlay(fit, framebufferWidth);
}

// True when this frame's lists would draw the picture already shown; otherwise remembers them
// as the shown picture. Figures that run or cheer move with time: then no picture is the same.
bool Renderer::SameAsShown(int framebufferWidth, int framebufferHeight, const ViewFit& fit) {
    if (!keepStill_) return false;
    // A mesh figure carries its pose in params[0] and a sprite in its pose field; 0.5 separates
    // pose 0 from pose 1 and up.
    auto runs = [](const auto& i) { return i.params[0] > 0.5f; };
    const bool moving = std::any_of(figures_.full.begin(), figures_.full.end(), runs) ||
                        std::any_of(figures_.simple.begin(), figures_.simple.end(), runs) ||
                        std::any_of(figures_.sprites.begin(), figures_.sprites.end(),
                                    [](const SpriteInstance& i) { return i.pose > 0.5f; });
    // Figures on the move change the picture every frame: nothing to compare, nor to keep.
    if (moving) {
        // The stored lists are not updated while figures move. Were they left valid, a still frame
        // matching the one before the movement would be taken for the picture on the screen, and
        // the last moving frame would stay.
        shown_.valid = false;
        return false;
    }
    const float scalars[4] = {static_cast<float>(framebufferWidth), static_cast<float>(framebufferHeight),
                              fit.screenSize.x, fit.screenSize.y};
    // The cheap tests come first, and the list comparisons stop at the first difference.
    bool same = shown_.valid && std::memcmp(scalars, shown_.scalars, sizeof scalars) == 0 &&
                shown_.viewProj.m == viewProj_.m && SameItems(overlay_, shown_.overlay);
    for (std::size_t k = 0; same && k < instances_.size(); ++k) same = SameItems(instances_[k], shown_.instances[k]);
    same = same && SameItems(figures_.full, shown_.full) && SameItems(figures_.simple, shown_.simple) &&
           SameItems(figures_.sprites, shown_.sprites);
    if (same) return true;
    // The lists are copied, not swapped away, because Draw still has to draw from them after this
    // returns false.
    std::memcpy(shown_.scalars, scalars, sizeof scalars);
    shown_.viewProj = viewProj_;
    shown_.overlay = overlay_;
    for (std::size_t k = 0; k < instances_.size(); ++k) shown_.instances[k] = instances_[k];
    shown_.full = figures_.full;
    shown_.simple = figures_.simple;
    shown_.sprites = figures_.sprites;
    shown_.valid = true;
    return false;
}

// Refills the world's lists from scratch each frame; clear() keeps their storage, so a steady
// scene soon stops allocating.
void Renderer::CollectWorld(Engine& engine, const DrawLists& lists, float framebufferHeight) {
    for (auto& list : instances_) list.clear();
    figures_.Begin(viewProj_, framebufferHeight, lists);
    const auto& meshes = lists.meshes();
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        const MeshRenderer& mr = *meshes[i];
        const GameObject& o = mr.gameObject();
        if (!mr.enabled || !mr.visible || !o.ActiveInHierarchy()) continue;
        // Soldiers go to figures_, which spreads them over the full, simple and sprite lists;
        // every other kind gets one instance under its own mesh number.
        if (mr.mesh == MeshKind::Soldier)
            figures_.Add(o, mr, i);
        else
            CollectRenderer(o, mr);
    }
    // Lines and particles are both turned into instances of the Box mesh, so they share the batch
    // of the scene's own boxes.
    for (const LineRenderer* line : lists.lines())
        if (line->enabled && line->gameObject().ActiveInHierarchy()) CollectLine(*line);
    for (const ParticleEffect* fx : lists.effects())
        if (fx->enabled && fx->gameObject().ActiveInHierarchy()) CollectParticles(engine, *fx);
}

// When the sprite pictures cannot be prepared, the figures meant for them are handed back to be
// drawn as meshes.
void Renderer::PrepareSprites() {
    if (!figures_.sprites.empty() && !sprites_.Prepare(batches_, static_cast<int>(MeshKind::Soldier), camForward_, kLight))
        figures_.SpritesAsMeshes();
}

// Gathers a pointer and a count for each drawn mesh without copying. The spans point into the
// vectors, so they hold only until one of those is next changed, and DrawWorld makes them just
// before the upload.
void Renderer::SpanLists() {
    for (int k = 0; k < kMeshKindCount; ++k) {
        const auto& list = instances_[static_cast<std::size_t>(k)];
        spans_[static_cast<std::size_t>(k)] = {list.data(), list.size()};
    }
    // Replaces the empty soldier list that the loop has just put in this slot.
    spans_[static_cast<std::size_t>(MeshKind::Soldier)] = {figures_.full.data(), figures_.full.size()};
    spans_[static_cast<std::size_t>(kSimpleSoldierMesh)] = {figures_.simple.data(), figures_.simple.size()};
    spans_[static_cast<std::size_t>(kSpriteSoldierMesh)] = {figures_.sprites.data(), figures_.sprites.size()};
}

// Offset, scale and glow for drawing affect only the instance, never the object. The offset is
// added in world axes, not turned with the object, and the scales multiply axis by axis: 2 with a
// draw scale of 1.5 gives 3.
void Renderer::CollectRenderer(const GameObject& o, const MeshRenderer& mr) {
    const Material* mat = mr.material();
    WorldInstance inst;
    const Vec3 scale = o.LossyScale();
    inst.model = Mat4::Trs(o.WorldPosition() + mr.drawOffset, o.WorldRotation(),
                           {scale.x * mr.drawScale.x, scale.y * mr.drawScale.y, scale.z * mr.drawScale.z});
    inst.color = WithGlow(mat ? mat->color : Color{}, mr.drawGlow);
    inst.params[0] = 0.0f;
    inst.params[1] = 0.0f;
    inst.params[2] = LookOf(mat);
    // Marked materials draw stripes (a marked figure wears a crest instead; see SoldierFigures).
    inst.params[3] = mat && mat->mark == MaterialMark::Striped ? 1.0f : 0.0f;
    instances_[static_cast<std::size_t>(mr.mesh)].push_back(inst);
}

// Draws each stretch between neighbouring points as a box turned along it. From (0,0,0) to (0,0,4)
// with width 0.1, the box is centred at (0,0,2) and scaled to 0.1 by 0.1 by 4.
void Renderer::CollectLine(const LineRenderer& line) {
    // Starting at 1 and looking back also covers lines of no points or one point, which draw
    // nothing.
    for (std::size_t i = 1; i < line.points.size(); ++i) {
        Vec3 a = line.points[i - 1];
        Vec3 b = line.points[i];
        float length = Distance(a, b);
        // Two points in the same place give no direction to turn the box to.
        if (length <= 1e-4f) continue;
        WorldInstance inst;
        inst.model = Mat4::Trs((a + b) * 0.5f, Quat::LookRotation(b - a), {line.width, line.width, length});
        inst.color = line.color;
        inst.params[0] = inst.params[1] = inst.params[3] = 0.0f;
        inst.params[2] = static_cast<float>(static_cast<int>(MaterialLook::Matte));
        instances_[static_cast<std::size_t>(MeshKind::Box)].push_back(inst);
    }
}

// Works out every particle afresh from the burst's seed, its index and the time since the burst,
// so no particle is stored or stepped from frame to frame.
void Renderer::CollectParticles(Engine& engine, const ParticleEffect& fx) {
    if (!fx.IsPlaying()) return;
    // Engine frames count as sixtieths of a second: 30 frames after the start t is 0.5.
    float t = static_cast<float>(engine.frame() - fx.lastPlayFrame) / 60.0f;
    // The share of the burst that has passed, held at 1 after its end. A duration of zero counts
    // as finished and is never divided by.
    float u = fx.duration > 0.0f ? std::min(t / fx.duration, 1.0f) : 1.0f;
    Vec3 origin = fx.gameObject().WorldPosition();
    const float lift = std::clamp(fx.lift, 0.0f, 1.0f);
    const float cooling = std::clamp(fx.heat, 0.0f, 1.0f) * (1.0f - u);
    for (int i = 0; i < fx.particles; ++i) {
        // The further values come from mixing this hash with the numbers 1 to 4; a new random
        // value needs a number of its own, or it will move in step with another.
        std::uint32_t h = Mix(fx.burstSeed, static_cast<std::uint32_t>(i));
        // A way round the up axis straight from the hash, with no sines: a battle's sparks are
        // hundreds of particles a frame, and the page's maths library works them out slowly.
        float ax = Unit(h) * 2.0f - 1.0f;
        float az = Unit(Mix(h, 4u)) * 2.0f - 1.0f;
        float across = std::sqrt(ax * ax + az * az);
        // A point this close to the middle has no dependable direction and could mean dividing by
        // zero, so it is sent along +x.
        if (across < 1e-3f) {
            ax = 1.0f;
            az = 0.0f;
            across = 1.0f;
        }
        ax /= across;
        az /= across;
        // Lies between lift and 1. With lift 0.25 and a hash value of 0.5 it is 0.625. The clamp
        // on lift keeps it from passing 1, which the square root below needs.
        float up = lift + (1.0f - lift) * Unit(Mix(h, 1u));
        float speed = fx.speedMin + (fx.speedMax - fx.speedMin) * Unit(Mix(h, 2u));
        // The sideways share that makes dir one unit long, so speed is the true launch speed
        // whatever the steepness.
        float flat = std::sqrt(1.0f - up * up);
        Vec3 dir{flat * ax, up, flat * az};
        // The fall is gravity times t squared, with no half: gravity 4 after 0.5 seconds takes off
        // 1 unit.
        Vec3 p = origin + dir * (speed * t) + Vec3{0.0f, -fx.gravity * t * t, 0.0f};
        // A particle that falls back to the burst's height slides on at that level instead of
        // sinking below it.
        p.y = std::max(p.y, origin.y);
        // Shrinks steadily but not to nothing: a size of 0.9 starts at 1.0 and ends at 0.1.
        float size = fx.size * (1.0f - u) + fx.size / 9.0f;
        float heat = Unit(Mix(h, 3u)) * cooling;
        WorldInstance inst;
        // Turned to face its way: the half-angle quaternion of that turn, from its cosine.
        const Quat turn{0.0f, std::copysign(std::sqrt(std::max(0.0f, (1.0f - ax) * 0.5f)), az), 0.0f,
                        std::sqrt(std::max(0.0f, (1.0f + ax) * 0.5f))};
        // The turn is about the up axis by the angle whose cosine is ax: its half-angle sine and
        // cosine are the roots of (1 - ax) / 2 and (1 + ax) / 2, and az gives the sign. For ax 0
        // and az 1 both are 0.707, a quarter turn. The max with 0 catches ax rounded just past 1.
        inst.model = Mat4::Trs(p, turn, {size, size, size});
        // Heat pulls red towards full and green a little less far, fading as the burst ages;
        // meanwhile blue drains away. With fx.heat at 0 the effect keeps its own colour.
        inst.color = {fx.color.r + (1.0f - fx.color.r) * heat, fx.color.g + (1.0f - fx.color.g) * heat * 0.8f,
                      fx.color.b * (1.0f - u * std::clamp(fx.heat, 0.0f, 1.0f)), 1.0f};
        inst.params[0] = inst.params[1] = inst.params[3] = 0.0f;
        inst.params[2] = static_cast<float>(static_cast<int>(MaterialLook::Emissive));
        instances_[static_cast<std::size_t>(MeshKind::Box)].push_back(inst);
    }
}

void Renderer::DrawWorld(double seconds) {
    const Vec3 camPos = camPos_;
    const Mat4& vp = viewProj_;
    if (stats_.worldInstances == 0) return;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glUseProgram(worldProgram_);
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, vp.m.data());
    // Wrapped at 1000 seconds because a float grows coarse: near a million seconds it moves in
    // steps of 0.0625, and the movement would jerk. The sprites get the same wrapped time, which
    // keeps them in step with the mesh figures.
    glUniform1f(uTime_, static_cast<float>(std::fmod(seconds, 1000.0)));
    glUniform3f(uCamPos_, camPos.x, camPos.y, camPos.z);

    SpanLists();
    // Sends the instances of every mesh in one go, before the first Draw reads them.
    batches_.Upload(spans_.data(), kDrawMeshCount);
    // The world is left-handed (+z forward), so a face that looks at the camera is clockwise on
    // the screen.
    glFrontFace(GL_CW);
    // Mirrors GL's culling switch, which is off at this point, so that it is touched only where
    // neighbouring meshes differ.
    bool culling = false;
    for (int k = 0; k < kDrawMeshCount; ++k) {
        // Sprites are left for sprites_.Draw after the loop.
        if (k == kSpriteSoldierMesh || spans_[static_cast<std::size_t>(k)].count == 0) continue;
        // Closed meshes whose faces all look outwards need only the faces turned to the camera.
        if (FacesOutward(k) != culling) {
            culling = !culling;
            if (culling)
                glEnable(GL_CULL_FACE);
            else
                glDisable(GL_CULL_FACE);
        }
        stats_.drawCalls += batches_.Draw(k);
    }
    // Culling must be off again for DrawOverlay, which does not set it, and for the next frame's
    // starting value.
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    if (!figures_.sprites.empty())
        stats_.drawCalls += sprites_.Draw(batches_, kSpriteSoldierMesh, vp, camForward_,
                                          static_cast<float>(std::fmod(seconds, 1000.0)));
    glBindVertexArray(0);  // the batches leave the last mesh's bound
}

// Works in two steps: project each label and drop those out of sight or too small, then place the
// survivors in order of precedence and add their glyphs.
void Renderer::CollectLabels(const DrawLists& lists, const Camera& camera, const ViewFit& fit) {
    float tanHalf = std::tan(camera.verticalFovDegrees * 0.5f * 3.14159265f / 180.0f);
    // The picture may be drawn from beside the eye (a shake): labels are projected from there,
    // which is the same as projecting the points moved the other way.
    const Vec3 shift = camera.drawOffset;
    const Vec3 eye = camera.EyePosition() + shift;
    // A label far down the road is drawn no smaller than this, so every number stays readable.
    const float smallest = kSmallestLabelCssPixels / std::max(fit.scale, 1e-3f);
    shownLabels_.clear();
    for (const TextLabel* label : lists.labels()) {
        const GameObject& o = label->gameObject();
        if (!label->enabled || label->text.empty() || !o.ActiveInHierarchy()) continue;
        const Vec3 p = o.WorldPosition() + label->drawOffset;
        Vec3 s = camera.WorldToScreenPoint(p - shift);
        // Drops labels behind the eye or nearer than the near plane, before the division by s.z
        // below.
        if (s.z <= camera.nearPlane) continue;
        // Turns a world height into screen units at that distance. Size 1 at distance 10, on a
        // screen 1000 high with a 90 degree view, gives 1 * 1000 / (2 * 10 * 1) = 50.
        float cap = label->size * camera.screenHeight / (2.0f * s.z * tanHalf);
        if (cap < 2.0f) continue;
        // Raised only after the test above, or every label too far off to matter would come back
        // at the least size. With fit.scale at 0.5, the least is 16 / 0.5 = 32 screen units.
        cap = std::max(cap, smallest);
        // A label hides behind walls and doors nearer to the camera, but never behind the tile or
        // the figure it belongs to: it is tested a little in front of its anchor.
        Vec3 towardEye = Normalized(eye - p);
        // Only the depth is taken from this moved point; the label's place on the screen still
        // comes from its anchor.
        Vec3 q = p + towardEye * kLabelLift;
        const Mat4& m = viewProj_;
        float z = m.at(2, 0) * q.x + m.at(2, 1) * q.y + m.at(2, 2) * q.z + m.at(2, 3);
        float w = m.at(3, 0) * q.x + m.at(3, 1) * q.y + m.at(3, 2) * q.z + m.at(3, 3);
        // A label closer than the lift has its moved point at or behind the eye, where w is no
        // longer positive; it then gets -1, the front of the depth range.
        float depth = w > 1e-4f ? std::clamp(z / w, -1.0f, 1.0f) : -1.0f;
        shownLabels_.push_back({label, {s.x, s.y}, cap, depth});
    }
    // Labels that stay put first; a head count then gives way to every label it would cover;
    // passing words last, over them all.
    labelLayout_.Clear(camera.screenWidth);
    for (bool givingWay : {false, true}) {
        for (const ShownLabel& l : shownLabels_) {
            if (l.label->passing || l.label->givesWay != givingWay) continue;
            // A text 40 wide with capitals 10 high asks for a box of 43 by 14.5.
            const float width = font_ ? font_->Measure(l.label->text, l.cap) : l.cap * static_cast<float>(l.label->text.size());
            // The box takes the text's dark rim in.
            const Vec2 at = labelLayout_.Place(l.at, {width + l.cap * 0.3f, l.cap * 1.45f}, givingWay);
            AddText(l.label->text, l.cap, at.x, at.y, kTextCenter, l.label->color, true, l.depth);
        }
    }
    for (const ShownLabel& l : shownLabels_)
        if (l.label->passing) AddText(l.label->text, l.cap, l.at.x, l.at.y, kTextCenter, l.label->color, true, l.depth);
}

// Goes through the objects in list order, which is also the drawing order; within one object the
// background comes first, then the image, then the text.
void Renderer::CollectInterface(const DrawLists& lists, const ViewFit& fit) {
    // An element is drawn moved with the screen it is on (see UIPanel's draw offset); its screen
    // is looked up only while one of them is moved.
    bool anyShifted = false;
    for (const UIPanel* screen : lists.panels()) anyShifted = anyShifted || screen->drawOffset != Vec2{};
    // The search starts at the parent, so an object's own panel is not consulted for its shift.
    // The nearest panel above it decides, and without one there is no shift.
    auto screenShift = [anyShifted](const GameObject& o) {
        if (anyShifted)
            for (const GameObject* p = o.parent(); p; p = p->parent())
                if (const UIPanel* screen = Find<UIPanel>(*p)) return screen->drawOffset;
        return Vec2{};
    };
    for (const GameObject* listed : lists.interfaceObjects()) {
        const GameObject& o = *listed;
        // One look at the components for all four, the first of each kind as GetComponent finds.
        const UIPanel* panel = nullptr;
        const UIImage* image = nullptr;
        const UIText* text = nullptr;
        const UIRect* rect = nullptr;
        for (const auto& c : o.components()) {
            if (!panel) panel = Exactly<UIPanel>(*c);
            if (!image) image = Exactly<UIImage>(*c);
            if (!text) text = Exactly<UIText>(*c);
            if (!rect) rect = Exactly<UIRect>(*c);
        }
        if (!panel && !image && !text) continue;
        if (!o.ActiveInHierarchy()) continue;
        if (panel && panel->enabled && panel->background.a > 0.0f)
            AddQuad(0.0f, 0.0f, fit.screenSize.x, fit.screenSize.y, OverlayShape::Rect, panel->background);
        if (image && image->enabled) {
            // An image with no UIRect has no size and is skipped.
            if (rect) {
                const Vec2 shift = screenShift(o);
                Vec2 c = rect->Center();
                c = {c.x + shift.x, c.y + shift.y};
                Vec2 size = rect->ScaledSize();
                SpriteLook look = LookOfSprite(image->sprite);
                // Quads are stored by corner and size, so a centre of 100 with a width of 40
                // starts at 80.
                AddQuad(c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y, look.shape, image->color,
                        look.variant);
            }
        }
        if (text && text->enabled && !text->text.empty()) {
            const Vec2 shift = screenShift(o);
            Vec3 p = o.WorldPosition() + Vec3{shift.x, shift.y, 0.0f};
            // The absolute value keeps the letters' height positive under a mirrored scale.
            float cap = text->fontSize * std::fabs(o.LossyScale().y);
            // A caption wider than the room it has is drawn smaller rather than off the edges.
            float room = TextRoom(fit.safeOrigin, fit.safeSize, p.x, text->align);
            // The text's own limit grows with the object's scale; zero or less means it has none.
            if (text->maxWidth > 0.0f) room = std::min(room, text->maxWidth * std::fabs(o.LossyScale().x));
            float width = font_ ? font_->Measure(text->text, cap) : 0.0f;
            // Relies on the width growing in proportion to the height: 250 wide in a room of 200
            // takes a cap of 30 down to 24.
            if (width > room && width > 0.0f) cap *= room / width;
            int align = text->align == TextAlign::Left ? kTextLeft : text->align == TextAlign::Right ? kTextRight : kTextCenter;
            AddText(text->text, cap, p.x, p.y, align, text->color, true);
        }
    }
}

// Packs the shape number, the variant and the depth into params; -1 is the nearest depth, so the
// world cannot cover the quad. The texture corners stay zero, since only glyphs fill them in.
void Renderer::AddQuad(float x, float y, float w, float h, OverlayShape shape, Color color, float variant) {
    OverlayQuad q{{x, y, w, h}, {0, 0, 0, 0}, color, {static_cast<float>(static_cast<int>(shape)), variant, -1.0f, 0}};
    overlay_.push_back(q);
}

// Adds one quad a glyph. For glyphs the second param is the rim switch, where other shapes carry
// their variant.
void Renderer::AddText(const std::string& text, float capPixels, float x, float y, int align, Color color,
                       bool rim, float depth) {
    if (!font_) return;
    float width = font_->Measure(text, capPixels);
    // For x 100 and a width of 40, the text starts at 100, 60 or 80 when aligned left, right or
    // centred.
    float left = align == kTextLeft ? x : align == kTextRight ? x - width : x - width * 0.5f;
    glyphs_.clear();
    font_->Layout(text, capPixels, left, y, glyphs_);
    for (const GlyphQuad& g : glyphs_) {
        OverlayQuad q{{g.x0, g.y0, g.x1 - g.x0, g.y1 - g.y0},
                      {g.u0, g.v0, g.u1, g.v1},
                      color,
                      {static_cast<float>(static_cast<int>(OverlayShape::Glyph)), rim ? 1.0f : 0.0f, depth, 0}};
        overlay_.push_back(q);
    }
}

// Uploads all quads at once, then draws them in runs of neighbours that use the same pass. They
// are not sorted by pass, because blending needs the order in which they were added.
void Renderer::DrawOverlay(const ViewFit& fit, int framebufferWidth) {
    if (overlay_.empty()) return;
    // Tested against the world's depth but never written: world labels hide behind nearer walls,
    // the interface (at depth -1) is always in front.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha is blended apart from colour so the framebuffer stays opaque: 0.5 over 1 gives 0.5 + 1
    // * 0.5 = 1, where the colour's factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    glBindVertexArray(overlayVao_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayBuffer_);
    // Made again only to grow, as a browser clears every buffer it makes.
    const std::size_t bytes = overlay_.size() * sizeof(OverlayQuad);
    // Grows to at least twice the old size: when 1000 bytes are held and 1100 needed, it becomes
    // 2000. What lies past this frame's quads is never drawn.
    if (bytes > overlayBytes_) {
        overlayBytes_ = std::max(bytes, overlayBytes_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(overlayBytes_), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), overlay_.data());
    const std::size_t stride = sizeof(OverlayQuad);
    const std::size_t fields[] = {offsetof(OverlayQuad, rect), offsetof(OverlayQuad, uv),
                                  offsetof(OverlayQuad, color), offsetof(OverlayQuad, params)};
    auto passOf = [](const OverlayQuad& q) {
        // The shape travels as a float; adding a half before cutting off rounds it back to its
        // whole number.
        return PassOfShape(static_cast<OverlayShape>(static_cast<int>(q.params[0] + 0.5f)));
    };
    // Passes in the order A A B A make three draws, of 2, 1 and 1 quads.
    for (std::size_t first = 0; first < overlay_.size();) {
        const OverlayPass pass = passOf(overlay_[first]);
        std::size_t end = first + 1;
        while (end < overlay_.size() && passOf(overlay_[end]) == pass) ++end;
        UseOverlayPass(pass, fit, framebufferWidth);
        // The instanced draw call takes no first instance, so the attributes are pointed at the
        // run's start instead: a run beginning at quad 3 is read from 3 * stride.
        for (GLuint a = 1; a <= 4; ++a)
            glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                                  Offset(first * stride + fields[a - 1]));
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(end - first));
        ++stats_.drawCalls;
        first = end;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    // Depth writes must be on again, because the next frame's glClear obeys this mask as well as
    // the world's drawing.
    glDepthMask(GL_TRUE);
}

// Uniforms belong to a program, so each pass gets its own full set. GL ignores those set at
// location -1, which a pass that does not use them has.
void Renderer::UseOverlayPass(OverlayPass pass, const ViewFit& fit, int framebufferWidth) {
    const OverlayProgram& o = overlayPrograms_[static_cast<std::size_t>(pass)];
    glUseProgram(o.program);
    glUniform2f(o.uScreen, fit.screenSize.x, fit.screenSize.y);
    // Screen units per framebuffer pixel: 1000 units over 500 pixels give 2. The max avoids
    // dividing by a width of zero.
    glUniform1f(o.uPixel, fit.screenSize.x / static_cast<float>(std::max(framebufferWidth, 1)));
    glUniform1f(o.uSpread, 0.25f);  // rim width, in distance-field units
    glUniform1i(o.uFont, 0);
    // The rim's least width is given in CSS (logical window) pixels; the shader works in device
    // pixels, of which a CSS pixel holds the framebuffer's width over the window's.
    const float windowWidth = fit.screenSize.x * fit.scale;
    // A screen 1000 wide at scale 0.4 is a 400 pixel window; with a framebuffer of 800 that makes
    // 2 device pixels each, and a least rim of 5.
    const float devicePerWindowPixel = windowWidth > 0.0f ? static_cast<float>(framebufferWidth) / windowWidth : 1.0f;
    glUniform1f(o.uRimPixels, kLeastRimCssPixels * devicePerWindowPixel);
}

}  // namespace hexfront
