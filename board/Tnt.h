// Tnt: the TNT charge and the dynamite of a tnt tile carry one each; it draws the wire between
// the pair once, when the stage construction has placed and linked them.
#pragma once

#include "platform/Component.h"

namespace hexfront {

class GameObject;
class LineRenderer;

class Tnt : public Component {
public:
    // Scene-set in the prop template.
    GameObject* OutPoint = nullptr;         // child point of this prop where the wire leaves
    GameObject* Inpoint = nullptr;          // child point where the wire enters; a TNT prop takes
                                            // its dynamite's point when the pair is linked
    LineRenderer* lineRenderer = nullptr;   // on this prop's object

    void DrawLine();
};

}  // namespace hexfront
