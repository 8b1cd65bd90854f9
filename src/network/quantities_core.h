#pragma once
// The quantities from per-segment values, whatever holds them: the design
// of the window (SegmentResult) or the one-pass design of the command.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "network/quantities.h"

namespace esgotos::network {

struct QuantitySegment {
    bool existing;
    double length;  // m
    double diameterMm;
    double groundUp, groundDown;
    double invertUp, invertDown;
    double drop;        // at the downstream manhole, into the segment leaving it
    bool hasLeaving;    // a segment leaves the downstream manhole
    bool leavingIsNew;  // and it is a new one
    std::uint32_t manholeUp, manholeDown;  // numbers below `manholes`
};

std::vector<QuantityRow> QuantitiesOf(const Parameters& parameters, std::size_t count, std::size_t manholes,
                                      const std::function<QuantitySegment(std::size_t)>& segmentAt);

}  // namespace esgotos::network
