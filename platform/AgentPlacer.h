// AgentPlacer: reads where a step's agents stand and writes their new places and facings.
//
// Soldiers hang under a root holder that neither turns nor scales (their crowd's), and a step
// reads and writes thousands of them: under such a holder the place is read and set with the
// very steps that GameObject::WorldPosition and SetWorldPosition take there, and the facing with
// those of SetWorldRotation under any root holder, inline, with the holder looked at again only
// when its transform version moved. Every other object goes through those calls, so the bits
// are always theirs.
#pragma once

#include <cstdint>
#include <limits>

#include "platform/FloatBits.h"
#include "platform/GameObject.h"
#include "platform/Vec3.h"

namespace hexfront {

class AgentPlacer {
public:
    Vec3 PlaceOf(const GameObject& o) {
        const GameObject* holder = o.parent();
        if (!holder) return o.localPosition();
        if (IsPlainRoot(holder)) return holder->localPosition() + o.localPosition();
        return o.WorldPosition();
    }

    void PlaceAt(GameObject& o, const Vec3& world) {
        const GameObject* holder = o.parent();
        if (IsPlainRoot(holder)) {
            const Vec3 shifted = world - holder->localPosition();
            if ((Plainly(shifted.x) & Plainly(shifted.y) & Plainly(shifted.z)) != 0) {
                o.SetLocalPosition(shifted);
                return;
            }
        }
        o.SetWorldPosition(world);
    }

    void FaceTo(GameObject& o, const Quat& world) {
        const GameObject* holder = o.parent();
        if (holder && !holder->parent()) {
            o.SetLocalRotation(holder->localRotation().Inverse() * world);
            return;
        }
        o.SetWorldRotation(world);
    }

private:
    // Subtracting the holder's place is all the inverse does for a finite non-zero coordinate
    // (v != 0 and |v| <= the largest float, read from its bits without a branch): 1 if so.
    static std::uint32_t Plainly(float v) {
        const std::uint32_t magnitude = BitsOf(v) & 0x7fffffffu;
        return magnitude - 1u < BitsOf(std::numeric_limits<float>::max()) ? 1u : 0u;
    }
    bool IsPlainRoot(const GameObject* holder) {
        if (!holder || holder->parent()) return false;
        const std::uint32_t version = holder->TransformVersion();
        if (holder == plain_ && version == plainVersion_) return true;
        if (!holder->IsPlainRoot()) return false;
        plain_ = holder;
        plainVersion_ = version;
        return true;
    }

    // The root holder last found plain, at this transform version; a placer lives for one
    // stage of a step, so the holder outlives it.
    const GameObject* plain_ = nullptr;  // not owned
    std::uint32_t plainVersion_ = 0;
};

}  // namespace hexfront
