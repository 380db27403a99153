// GroundPieces: the walkable surfaces and the obstacles navigation knows of, with their world boxes.
//
// Pieces are announced as they are added, and taken in together, in the order one look over
// every object would have met them: by object, then by place on the object. Every step they are
// looked at again (tiles switch their obstacles off when claimed; holders may move), and the look
// tells whether the surfaces or the obstacles changed since. A piece's world box is made again
// only when its box or its object's transform announced a change. Only an obstacle's plan counts:
// a tile rising or sinking changes nothing underfoot.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/BoxShape.h"
#include "platform/Vec3.h"
#include "platform/WalkableGrid.h"

namespace hexfront {

class Component;
class GameObject;
class NavMeshObstacle;
class NavMeshSurface;

class GroundPieces {
public:
    void Announce(NavMeshSurface* surface) { newSurfaces_.push_back(surface); }
    void Announce(NavMeshObstacle* obstacle) { newObstacles_.push_back(obstacle); }
    bool HasArrivals() const { return !newSurfaces_.empty() || !newObstacles_.empty(); }
    // Takes in the pieces announced since, in scene order; the next look sees every piece afresh.
    void TakeIn();
    // Drops the pieces of objects being freed (Engine::Release); true when a taken-in one went,
    // and the next look then sees every piece afresh.
    bool ForgetReleased();

    struct Changes {
        bool surfaces = false;
        bool obstacles = false;
    };
    // Looks at every piece again.
    Changes Look();

    bool HasSurfaces() const { return !surfaces_.empty(); }
    // The boxes as of the last look, in scene order.
    std::span<const PieceBox> surfaceBoxes() const { return surfaceState_; }
    std::span<const PieceBox> obstacleBoxes() const { return obstacleState_; }

private:
    // A piece's world box and the versions it was made at: while both stay, so does the box.
    struct KeptBox {
        bool valid = false;
        std::uint32_t transformVersion = 0;
        std::uint32_t shapeVersion = 0;
        Vec3 min{}, max{};
    };
    // The piece's world box, kept or made again; place is its place in its list.
    void WorldBox(KeptBox& kept, std::size_t place, const Component& piece, const BoxShape& box, Vec3& min,
                  Vec3& max);
    static void FreshBox(const GameObject& o, const BoxShape& box, Vec3& min, Vec3& max);
    // What the versions promise (GameObject::TransformVersion): a box kept because neither its
    // object, a holder nor its shape announced a change is the box made afresh; "" when it is.
    // The debug build checks one kept box in kKeptBoxSample at every look, a different one each.
    static std::string KeptBoxFault(const KeptBox& kept, const GameObject& o, const BoxShape& box);
    static constexpr std::uint32_t kKeptBoxSample = 8;

    std::vector<NavMeshSurface*> surfaces_;       // not owned; their objects own them
    std::vector<NavMeshObstacle*> obstacles_;     // not owned
    std::vector<NavMeshSurface*> newSurfaces_;    // not owned; announced, not taken in yet
    std::vector<NavMeshObstacle*> newObstacles_;  // not owned
    std::vector<PieceBox> surfaceState_;
    std::vector<PieceBox> obstacleState_;
    std::vector<KeptBox> surfaceBoxes_, obstacleBoxes_;
    std::uint32_t looks_ = 0;  // counts the looks, for the debug build's turns of checking
};

}  // namespace hexfront
