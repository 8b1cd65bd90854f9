#pragma once
// The depth ratios H/D of the flow-depth calculation, each with the limit of
// the flow factor E that stands for a pipe filled to that ratio, as the
// window offers them and the batch names them.
#include <array>

namespace esgotos {

enum class DepthRatio { None, Ratio90, Ratio80, Ratio75, Other };

struct DepthRatioOption {
    DepthRatio ratio;
    long double limit;  // stored as the nearest Float48; unused where typed
    bool limitTyped;    // "outra": the limit is the number the user types
    const char* caption;
    const char* batchName;
};

// In the window's order.
inline constexpr std::array<DepthRatioOption, 4> kDepthRatios{{
    {DepthRatio::Ratio90, 0.3324L, false, "0.90", "Rb90"},
    {DepthRatio::Ratio80, 0.3045L, false, "0.80", "Rb80"},
    {DepthRatio::Ratio75, 0.2840L, false, "0.75", "Rb75"},
    {DepthRatio::Other, 0, true, "outra", "Rboutra"},
}};

constexpr const DepthRatioOption* FindDepthRatio(DepthRatio ratio) {
    for (const DepthRatioOption& option : kDepthRatios) {
        if (option.ratio == ratio) return &option;
    }
    return nullptr;
}

}  // namespace esgotos
