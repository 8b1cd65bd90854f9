/*
 * Hands a project's parameter texts, rows and optional prices to the table layer as typed, so the
 * design and the least-cost question both rest on that layer's reading.
 */
#include "network_project/project_design.h"

namespace esgotos::network_project {

network_table::DesignRun RunDesign(const Project& project, char decimalSeparator,
                                   const network::SearchControl& control) {
    return network_table::RunDesign(ParameterTexts(project), ProjectTable(project), project.prices,
                                    decimalSeparator, control);
}

bool DesignsByLeastCost(const Project& project) {
    return network_table::DesignsByLeastCost(ParameterTexts(project));
}

}  // namespace esgotos::network_project
