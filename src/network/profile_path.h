#pragma once
// The longitudinal profile of a designed network: which segments a path
// runs along, and the heights to draw along it. No Qt.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "network/network.h"

namespace esgotos::network {

// The path through a segment: upward, at each manhole, along the arriving
// segment with the largest final flow, to a head; downward to the outfall.
// Segment indexes from the head to the outfall.
std::vector<std::size_t> PathThrough(const NetworkDesign& design, std::size_t segment);

// One path from each head (a segment with nothing arriving), in input order.
std::vector<std::vector<std::size_t>> HeadPaths(const NetworkDesign& design);

// One path per collector, as profiles are drawn for a project: for each
// outfall (in input order) the main collector from its farthest head (the
// longest run of pipe upstream) to the outfall, then each branch from its
// farthest head to the manhole where it joins a collector already listed,
// the branches of a collector in its flow order. Every segment lies in
// exactly one path, so the paths add up to the network.
std::vector<std::vector<std::size_t>> CollectorPaths(const std::vector<SegmentInput>& inputs,
                                                     const NetworkDesign& design);

struct ProfileSegment {
    std::string name;
    double start = 0, end = 0;  // distance along the path, m
    double groundStart = 0, groundEnd = 0;
    double invertStart = 0, invertEnd = 0;
    double diameter = 0;  // m
    std::optional<double> waterDepth;  // final flow, m
    double slope = 0, length = 0;
    double diameterMm = 0;
    bool existing = false;  // already built: checked, not designed
};

struct ProfileManhole {
    std::string name;
    double distance = 0;
    double ground = 0;
    double bottom = 0;  // the lowest invert at the manhole
};

struct Profile {
    std::vector<ProfileSegment> segments;
    std::vector<ProfileManhole> manholes;  // segments.size() + 1 of them
    // profundidade_maxima: a manhole deeper than this is marked; 0 marks none.
    double maximumDepth = 0;
    double length() const { return segments.empty() ? 0 : segments.back().end; }
};

Profile BuildProfile(const std::vector<SegmentInput>& inputs, const NetworkDesign& design,
                     const std::vector<std::size_t>& path);

}  // namespace esgotos::network
