// WaitingLabels: a "+8" over the soldiers who wait on a lejyoner tile, so the player sees how many
// a claim would bring; when a side claims the tile the label flies in an arc into that side's head
// count, which swells as it lands. A small pool of labels, placed afresh every frame from the
// tiles of the level's stages.
#pragma once

#include <vector>

#include "common/WhoEnum.h"
#include "platform/Vec3.h"

namespace hexfront {

class Engine;
class GameObject;
class HeadCounts;
class Hexagon;
class HexagonController;
class TextLabel;

class WaitingLabels {
public:
    static constexpr double kFlightSeconds = 0.55;

    WaitingLabels(Engine& engine, GameObject* parent, const HexagonController& board, HeadCounts& counts,
                  int labels);

    // The side has claimed the tile: its waiting label flies to the side's head count.
    void Fly(const Hexagon& tile, WhoEnum side);

    void Update();
    void StopAll();
    // Labels in flight.
    int Playing() const;
    // Labels over waiting soldiers now (for tests).
    int Waiting() const;

private:
    struct Label {
        TextLabel* text = nullptr;      // on its own object, owned by the engine
        const Hexagon* tile = nullptr;  // the tile it stands over; a board tile
        int count = -1;                 // the number in its text
        bool flying = false;
        WhoEnum side = WhoEnum::none;
        Vec3 from{};
        double start = 0.0;
    };
    void PlaceOverWaiting();
    void Animate(Label& label, double now);
    Label* Free();

    Engine& engine_;
    const HexagonController& board_;  // owned by the engine
    HeadCounts& counts_;              // the feedback's, which outlives this
    std::vector<Label> labels_;
};

}  // namespace hexfront
