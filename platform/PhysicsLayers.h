// PhysicsLayers: the layer numbers of the game's trigger volumes and which of them meet.
//
// Contacts are only worth reporting where the game reacts to them: blue soldiers touching red
// soldiers (a fight) and soldiers standing on tiles (an armed blast). Soldiers of one side never
// meet each other, so a packed crowd costs no reports. Layer 0, the default, meets nothing.
#pragma once

namespace hexfront {

struct PhysicsLayers {
    static constexpr int kDefault = 0;
    static constexpr int kBlueSoldier = 7;
    static constexpr int kRedSoldier = 8;
    static constexpr int kTile = 9;
    static constexpr int kCount = 32;

    static constexpr bool IsSoldier(int layer) { return layer == kBlueSoldier || layer == kRedSoldier; }

    // The fixed interaction table, symmetric.
    static constexpr bool Meet(int a, int b) {
        if (a == kBlueSoldier) return b == kRedSoldier || b == kTile;
        if (a == kRedSoldier) return b == kBlueSoldier || b == kTile;
        if (a == kTile) return IsSoldier(b);
        return false;
    }
    // A layer that meets anything at all takes part in the contact search.
    static constexpr bool TakesPart(int layer) { return IsSoldier(layer) || layer == kTile; }
};

}  // namespace hexfront
