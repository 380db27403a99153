// WorldInstance: one copy of a mesh in the world as the renderer draws it: where it stands, its
// colour and a few parameters. The layout is the one the world's vertex program reads from its
// uniform block (six vec4 in std140), so a list of them goes to the GPU as it is.
#pragma once

#include "platform/Material.h"
#include "render/Mat4.h"

namespace hexfront {

struct WorldInstance {
    Mat4 model;
    Color color;
    float params[4];  // pose and phase of a figure, the material's look, unused
};
static_assert(sizeof(WorldInstance) == 6 * 4 * sizeof(float), "six vec4, as the shader reads them");

}  // namespace hexfront
