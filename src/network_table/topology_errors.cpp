/*
 * Turns the engine's topology faults into input errors that name a row, a column, the cell's text
 * and a reason in Portuguese. CheckTopology links the segments, has the engine look for faults and
 * passes them to TopologyErrors, which words them one by one and sorts the result by row. A fault
 * holds indices into the segment vector, so both must come from the same run.
 */
#include "network_table/topology_errors.h"

#include <string>
#include <string_view>

#include "network/topology.h"
#include "network_table/input_error.h"

namespace esgotos::network_table {
namespace {

using network::SegmentInput;
using network::TopologyFault;
using network::TopologyFaultKind;

// The elevation as its cell gave it; segments built without their cells'
// texts show the value.
std::string ElevationText(const SegmentInput& s, int end) {
    const std::string_view text = end == 0 ? s.textCotaMontante : s.textCotaJusante;
    // std::to_string writes six decimals, so an elevation of 101.5 without its text shows as
    // 101.500000.
    return text.empty() ? std::to_string(end == 0 ? s.cotaMontante : s.cotaJusante) : std::string(text);
}

// fault.segment, and fault.earlier where a case reads it, index segments without a check. With a
// repeated name at row 5 and the earlier one at row 2, the error stands on row 5 and its reason
// ends in "linha 2)".
network_table::InputError Worded(const std::vector<SegmentInput>& segments, const TopologyFault& fault) {
    const SegmentInput& s = segments[fault.segment];
    switch (fault.kind) {
        case TopologyFaultKind::RepeatedName:
            return {s.row, "trecho", s.trecho,
                    "trecho repetido (já está na linha " + std::to_string(segments[fault.earlier].row) + ")"};
        case TopologyFaultKind::SecondLeaving:
            return {s.row, "pv_montante", s.pvMontante,
                    "segundo trecho saindo deste PV (o primeiro está na linha " +
                        std::to_string(segments[fault.earlier].row) + ")"};
        case TopologyFaultKind::DifferingElevation: {
            const SegmentInput& earlier = segments[fault.earlier];
            return {s.row, fault.end == 0 ? "cota_montante" : "cota_jusante", ElevationText(s, fault.end),
                    "a cota de " + (fault.end == 0 ? s.pvMontante : s.pvJusante) + " difere da linha " +
                        std::to_string(earlier.row) + " (\"" + ElevationText(earlier, fault.earlierEnd) + "\")"};
        }
        // Cycles take the return after the switch, so they too give an error.
        case TopologyFaultKind::OnCycle:
            break;
    }
    return {s.row, "pv_jusante", s.pvJusante, "o trecho faz parte de um ciclo"};
}

}  // namespace

std::vector<network_table::InputError> TopologyErrors(const std::vector<SegmentInput>& segments,
                                                const std::vector<TopologyFault>& faults) {
    std::vector<network_table::InputError> errors;
    errors.reserve(faults.size());
    for (const TopologyFault& fault : faults) errors.push_back(Worded(segments, fault));
    network_table::SortByRow(errors);
    return errors;
}

std::vector<network_table::InputError> CheckTopology(const std::vector<SegmentInput>& segments) {
    return TopologyErrors(segments, network::FindTopologyFaults(segments, network::LinkSegments(segments)));
}

}  // namespace esgotos::network_table
