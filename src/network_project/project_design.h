#pragma once
// A project designed through the table layer's one checked input: its
// parameter texts, its rows and its prices.
#include "network/least_cost.h"
#include "network_project/project.h"
#include "network_table/design_run.h"

namespace esgotos::network_project {

network_table::DesignRun RunDesign(const Project& project, char decimalSeparator,
                                   const network::SearchControl& control = {});
// Whether the project's parameters, free of errors, choose "menor custo".
bool DesignsByLeastCost(const Project& project);

}  // namespace esgotos::network_project
