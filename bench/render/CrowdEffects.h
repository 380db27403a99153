// CrowdEffects: keeps the feedback's effects playing over the crowd benchmark's soldiers, at about
// the rate of a big battle and then some (hit sparks every frame, words rising, tiles pressed and
// shaken, a blast with its flash, debris and shake every two seconds, a banner, confetti), so the
// page's frame time shows what the effects cost.
#pragma once

namespace hexfront {

class Engine;

// Adds the effects and their driver to a crowd scene already built in the engine.
void AddCrowdEffects(Engine& engine);

}  // namespace hexfront
