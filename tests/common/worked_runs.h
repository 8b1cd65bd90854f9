/*
 * Holds the expected results as literal text, so a check covers rounding, separators and the
 * wording of labels as well as the arithmetic. Each calculation has a row type and a table of
 * rows, with the inputs first and the answers after them. The names serve as test case names, so
 * they must be unique within a table and use only letters, digits and underscores.
 */
#pragma once
// The worked runs of the three calculations, with the Brazilian separators:
// the inputs as the user types them and every text the program shows, in
// the order it writes them. The core, window and batch tests all check these.
#include <array>

#include "options/depth_ratios.h"
#include "options/materials.h"

namespace esgotos::worked {

inline constexpr const char* kStartMessage = "Vou começar o cálculo com diâmetro = 100 mm";

struct SegmentRun {
    const char* name;
    const char* population;
    const char* segmentLength;
    const char* upstreamGroundElevation;
    const char* downstreamGroundElevation;
    const char* networkLength;
    // Give all eleven: a shorter list still compiles and leaves null pointers at the end, which
    // BatchLines would then turn into strings.
    std::array<const char*, 11> outputs;
};

// In Run2 the ground falls 0,1 m over 100 m, a slope of 0,00100, so the minimum of 0,00455 is
// used: 99,00 - 100 x 0,00455 gives about 98,55, and 99,9 - 98,55 leaves 1,35.
inline constexpr std::array<SegmentRun, 3> kSegmentRuns{{
    {"Run1", "1000", "100", "100", "99", "1000",
     {"0,01000", "2,500", "0,00358", "2,51671", "It = 0,01000", "99,00", "1 m", "98,00", "1,00",
      "0,00250", "Idêntica à de Cima"}},
    {"Run2FloorAndMinimumSlope", "200", "100", "100", "99,9", "500",
     {"0,00100", "1,500", "0,00455", "3,54382", "Imin = 0,00455", "99,00", "1 m", "98,55", "1,35",
      "0,00100", "Idêntica à de Cima"}},
    {"Run3HighElevations", "1000", "100", "1500", "1499", "1000",
     {"0,01000", "2,500", "0,00358", "2,51671", "It = 0,01000", "1.499,00", "1 m", "1.498,00",
      "1,00", "0,00250", "Idêntica à de Cima"}},
}};

struct VelocityRun {
    const char* name;
    const char* flow;
    const char* slope;
    const char* velocity;
};

inline constexpr std::array<VelocityRun, 3> kVelocityRuns{{
    {"Run1", "0,0025", "0,01", "0,63"},
    {"Run2", "0,05", "0,02", "1,72"},
    {"Run3", "1", "1", "15,80"},
}};

struct FlowDepthRun {
    const char* name;
    Material material;
    DepthRatio ratio;
    const char* flow;
    const char* givenDiameter;
    const char* slope;
    const char* typedLimit;
    bool startMessage;
    const char* flowFactor;
    const char* diameter;
    const char* flowDepth;
};

// The given diameter is in millimetres, the resulting one in metres. In Run4 the factor is about
// 0,656 at 0,10 and 0,223 at 0,15, both over the typed 0,2; at 0,20 it is 0,10338 and the search
// ends.
inline constexpr std::array<FlowDepthRun, 5> kFlowDepthRuns{{
    {"Run1PvcRatio75", Material::PVC, DepthRatio::Ratio75, "20", "150", "0,005", "", true,
     "0,20676", "0,20", "0,1192"},
    {"Run2OrdinaryConcreteRatio80", Material::OrdinaryConcrete, DepthRatio::Ratio80, "50", "200",
     "0,002", "", true, "0,25728", "0,35", "0,2424"},
    {"Run3NoStepNeeded", Material::ConcretePipe, DepthRatio::Ratio90, "5", "100", "0,01", "", false,
     "0,30170", "0,10", "0,0792"},
    {"Run4OtherLimit", Material::PVC, DepthRatio::Other, "10", "100", "0,005", "0,2", false,
     "0,10338", "0,20", "0,0795"},
    {"Run5NoOptions", Material::None, DepthRatio::None, "10", "100", "0,005", "", false, "0,78770",
     "0,10", "0,0515"},
}};

}  // namespace esgotos::worked
