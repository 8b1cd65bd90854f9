#include "network_project/project.h"

#include <algorithm>

namespace esgotos::network_project {

network::Table ProjectTable(const Project& project) {
    network::Table table;
    table.header = network::SegmentColumns();
    table.records = project.rows;
    return table;
}

std::vector<std::pair<std::string, std::string>> ParameterTexts(const Project& project) {
    // In the order of the parameter panel (and of esgotos-calc's options),
    // so that their errors are listed in that order; unknown keys last.
    std::vector<std::pair<std::string, std::string>> texts;
    for (const network::ParameterInfo& info : network::ParameterTable()) {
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
