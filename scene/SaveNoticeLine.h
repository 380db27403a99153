// SaveNoticeLine: the line that says progress is not being kept (see ui/SaveNotice), placed low
// on the interface canvas in both arrangements, below the bottom buttons and clear of the corners.
#pragma once

namespace hexfront {

class Engine;
class GameObject;
class SaveNotice;
class UIManager;

// Made after the screens, so it draws over whichever one is shown.
SaveNotice* BuildSaveNoticeLine(Engine& engine, GameObject* canvas, const UIManager* screens);

}  // namespace hexfront
