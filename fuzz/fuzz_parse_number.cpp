// ParseNumber against an independent reading of the grammar:
//   blanks, sign, digits [sep digits] (at least one of them), exponent, blanks.
#include <cmath>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "numeric/parse.h"

using namespace esgotos;

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Independent decision: is the text valid, and if so its value as long double
// (via strtold on a rebuilt C-locale text). Returns false for invalid.
bool ReferenceParse(const std::string& text, const std::string& sep, long double& value) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    // This zero and the one added after the fraction give strtold a digit on both sides of the
    // point. With a comma as separator, " -1,5e3 " becomes -01.50e+3.
    std::string c = "0";
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) c = std::string(1, text[i++]) + "0";
    std::size_t start = i;
    while (i < text.size() && IsDigit(text[i])) c += text[i++];
    bool any = i > start;
    c += '.';
    if (text.compare(i, sep.size(), sep) == 0) {
        i += sep.size();
        // A separator counts even with no digit around it, so a lone one reads as 0.0.
        any = true;
        while (i < text.size() && IsDigit(text[i])) c += text[i++];
    }
    if (!any) return false;
    c += '0';
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        std::string sign = "+";
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) sign = text[i++];
        // With no digit after the e the exponent stays 0, so 1e and 1e+ read as 1. Reading stops
        // once the value reaches 500: 4999 is taken whole, but 5000 leaves its last 0 unread and
        // the text is refused below.
        int exponent = 0;
        while (i < text.size() && IsDigit(text[i]) && exponent < 500) exponent = exponent * 10 + (text[i++] - '0');
        c += "e" + sign + std::to_string(exponent);
    }
    while (i < text.size() && text[i] == ' ') ++i;
    if (i != text.size()) return false;
    value = std::strtold(c.c_str(), nullptr);
    // A value too large for long double counts as invalid; one so small that it comes out as zero
    // stays valid.
    return !std::isinf(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const Separators separators = fuzz::PickSeparators(data[0]);
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    // In UTF-8 a separator can take several bytes, two for U+066B, hence the comparison over its
    // whole length.
    const std::string sep = EncodeUtf8(separators.decimal);

    long double expected = 0;
    const bool valid = ReferenceParse(text, sep, expected);
    try {
        const Extended value = ParseNumber(text, separators);
        if (!valid) fuzz::Fail("accepted an invalid text", text);
        if (value != expected && !(value == 0 && expected == 0)) fuzz::Fail("wrong value", text);
    } catch (const EConvertError& e) {
        if (valid) fuzz::Fail("refused a valid text", text);
        const std::string quoted = "'" + text + "' is not a valid floating point value";
        // The wording adds 38 characters here, so the longest text that is still quoted has 4058
        // code points.
        const bool tooLong = CountCodePoints(quoted) > 4096;
        if (e.Message() != (tooLong ? "Format result longer than 4096 characters" : quoted)) {
            fuzz::Fail("wrong message", e.Message());
        }
    }
    return 0;
}
