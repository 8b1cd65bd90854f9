#include "network_project/project.h"

#include <algorithm>
#include "network_table/parameter_texts.h"
#include "network_table/segments_reading.h"

namespace esgotos::network_project {

network_table::Table ProjectTable(const Project& project) {
    network_table::Table table;
    table.header = network_table::SegmentColumns();
    table.records = project.rows;
    return table;
}

std::vector<std::pair<std::string, std::string>> ParameterTexts(const Project& project) {
    // In the order of the parameter panel (and of esgotos-calc's options),
    // so that their errors are listed in that order; unknown keys last.
    std::vector<std::pair<std::string, std::string>> texts;
    for (const network_table::ParameterInfo& info : network_table::ParameterTable()) {
        const auto found = project.parameters.find(info.key);
        if (found != project.parameters.end()) texts.push_back(*found);
    }
    for (const auto& entry : project.parameters) {
        const auto known = [&](const auto& listed) { return listed.first == entry.first; };
        if (std::none_of(texts.begin(), texts.end(), known)) texts.push_back(entry);
    }
    return texts;
}

}  // namespace esgotos::network_project
