#pragma once
// A network project as the user typed it: the parameter texts and the
// segment rows, cell by cell, in the engine's input columns. Nothing here is
// parsed, so a project survives a save and an open unchanged.
#include <map>
#include <string>
#include <vector>

namespace esgotos::network_window {

struct Project {
    std::map<std::string, std::string> parameters;  // key of ParameterTable() -> text
    std::vector<std::vector<std::string>> rows;     // one cell per SegmentColumns() entry
};

}  // namespace esgotos::network_window
