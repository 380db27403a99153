// Material: a named colour and look that render/ draws; scene content makes them once and the game
// swaps references to show owner, highlight and side. Materials are owned by the scene content
// (see scene/) and outlive every renderer that points at them.
#pragma once

#include <string>

#include "platform/Vec3.h"

namespace hexfront {

enum class MaterialLook { Matte, Glossy, Emissive, Unlit };

// A pattern or shape drawn with the material, so that what its colour tells (the red side) is also
// told by something other than colour: tiles get diagonal stripes, soldiers a crest.
enum class MaterialMark { None, Striped };

struct Material {
    std::string name;
    Color color;
    MaterialLook look = MaterialLook::Matte;
    MaterialMark mark = MaterialMark::None;
};

}  // namespace hexfront
