#pragma once
// A network project as the user typed it: the parameter texts and the
// segment rows, cell by cell, in the engine's input columns. Nothing here is
// parsed, so a project survives a save and an open unchanged.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "network/network.h"
#include "network_gis/network_plan.h"
#include "network_table/budget.h"
#include "network_table/segments_reading.h"

namespace esgotos::network_project {

struct Project {
    std::map<std::string, std::string> parameters;  // key of ParameterTable() -> text
    std::vector<std::vector<std::string>> rows;     // one cell per SegmentColumns() entry
    // Where the manholes lie, when the network came from a drawing; empty
    // for a network typed or read from a table.
    network_gis::NetworkPlan plan;
    // The unit prices of the budget; absent, the default prices.
    std::optional<network_table::PriceTable> prices;
};

// What the engine reads of a project: the segment rows under the input
// columns, and the parameter texts by key in the order of ParameterTable().
network_table::Table ProjectTable(const Project& project);
std::vector<std::pair<std::string, std::string>> ParameterTexts(const Project& project);

}  // namespace esgotos::network_project
