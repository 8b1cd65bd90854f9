// FormatNumber on arbitrary 6-byte Float48 patterns, every precision and
// number of decimals: the text, without its thousands separators, reads back
// within half a unit of its last kept place.
#include <algorithm>
#include <cmath>
#include <string>

#include "fuzz_support.h"
#include "numeric/format.h"
#include "numeric/parse.h"

using namespace esgotos;

namespace {

// Each input becomes one FormatNumber call whose text must survive a round trip: the thousands
// separators are stripped, the rest is parsed with the same separators, and the result is compared
// with the original value for sign, form and rounding error.
std::string WithoutThousands(const std::string& text, const std::string& thousands) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, thousands.size(), thousands) == 0) {
            i += thousands.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Six bytes for the pattern, then one each for precision, decimals and separators; further
    // bytes are ignored.
    if (size < 9) return 0;
    Float48::Bytes bytes{};
    std::copy(data, data + 6, bytes.begin());
    const Float48 value = Float48::FromBytes(bytes);
    const int precision = 2 + data[6] % 17;  // 2..18
    const int decimals = data[7] % 19;       // 0..18
    const Separators separators = fuzz::PickSeparators(data[8]);

    const std::string text = FormatNumber(value, precision, decimals, separators);
    const std::string plain = WithoutThousands(text, EncodeUtf8(separators.thousands));
    for (char c : plain) {
        // Bytes from 0x80 up pass, so that a separator or sign encoded as multi-byte UTF-8 is
        // accepted.
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == 'E' ||
              static_cast<unsigned char>(c) >= 0x80 || c == ',' || c == '.')) {
            fuzz::Fail("unexpected character", text);
        }
    }

    const Extended v = value.Value();
    const Extended back = ParseNumber(plain, separators);
    if (text.starts_with("-") && !(v < 0)) fuzz::Fail("minus sign on a non-negative value", text);
    if (back == 0 && text.starts_with("-")) fuzz::Fail("negative zero text", text);
    // A small value may round to zero and lose its sign, so zero is exempt.
    if (back != 0 && (back < 0) != (v < 0)) fuzz::Fail("sign changed", text);

    const bool scientific = plain.find('E') != std::string::npos;
    // 1234.5 gives 4 and 0.05 gives -1; zero is set apart because its logarithm is minus infinity.
    const int integerDigits = v == 0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(v)))) + 1;
    if (!scientific && integerDigits > precision + 1) fuzz::Fail("too many integer digits", text);
    if (scientific && integerDigits < precision) fuzz::Fail("scientific form too early", text);

    // The coarser limit wins: 1234.5 at precision 2 with 3 decimals gives max(-3, 2), a unit of
    // 100, so an error up to 50 passes.
    const long double unit = std::pow(10.0L, std::max(-decimals, integerDigits - precision));
    const long double error = std::fabs(back - v);
    // The two tiny terms leave room for rounding in the long double arithmetic itself.
    if (error > 0.5L * unit * (1 + 1e-15L) + std::fabs(v) * 1e-17L) {
        fuzz::Fail("value not within half a unit of the last place", text);
    }
    return 0;
}
