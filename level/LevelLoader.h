// LevelLoader: finds a layout's level text among the shipped resources and reads it.
//
// Level creation loads the text anew every time (a restart too), so a mystery box revealed in
// the last attempt is a mystery box again. Errors name the resource and say what is wrong, one
// problem a line, so the game can show them and keep running.
#pragma once

#include <string>

#include "level/WrappersHexagon.h"
#include "platform/Engine.h"
#include "platform/TextResources.h"

namespace hexfront {

// The largest level text read: a whole five-stage level is a few kilobytes.
inline constexpr std::size_t kMaxLevelTextBytes = FolderTextResources::kMaxTextBytes;

// "JsonTexts/LevelData_{0}" with the layout number in plain decimal.
std::string LevelResourceName(int levelDataCount);

// Loads and reads the layout's text; false with the reason when it is missing or not readable.
bool TryLoadLevelRecords(const TextResources& resources, int levelDataCount, WrappersHexagon& out,
                         std::string& error);

// As TryLoadLevelRecords, and the records must also pass the level validator: what the game
// calls before it builds a level, so that nothing of a broken level is built.
bool TryLoadValidLevel(const TextResources& resources, int levelDataCount, WrappersHexagon& out,
                       std::string& error);
bool TryLoadValidLevel(Engine& engine, int levelDataCount, WrappersHexagon& out,
                       std::string& error);

}  // namespace hexfront
