// DrawLists: the drawable components of a scene, listed as they are made, so a frame walks only
// what it may draw instead of every object and every component (a battle of ten thousand
// soldiers has thirty thousand objects, most of them pooled or hidden).
//
// An engine system the renderer asks for: it hears of every component once, the ones made
// before it too, and steps nothing, so play is the same with it or without it. Meshes, lines and
// effects are listed in the order they were made; labels and interface objects in the order of
// their objects, as the overlay is painted in that order. An object counts once however many of
// the kinds it has; the renderer reads its components when it draws it.
#pragma once

#include <climits>
#include <vector>

#include "platform/Engine.h"

namespace hexfront {

class LineRenderer;
class MeshRenderer;
class ParticleEffect;
class TextLabel;
class UIPanel;

class DrawLists final : public EngineSystem {
  public:
    explicit DrawLists(Engine& engine) : EngineSystem(engine) {}

    // Last of the systems, so looking up the others never passes it.
    int FixedOrder() const override { return INT_MAX; }
    void OnComponentAdded(Component& component) override;
    // Released objects leave every list; the others keep their order.
    void OnComponentsReleased() override;

    const std::vector<const MeshRenderer*>& meshes() const { return meshes_; }
    const std::vector<const LineRenderer*>& lines() const { return lines_; }
    const std::vector<const ParticleEffect*>& effects() const { return effects_; }
    // The first label of each object that has one.
    const std::vector<const TextLabel*>& labels() const { return labels_; }
    // Objects with a panel, an image or a text of the interface.
    const std::vector<const GameObject*>& interfaceObjects() const { return interface_; }
    // Every panel of the interface (the screens and what else has one), in the order made.
    const std::vector<const UIPanel*>& panels() const { return panels_; }
    // Grows whenever an animator is added, so a cached figure's animator can be found again.
    int animatorsAdded() const { return animatorsAdded_; }
    // Grows whenever released meshes left the list, so what is kept by a mesh's place is stale.
    int meshesCut() const { return meshesCut_; }

  private:
    std::vector<const MeshRenderer*> meshes_;
    std::vector<const LineRenderer*> lines_;
    std::vector<const ParticleEffect*> effects_;
    std::vector<const TextLabel*> labels_;
    std::vector<const GameObject*> interface_;
    std::vector<const UIPanel*> panels_;
    int animatorsAdded_ = 0;
    int meshesCut_ = 0;
};

}  // namespace hexfront
