// The three calculations on arbitrary texts: each run ends in its outputs or
// in one of the known messages, writes in the fixed order, never hangs.
#include <string>
#include <vector>

#include "flow_depth/flow_depth.h"
#include "fuzz_support.h"
#include "numeric/separators.h"
#include "segment/segment_design.h"
#include "segment/velocity.h"

using namespace esgotos;

namespace {

// Always returns `count` fields, empty where the text runs out. Tabs past the last split stay in
// the last field: "a\tb\tc" with a count of 2 gives "a" and "b\tc".
std::vector<std::string> SplitFields(const std::string& text, std::size_t count) {
    std::vector<std::string> fields(count);
    std::size_t field = 0;
    for (char c : text) {
        if (c == '\t' && field + 1 < count) {
            ++field;
        } else {
            fields[field] += c;
        }
    }
    return fields;
}

void CheckFailure(const Exception& e) {
    if (!fuzz::IsKnownMessage(e.Message())) fuzz::Fail("unknown message", e.Message());
}

// `next` counts the writes and is also the number expected of the following one, so a skipped,
// repeated or swapped output shows at once. It is declared outside the try so that the handler can
// tell how far the calculation got.
void RunSegment(const std::vector<std::string>& f) {
    int next = 0;
    try {
        CalculateSegment({f[0], f[1], f[2], f[3], f[4]}, [&](SegmentOutput o, const std::string&) {
            if (static_cast<int>(o) != next++) fuzz::Fail("segment output out of order", f[0]);
        });
        if (next != kSegmentOutputCount) fuzz::Fail("segment outputs missing", f[0]);
    } catch (const Exception& e) {
        CheckFailure(e);
        // A failure either comes before the first write or after the used slope.
        if (next != 0 && next < 5) fuzz::Fail("segment failed between the first writes", e.Message());
    }
}

void RunVelocity(const std::vector<std::string>& f) {
    try {
        CalculateVelocity(f[0], f[1]);
    } catch (const Exception& e) {
        CheckFailure(e);
    }
}

// `options` picks the material by its remainder by 6 and the depth ratio by the quotient, modulo
// 5: 10 gives material 4 and ratio 1.
void RunFlowDepth(std::uint8_t options, const std::vector<std::string>& f) {
    FlowDepthInputs in{static_cast<Material>(options % 6), static_cast<DepthRatio>((options / 6) % 5),
                       f[0], f[1], f[2], f[3]};
    int messages = 0;
    int next = 0;
    FlowDepthCallbacks callbacks;
    callbacks.showMessage = [&](const std::string& text) {
        // The start message may come once at most, and only before the first output.
        if (text != kStartMessage || next != 0 || messages++ != 0) fuzz::Fail("message misplaced", text);
    };
    callbacks.write = [&](FlowDepthOutput o, const std::string&) {
        if (static_cast<int>(o) != next++) fuzz::Fail("flow-depth output out of order", f[0]);
    };
    try {
        CalculateFlowDepth(in, callbacks);
        if (next != 3) fuzz::Fail("flow-depth outputs missing", f[0]);
    } catch (const Exception& e) {
        CheckFailure(e);
        // Failing is accepted before any output or after the first one, but not later.
        if (next > 1) fuzz::Fail("flow-depth failed after the diameter was written", e.Message());
    }
}

}  // namespace

// The first byte picks the separators, the second the calculation, and the rest is the
// tab-separated text. For flow depth the second byte divided by 3 also supplies the options: 32
// leaves remainder 2 and passes 10.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    SetCurrentSeparators(fuzz::PickSeparators(data[0]));
    const std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);
    switch (data[1] % 3) {
        case 0: RunSegment(SplitFields(text, 5)); break;
        case 1: RunVelocity(SplitFields(text, 2)); break;
        default: RunFlowDepth(data[1] / 3, SplitFields(text, 4)); break;
    }
    return 0;
}
