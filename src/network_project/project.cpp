#include "network_project/project.h"

namespace esgotos::network_project {

network::Table ProjectTable(const Project& project) {
    network::Table table;
    table.header = network::SegmentColumns();
    table.records = project.rows;
    return table;
}

std::vector<std::pair<std::string, std::string>> ParameterTexts(const Project& project) {
    return {project.parameters.begin(), project.parameters.end()};
}

}  // namespace esgotos::network_project
