#pragma once
// Diameter search and flow depth of a partly full circular pipe.
#include <functional>
#include <string>

#include "numeric/exceptions.h"
#include "options/depth_ratios.h"
#include "options/materials.h"

namespace esgotos {

// The texts are read in this order.
struct FlowDepthInputs {
    Material material = Material::None;      // sets Manning's n
    DepthRatio ratio = DepthRatio::None;     // sets the limit of the flow factor
    std::string flow;                        // Q, L/s
    std::string givenDiameter;               // d, mm: decides only the start message
    std::string slope;                       // I, m/m
    std::string typedLimit;                  // limit of E, read only with DepthRatio::Other
};

// In the order they are written.
enum class FlowDepthOutput {
    FlowFactor,  // E after the diameter search
    Diameter,    // D, m
    FlowDepth,   // h, m
};

inline constexpr const char* kStartMessage = "Vou começar o cálculo com diâmetro = 100 mm";

struct FlowDepthCallbacks {
    // Shows the start message and returns once the user has closed it.
    std::function<void(const std::string& text)> showMessage;
    std::function<void(FlowDepthOutput, const std::string& text)> write;
};

// A calculation that would not end: a limit of 0 or below that E exceeds, no
// diameter up to the search bound, an angle that does not settle.
class ECalculationLimit : public Exception {
    using Exception::Exception;
};

inline constexpr int kMaxDiameterSteps = 1998;  // 0.10 m + 1998 * 0.05 m = 100 m
inline constexpr int kMaxAnglePasses = 1000;

// Runs the whole calculation, calling back at each message and write.
// A failing step throws and leaves what was written before it.
void CalculateFlowDepth(const FlowDepthInputs& inputs, const FlowDepthCallbacks& callbacks);

}  // namespace esgotos
