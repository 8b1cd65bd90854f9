#pragma once
// Design of one sewer segment from the five input texts of the main window.
#include <functional>
#include <string>

#include "numeric/exceptions.h"

namespace esgotos {

// Input texts, in the order they are read and converted.
struct SegmentInputs {
    std::string edit3;   // P, current population (integer)
    std::string edit4;   // L, segment length, m
    std::string edit1;   // CM, upstream ground elevation, m
    std::string edit2;   // CJ, downstream ground elevation, m
    std::string edit12;  // LT, total length of the network, m
};

// Output controls, in the order they are written.
enum class SegmentOutput {
    Edit5,    // terrain slope It
    Edit6,    // design flow Q (after the 1.5 L/s floor)
    Edit7,    // minimum slope Imin
    Edit8,    // maximum slope Imax
    Label10,  // slope used: prefix and the text of Edit7, Edit5 or Edit8
    Label12,  // upstream invert elevation CFi
    Label14,  // standard upstream cover, "1 m"
    Label16,  // downstream invert elevation CFj
    Label18,  // downstream cover Rj
    Label23,  // flow per metre of network Txi
    Label25,  // "Idêntica à de Cima"
};
inline constexpr int kSegmentOutputCount = 11;
const char* SegmentOutputName(SegmentOutput output);

using SegmentSink = std::function<void(SegmentOutput, const std::string& text)>;

// Writes each output through the sink as soon as it is computed. A failing
// step throws (esgotos::Exception) and leaves the outputs written before it.
void CalculateSegment(const SegmentInputs& inputs, const SegmentSink& write);

}  // namespace esgotos
