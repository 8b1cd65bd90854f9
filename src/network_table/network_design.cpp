/*
 * Runs the engine's design once the links between segments are known to be free of faults. One
 * overload links and checks the segments itself, the other takes links already checked.
 */
#include "network_table/network_design.h"

#include <utility>

#include "network_table/topology_errors.h"

namespace esgotos::network_table {

DesignOutcome DesignNetwork(const network::Parameters& parameters, const std::vector<network::SegmentInput>& segments) {
    DesignOutcome outcome;
    network::Links links = network::LinkSegments(segments);
    const std::vector<network::TopologyFault> faults = network::FindTopologyFaults(segments, links);
    if (!faults.empty()) {
        outcome.errors = TopologyErrors(segments, faults);
        return outcome;
    }
    // The links are moved only here, after the fault search has read them.
    outcome.design = network::DesignOnLinks(parameters, segments, std::move(links));
    return outcome;
}

DesignOutcome DesignNetwork(const network::Parameters& parameters, const std::vector<network::SegmentInput>& segments,
                            const network::Links& checked) {
    // No check is made on this path, so `errors` is always empty.
    DesignOutcome outcome;
    outcome.design = network::DesignOnLinks(parameters, segments, checked);
    return outcome;
}

}  // namespace esgotos::network_table
