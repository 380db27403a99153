#include "render/DrawLists.h"

#include <algorithm>

#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/LineRenderer.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleEffect.h"
#include "platform/TextLabel.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIText.h"
#include "render/ExactType.h"

namespace hexfront {

namespace {

const GameObject& ObjectOf(const Component* c) {
    return c->gameObject();
}
const GameObject& ObjectOf(const GameObject* o) {
    return *o;
}

// Puts item in its object's place, unless its object is listed already. Objects nearly always
// come in creation order, so this is an append.
template <class T>
void ListByObject(std::vector<const T*>& list, const T* item) {
    const std::uint64_t id = ObjectOf(item).id();
    auto at = std::lower_bound(
        list.begin(), list.end(), id,
        [](const T* listed, std::uint64_t key) { return ObjectOf(listed).id() < key; });
    if (at != list.end() && ObjectOf(*at).id() == id) return;
    list.insert(at, item);
}

// Takes out the released entries in one pass; true when there were any.
template <class T>
bool DropReleased(std::vector<const T*>& list) {
    const std::size_t before = list.size();
    std::erase_if(list, [](const T* item) { return ObjectOf(item).released(); });
    if (list.size() == before) return false;
    list.shrink_to_fit();  // a huge crowd's room goes back too
    return true;
}

}  // namespace

void DrawLists::OnComponentsReleased() {
    if (DropReleased(meshes_)) ++meshesCut_;
    DropReleased(lines_);
    DropReleased(effects_);
    DropReleased(labels_);
    DropReleased(interface_);
    DropReleased(panels_);
}

void DrawLists::OnComponentAdded(Component& c) {
    if (auto* mesh = Exactly<MeshRenderer>(c)) {
        meshes_.push_back(mesh);
    } else if (auto* line = Exactly<LineRenderer>(c)) {
        lines_.push_back(line);
    } else if (auto* fx = Exactly<ParticleEffect>(c)) {
        effects_.push_back(fx);
    } else if (auto* label = Exactly<TextLabel>(c)) {
        ListByObject(labels_, label);
    } else if (auto* panel = Exactly<UIPanel>(c)) {
        panels_.push_back(panel);
        ListByObject(interface_, &c.gameObject());
    } else if (Exactly<UIImage>(c) || Exactly<UIText>(c)) {
        ListByObject(interface_, &c.gameObject());
    } else if (Exactly<Animator>(c)) {
        ++animatorsAdded_;
    }
}

}  // namespace hexfront
