// CrowdEffects: keeps the feedback's effects playing over the crowd benchmark's soldiers as in a
// big battle and then some: hit sparks every frame at the most the feedback starts, a word rising
// and a tile pressed or shaken every few tenths of a second, and every few seconds a blast with
// its flash, debris and shake, a banner, and a shower of confetti, so the page's frame time shows
// what the effects cost.
#pragma once

namespace hexfront {

class Engine;

// What drives the effects; while not playing it starts none (those under way run out).
struct CrowdEffectsSwitch {
    bool playing = true;
};

// Adds the effects and their driver to a crowd scene already built in the engine; the switch
// lives as long as the engine.
CrowdEffectsSwitch& AddCrowdEffects(Engine& engine);

}  // namespace hexfront
