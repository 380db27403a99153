// Navigation: the engine system that walks every NavMeshAgent over the walkable ground.
//
// The walkable ground of the stages is the union of every NavMeshSurface minus every enabled
// NavMeshObstacle (an unclaimed tile). The system runs a step as a list of named stages over its
// collaborators, each with one concern:
//   1. take in the pieces and agents the scene gained (GroundPieces, the agent list),
//   2. bring the ground up to date: look at the pieces again and lay out or mark the cells of the
//      WalkableGrid when they changed,
//   3. gather the active agents into plain arrays (StepAgents), in the order they were first
//      switched on; agents of inactive objects are not even looked at,
//   4. plan the paths of agents with a new destination (PathPlanner, over fields kept by the
//      FloodFieldCache),
//   5. steer every walking agent along its waypoints (Steering),
//   6. push overlapping agents apart and let crowds settle around their destination (Separation,
//      through an AgentProximityHash),
//   7. write the new places, facings and speeds back to the agents and their objects (the
//      facings worked out several at a time by FlatLooks, the writes done by an AgentPlacer).
// The per-agent state lives here, by slot (AgentRoutes between steps, StepAgents within one);
// the collaborators keep only what they work out from it and their own scratch.
//
// Everything runs in a fixed order over arrays with only sums, products and sqrt, so the same
// game gives the same positions on every build.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Engine.h"
#include "platform/FlatLooks.h"
#include "platform/FloodFieldCache.h"
#include "platform/GroundPieces.h"
#include "platform/NavAgents.h"
#include "platform/PathPlanner.h"
#include "platform/Separation.h"
#include "platform/Steering.h"
#include "platform/Vec3.h"
#include "platform/WalkableGrid.h"

namespace hexfront {

class GameObject;
class NavMeshAgent;

class Navigation : public EngineSystem {
public:
    explicit Navigation(Engine& engine);
    int FixedOrder() const override { return 0; }
    void FixedStep(float dt) override;
    void OnComponentAdded(Component& component) override;

    // Ground queries (the ground is brought up to date first).
    bool IsWalkable(const Vec3& world);
    bool IsOnSurface(const Vec3& world);
    // True when a straight walk from a to b crosses only walkable cells.
    bool LineOfSight(const Vec3& a, const Vec3& b);

    // Agents announce themselves when first switched on; they are kept in that order.
    void Track(NavMeshAgent* agent);
    std::size_t TrackedAgents() const { return agents_.size(); }
    // A tracked agent's object became active: it takes part in the steps again.
    void Wake(NavMeshAgent& agent);
    // Tracked agents that take part in the steps (their objects were active at the last one).
    std::size_t ListedAgents() const { return awake_.size() + woken_.size(); }
    // A tracked agent's horizontal speed in its last step; switching it off stops it (Halt).
    Vec3 VelocityOf(const NavMeshAgent& agent) const;
    void Halt(const NavMeshAgent& agent);
    // Released agents and pieces leave; the others keep their slots' order.
    void OnComponentsReleased() override;

private:
    // Stages of a step.
    void MergeWoken();
    void TakeInArrivals();
    void UpdateGround();
    void GatherAgents();
    // The step's arrays get room for every tracked agent whenever the tracked arrays grew.
    void ReserveStepRoom();
    void WriteBack(float dt);

    // The agent holds a slot of this navigation's (a released one may still hold a stale one).
    bool Tracks(const NavMeshAgent& agent) const;
    // Brings the ground up to date for a query between steps.
    void EnsureGround();

    // The pieces and agents are taken in when the scene has gained objects, as one look over
    // every object would have met them; until then the new ones wait.
    std::size_t scannedObjects_ = static_cast<std::size_t>(-1);
    std::vector<NavMeshAgent*> newAgents_;  // not owned
    // The scene gained objects but no pieces: the fields' budget forgets its goals all the same
    // at the next look, as it always did.
    bool forgetRecentGoals_ = false;

    GroundPieces pieces_;
    WalkableGrid grid_;
    FloodFieldCache fields_{grid_};
    PathPlanner planner_{grid_, fields_};
    Steering steering_{grid_};
    Separation separation_;

    // Tracked agents, in the order they were first switched on; one entry of each per slot.
    std::vector<NavMeshAgent*> agents_;      // not owned; their objects own them
    std::vector<GameObject*> agentObjects_;  // not owned; the engine owns every object
    AgentRoutes routes_;
    // The slots of the agents whose object is active, in slot order: a pool of thousands of idle
    // soldiers costs a step nothing. Woken ones join at the next step.
    std::vector<std::uint32_t> awake_;
    std::vector<std::uint32_t> woken_;
    static constexpr std::size_t kKeptWakeRoom = 1024;  // wakes a step keeps room for
    StepAgents step_;  // this step's active agents, read once a step
    // Their destinations, read from the agents when a stage asks.
    struct AgentGoals final : StepGoals {
        explicit AgentGoals(const Navigation& n) : navigation(n) {}
        AgentGoal GoalOf(std::size_t k) const override;
        const Navigation& navigation;
    };
    AgentGoals goals_{*this};
    std::size_t stepRoom_ = 0;  // the tracked agents' room the step's arrays were given
    // The facings of a batch of the step's agents that turn, worked out before they are written.
    static constexpr std::size_t kFacingBatch = 256;
    std::array<float, kFacingBatch> facingX_{}, facingZ_{};  // their directions
    static constexpr std::uint8_t kPlaces = 1, kFaces = 2;
    std::array<std::uint8_t, kFacingBatch> writes_{};  // by agent of the batch: what it writes
    FlatLooks looks_;
};

}  // namespace hexfront
