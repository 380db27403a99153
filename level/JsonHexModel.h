// JsonHexModel: reads a level text into the level records.
//
// Members are found by name; an absent member keeps the record's default and unknown members are
// ignored; arrays keep their order. The reader works with C++ exceptions off (the web build): it
// uses the parser's non-throwing entry and checks every type itself, so no text, however broken,
// makes it crash. A member of the wrong type is reported with its JSON path and reading goes on,
// so one pass finds every such fault; a syntax error is reported by line and column.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "level/LevelProblem.h"
#include "level/WrappersHexagon.h"

namespace hexfront {

class JsonHexModel {
public:
    // The records of the text. A text that cannot be read gives a level with no stage (nothing
    // of it is half built); TryDeserializeJson says why.
    WrappersHexagon DeserializeJson(std::string_view jsonText) const;

    // Reads the text into out; false with every problem in error ("NAME: PATH: what", one a line)
    // when it cannot be read, and out is then left empty.
    bool TryDeserializeJson(std::string_view jsonText, std::string_view resourceName,
                            WrappersHexagon& out, std::string& error) const;

    // Reads what it can and lists every problem (empty when the text was read whole).
    WrappersHexagon Read(std::string_view jsonText, std::vector<LevelProblem>& problems) const;
};

}  // namespace hexfront
