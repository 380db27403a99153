// CrowdScene: a stage-sized scene with two large running crowds, built from engine parts only, so
// the renderer's frame time can be measured with a known number of soldiers on screen, on the
// desktop and in the browser alike.
#pragma once

#include "app/view/GameView.h"

namespace hexfront {

// Builds tiles, bases, ground, labels, a blast and soldiers (half blue, half red) that run in
// circles, plus a small interface with a line of text.
SceneRoots BuildCrowdScene(Engine& engine, int soldiers);

}  // namespace hexfront
