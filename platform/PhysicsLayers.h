// PhysicsLayers: the layer numbers of the game's trigger volumes, and the table of what each layer
// is to the contact search.
//
// Contacts are only worth reporting where the game reacts to them: blue soldiers touching red
// soldiers (a fight) and soldiers standing on tiles (an armed blast). The table gives every layer
// its part: standing pieces (tiles), kept in a grid of their own that is rebuilt only when one of
// them moves, or walkers of one of two sides, which meet the other side's walkers and every
// standing piece but never their own side, so a packed crowd costs no reports. Standing pieces
// never meet each other. A layer with no part, as the default layer 0, meets nothing.
#pragma once

#include <array>
#include <cstdint>

namespace hexfront {

// A layer's part in the contact search.
enum class ContactPart : std::uint8_t { none, standing, walker };
struct LayerRule {
    ContactPart part = ContactPart::none;
    std::uint8_t side = 0;  // a walker's: 0 or 1
};

struct PhysicsLayers {
    static constexpr int kDefault = 0;
    static constexpr int kBlueSoldier = 7;
    static constexpr int kRedSoldier = 8;
    static constexpr int kTile = 9;
    static constexpr int kCount = 32;

    static constexpr std::array<LayerRule, kCount> kTable = [] {
        std::array<LayerRule, kCount> table{};
        table[kBlueSoldier] = {ContactPart::walker, 0};
        table[kRedSoldier] = {ContactPart::walker, 1};
        table[kTile] = {ContactPart::standing, 0};
        return table;
    }();

    static constexpr LayerRule RuleOf(int layer) {
        return layer >= 0 && layer < kCount ? kTable[static_cast<std::size_t>(layer)] : LayerRule{};
    }
    static constexpr bool IsSoldier(int layer) { return layer == kBlueSoldier || layer == kRedSoldier; }

    // What the table means for a pair, symmetric.
    static constexpr bool Meet(int a, int b) {
        const LayerRule ra = RuleOf(a), rb = RuleOf(b);
        using P = ContactPart;
        if (ra.part == P::walker && rb.part == P::walker) return ra.side != rb.side;
        return (ra.part == P::walker && rb.part == P::standing) || (ra.part == P::standing && rb.part == P::walker);
    }
    // A layer that meets anything at all takes part in the contact search.
    static constexpr bool TakesPart(int layer) { return RuleOf(layer).part != ContactPart::none; }
};

}  // namespace hexfront
