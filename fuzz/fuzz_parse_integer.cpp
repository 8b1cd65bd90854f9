// ParseInteger against an independent reading with strtoll.
#include <cerrno>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "numeric/parse.h"

using namespace esgotos;

namespace {

// Accepts leading spaces but no trailing ones, since each character left must be a digit. On
// false, value may already have been written, so the result must be looked at first.
bool ReferenceParse(const std::string& text, long long& value) {
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos) return false;
    const std::string rest = text.substr(i);
    if (rest[0] == '$') {
        const std::string hex = rest.substr(1);
        if (hex.empty() || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
        // Leading zeros don't count towards the eight digits: $0000000001 is 1, while $100000000
        // is refused. A text of zeros alone gives npos here and passes as 0.
        const std::size_t significant = hex.find_first_not_of('0');
        if (significant != std::string::npos && hex.size() - significant > 8) return false;
        // The 32 bits are taken as they are, sign bit included, so $FFFFFFFF gives -1 and
        // $80000000 gives -2147483648.
        value = static_cast<std::int32_t>(static_cast<std::uint32_t>(std::strtoull(hex.c_str(), nullptr, 16)));
        return true;
    }
    const std::size_t digitsFrom = (rest[0] == '+' || rest[0] == '-') ? 1 : 0;
    const std::string digits = rest.substr(digitsFrom);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return false;
    const std::size_t significant = digits.find_first_not_of('0');
    // Ten significant digits reach at most 9999999999, which strtoll holds without overflow; the
    // range is settled below.
    if (significant != std::string::npos && digits.size() - significant > 10) return false;
    value = std::strtoll(digits.c_str(), nullptr, 10);
    if (rest[0] == '-') value = -value;
    // Decimal -2147483648 is refused, although the hexadecimal form can give it.
    return value >= -2147483647LL && value <= 2147483647LL;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    long long expected = 0;
    const bool valid = ReferenceParse(text, expected);
    try {
        const std::int32_t value = ParseInteger(text);
        if (!valid) fuzz::Fail("accepted an invalid text", text);
        if (value != expected) fuzz::Fail("wrong value", text);
    } catch (const EConvertError& e) {
        if (valid) fuzz::Fail("refused a valid text", text);
        const std::string quoted = "'" + text + "' is not a valid integer value";
        // The wording adds 31 characters, so a text of 4065 code points still fits the quoted
        // message and one of 4066 gets the length message.
        const bool tooLong = CountCodePoints(quoted) > 4096;
        if (e.Message() != (tooLong ? "Format result longer than 4096 characters" : quoted)) {
            fuzz::Fail("wrong message", e.Message());
        }
    }
    return 0;
}
