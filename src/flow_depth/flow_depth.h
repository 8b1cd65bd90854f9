#pragma once
// Diameter search and flow depth of a partly full circular pipe.
#include <functional>
#include <string>

#include "numeric/exceptions.h"

namespace esgotos {

// Pipe material option (sets Manning's n).
enum class Material { None, ConcrOrdinario, Concreliso, PVC, TuboConcreto, FerroFundido };
// H/D option (sets the limit of the flow factor).
enum class DepthRatio { None, Rb90, Rb80, Rb75, Outra };

struct FlowDepthInputs {
    Material material = Material::None;
    DepthRatio ratio = DepthRatio::None;
    std::string edit3;  // Q, flow, L/s
    std::string edit4;  // d, diameter given to the window, mm
    std::string edit2;  // I, slope, m/m
    std::string edit5;  // limit of the flow factor, read only with "outra"
};

enum class FlowDepthOutput { Label9, Label11, Label7 };  // E, D, h in writing order
const char* FlowDepthOutputName(FlowDepthOutput output);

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
