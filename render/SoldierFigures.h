// SoldierFigures: the soldiers of a frame, each sorted into how it is drawn (FigureDetail): the
// full figure and the simpler one as world instances, the rest as sprites.
//
// A big crowd is most of a frame's drawing work on the CPU too, so a soldier costs little here:
// its animator is found once, a sprite takes only where the soldier stands, faces and how tall
// it is, and the heights that sort a frame's soldiers come from the last frame's crowd, so each
// soldier is sorted as it is met. A sprite's colour and pose (which live apart from the soldier's
// object, and cost a frame of a big crowd most of its reading) are read again every
// kSpriteRefresh frames, each sprite on its own frame of them, and at once when it comes back
// into view: a far soldier may change side or stop running a few frames late. It only reads
// the scene.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Vec3.h"
#include "render/FigureDetail.h"
#include "render/Mat4.h"
#include "render/SpriteInstance.h"
#include "render/WorldInstance.h"

namespace hexfront {

class Animator;
class DrawLists;
class GameObject;
class MeshRenderer;

// A mesh renderer's colour as the feedback's glow draws it: towards white for a glow of 0 to 1,
// towards black for one of 0 to -1. Here, as every soldier a frame asks it.
inline Color WithGlow(Color c, float glow) {
    if (glow > 0.0f) {
        const float g = std::min(glow, 1.0f);
        return {c.r + (1.0f - c.r) * g, c.g + (1.0f - c.g) * g, c.b + (1.0f - c.b) * g, c.a};
    }
    if (glow < 0.0f) {
        const float keep = 1.0f + std::max(glow, -1.0f);
        return {c.r * keep, c.g * keep, c.b * keep, c.a};
    }
    return c;
}

class SoldierFigures {
  public:
    static constexpr int kSpriteRefresh = 4;
    static_assert((kSpriteRefresh & (kSpriteRefresh - 1)) == 0, "a power of two, picked by a mask");

    // Starts a frame seen through viewProj on a framebuffer framebufferHeight pixels tall.
    void Begin(const Mat4& viewProj, float framebufferHeight, const DrawLists& lists);
    // A soldier figure: the mesh renderer at place `listed` of the lists' meshes, on object o.
    void Add(const GameObject& o, const MeshRenderer& renderer, std::size_t listed);
    // The sprites drawn as the simpler figure instead (when sprites cannot be drawn).
    void SpritesAsMeshes();
    int count() const { return static_cast<int>(full.size() + simple.size() + sprites.size()); }

    FigureDetail detail;
    // This frame's figures, by how they are drawn.
    std::vector<WorldInstance> full;
    std::vector<WorldInstance> simple;
    std::vector<SpriteInstance> sprites;

  private:
    // What a figure looks like, kept by its renderer's place in DrawLists' list.
    struct Look {
        const Animator* animator = nullptr;
        bool animatorFound = false;  // looked for again whenever an animator is added to the scene
        float phase = 0.0f;          // of its object, found with the animator
        Color color;
        float look = 0.0f;
        float pose = 0.0f;
        bool crest = false;      // its material is marked: the figure wears a crest
        std::int64_t seen = -2;  // the last frame it was drawn
    };
    const Look& LookOf(const GameObject& o, const MeshRenderer& renderer, std::size_t listed,
                       bool sprite);

    Mat4 viewProj_;
    float framebufferHeight_ = 1.0f;
    FigureDetail::Heights heights_{};
    int lastCount_ = 0;
    std::int64_t frame_ = 0;
    std::vector<Look> looks_;
    int animatorsKnown_ = -1;
    int meshesCutKnown_ = 0;  // DrawLists' meshesCut() the looks were kept for
};

}  // namespace hexfront
