// The esgotos-calc line reader on arbitrary lines: one output line per input
// line, an "erro: " field only as the last one, and calculation failures
// carrying one of the known messages.
#include <string>

#include "cli/batch_line.h"
#include "fuzz_support.h"

using namespace esgotos;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    SetCurrentSeparators(fuzz::PickSeparators(data[0]));
    std::string line(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (line.find('\n') != std::string::npos) return 0;  // the reader splits lines first

    const std::string out = ProcessBatchLine(line);
    if (out.find('\n') != std::string::npos) fuzz::Fail("output spans lines", out);
    const std::size_t error = out.find(kErrorPrefix);
    if (error == std::string::npos) return 0;
    if (error != 0 && out[error - 1] != '\t') fuzz::Fail("error not a field of its own", out);
    const std::string_view text = std::string_view(out).substr(error + kErrorPrefix.size());
    if (text.find('\t') != std::string_view::npos) fuzz::Fail("field after the error", out);
    if (!fuzz::EndsWith(text, ".")) fuzz::Fail("error text without its final period", out);
    // After outputs, the error can only be a calculation's error box text.
    if (error != 0 && !fuzz::IsKnownMessage(text.substr(0, text.size() - 1))) {
        fuzz::Fail("unknown message", out);
    }
    return 0;
}
