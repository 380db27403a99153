/*
 * Sorts a frame's soldiers into full figures, simpler figures and sprites. Begin opens the frame
 * and sets the view and the height limits; each Add then appends one instance to one of the three
 * public lists. What is costly to read per soldier is kept in looks_, indexed by the renderer's
 * place in the draw lists, so Begin has to size that table before Add runs. SpritesAsMeshes, where
 * it is used, belongs after the last Add.
 */
#include "render/SoldierFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "render/DrawLists.h"
#include "render/ExactType.h"
#include "render/Shaders.h"

namespace hexfront {

namespace {

// A stable phase per figure so a crowd does not run in lockstep.
float PhaseOf(const void* p) {
    // Objects are aligned in memory, so the lowest address bits hardly differ and are dropped
    // before the mixing.
    auto v = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(p) >> 4);
    v ^= v >> 13;
    v *= 0x5bd1e995u;
    v ^= v >> 15;
    // One of 1000 steps from 0 to about 6.27, just short of a full turn in radians; a remainder of
    // 500 gives 3.14.
    return static_cast<float>(v % 1000u) * 0.00628f;
}

const Animator* FindAnimator(const GameObject& o) {
    for (const auto& c : o.components())
        if (auto* a = Exactly<Animator>(*c)) return a;
    return nullptr;
}

// The figure's own animator, or the nearest one above it.
const Animator* FigureAnimator(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (const Animator* a = FindAnimator(*p)) return a;
    return nullptr;
}

float PoseOf(const Animator* anim) {
    if (!anim) return 0.0f;
    static const std::string kWin = "Win", kRun = "Run";
    // Win is asked first, so it takes precedence when both flags are set.
    const FigurePose pose = anim->GetBool(kWin)   ? FigurePose::Win
                            : anim->GetBool(kRun) ? FigurePose::Run
                                                  : FigurePose::Idle;
    return static_cast<float>(static_cast<int>(pose));
}

}  // namespace

void SoldierFigures::Begin(const Mat4& viewProj, float framebufferHeight, const DrawLists& lists) {
    ++frame_;
    // Has to be read before the lists are emptied, as count() sums their sizes.
    lastCount_ = count();
    full.clear();
    simple.clear();
    sprites.clear();
    viewProj_ = viewProj;
    framebufferHeight_ = framebufferHeight;
    heights_ = detail.For(lastCount_);
    if (meshesCutKnown_ != lists.meshesCut()) {
        // Released soldiers moved the meshes' places: every look is found afresh.
        meshesCutKnown_ = lists.meshesCut();
        looks_.clear();
        looks_.shrink_to_fit();
    }
    if (looks_.size() < lists.meshes().size()) looks_.resize(lists.meshes().size());
    if (animatorsKnown_ != lists.animatorsAdded()) {
        animatorsKnown_ = lists.animatorsAdded();
        // Only the flag is reset: LookOf takes such a look as stale, so even a sprite between
        // refreshes is read again on its next Add.
        for (Look& l : looks_) l.animatorFound = false;
    }
}

const SoldierFigures::Look& SoldierFigures::LookOf(const GameObject& o, const MeshRenderer& mr,
                                                   std::size_t listed, bool sprite) {
    // The reference stays valid through Add, since looks_ is resized only in Begin. As an example
    // of the refresh, a sprite at place 5 is read in frame 3 (5 + 3 = 8, a multiple of 4) and next
    // in frame 7.
    Look& l = looks_[listed];
    // Both are counts from zero, so the mask picks each sprite's own frame of kSpriteRefresh.
    const bool stale = !sprite || l.seen != frame_ - 1 ||
                       ((static_cast<std::uint64_t>(listed) + static_cast<std::uint64_t>(frame_)) &
                        (kSpriteRefresh - 1)) == 0 ||
                       !l.animatorFound;
    // Set after the staleness test, which needs the old value, but before the early return, or an
    // unrefreshed sprite would seem newly back in view next frame.
    l.seen = frame_;
    if (!stale) return l;
    if (!l.animatorFound) {
        l.animator = FigureAnimator(o);
        l.animatorFound = true;
        l.phase = PhaseOf(&o);
    }
    const Material* mat = mr.material();
    l.color = mat ? mat->color : Color{};
    l.look = mat ? static_cast<float>(static_cast<int>(mat->look)) : 0.0f;
    l.crest = mat && mat->mark == MaterialMark::Striped;
    l.pose = PoseOf(l.animator);
    return l;
}

void SoldierFigures::Add(const GameObject& o, const MeshRenderer& mr, std::size_t listed) {
    // Drawn where the feedback's effects move and scale it (the object stays where play put it).
    const Vec3 feet = o.WorldPosition() + mr.drawOffset;
    const Quat turn = o.WorldRotation();
    const Vec3 scale = Scale(o.LossyScale(), mr.drawScale);
    const FigureLevel level =
        heights_.LevelOf(FigurePixels(viewProj_, feet, scale.y, framebufferHeight_));
    const Look& l = LookOf(o, mr, listed, level == FigureLevel::Sprite);
    // The glow changes from frame to frame, so it is applied to the kept colour each frame.
    const Color color = WithGlow(l.color, mr.drawGlow);
    if (level == FigureLevel::Sprite) {
        const Vec3 forward = turn.Rotate({0.0f, 0.0f, 1.0f});
        // The crest travels inside the look value: look 3 with a crest is sent as 11, which works
        // only while plain looks stay below kSpriteCrest.
        sprites.push_back({feet.x, feet.y, feet.z, scale.y, forward.x, forward.z, l.pose, l.phase,
                           color.r, color.g, color.b, l.look + (l.crest ? kSpriteCrest : 0.0f)});
        return;
    }
    WorldInstance inst;
    inst.model = Mat4::Trs(feet, turn, scale);
    inst.color = color;
    inst.params[0] = l.pose;
    inst.params[1] = l.phase;
    inst.params[2] = l.look;
    inst.params[3] = l.crest ? 2.0f : 0.0f;  // the world program's mark: a crest
    (level == FigureLevel::Full ? full : simple).push_back(inst);
}

void SoldierFigures::SpritesAsMeshes() {
    for (const SpriteInstance& s : sprites) {
        WorldInstance inst;
        // Facing +z gives 0 degrees and facing +x gives 90; a sprite keeps no tilt, so yaw is the
        // whole turn.
        const float yaw = std::atan2(s.forwardX, s.forwardZ) * 57.2957795f;
        inst.model =
            Mat4::Trs({s.x, s.y, s.z}, Quat::FromYawDegrees(yaw), {s.scale, s.scale, s.scale});
        inst.color = {s.r, s.g, s.b, 1.0f};
        const bool crest = s.look >= kSpriteCrest;
        inst.params[0] = s.pose;
        inst.params[1] = s.phase;
        inst.params[2] = crest ? s.look - kSpriteCrest : s.look;
        inst.params[3] = crest ? 2.0f : 0.0f;
        simple.push_back(inst);
    }
    // Emptied so that no soldier is drawn twice; count() is unchanged, as each one has moved to
    // simple.
    sprites.clear();
}

}  // namespace hexfront
