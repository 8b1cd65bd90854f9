/*
 * Turns typed text into a double independently of the locale. ParseDecimal trims the blanks, then
 * copies the characters one at a time into a PlainNumber, leaving out the sign and writing the
 * separator as a point, so that std::from_chars can convert the copy. The scan decides which forms
 * are accepted: whatever it leaves unread makes the whole text refused.
 */
#include "network/number_text.h"

#include <charconv>
#include <string>

namespace esgotos::network {
namespace {

// The capacity is fixed at construction and += does not check it, so the caller must pass an upper
// bound. Copying is deleted because data_ may point into the object's own small_.
class PlainNumber {
public:
    explicit PlainNumber(std::size_t capacity) {
        if (capacity > sizeof small_) {
            large_.resize(capacity);
            data_ = large_.data();
        }
    }
    PlainNumber(const PlainNumber&) = delete;
    PlainNumber& operator=(const PlainNumber&) = delete;
    void operator+=(char c) { data_[size_++] = c; }
    const char* data() const { return data_; }
    const char* end() const { return data_ + size_; }

private:
    char small_[48];
    std::string large_;
    char* data_ = small_;
    std::size_t size_ = 0;
};

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<double> ParseDecimal(std::string_view text, bool commaDecimal) {
    text = TrimBlanks(text);
    // Sign dropped, separator as ".": on the stack for the usual lengths
    // (a cell of every row of a large file comes through here).
    PlainNumber plain(text.size());
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    bool separator = false;
    std::size_t digits = 0;
    // Decimal position of the first significant digit, for telling an
    // overflow from an underflow when the conversion is out of range.
    long long leadingPosition = 0;
    bool significant = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            ++digits;
            if (c != '0') significant = true;
            // A nonzero value lies from 10^(p−1) up to 10^p, p being this position: 123.4 gives 3,
            // 0.001 gives −2.
            if (significant && !separator) ++leadingPosition;
            if (!significant && separator) --leadingPosition;
            plain += c;
        } else if ((c == '.' || (c == ',' && commaDecimal)) && !separator) {
            separator = true;
            plain += '.';
        } else {
            break;
        }
    }
    if (digits == 0) return std::nullopt;
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        plain += 'e';
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            plain += text[i++];
        }
        std::size_t exponentDigits = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++exponentDigits) {
            plain += text[i];
            // Stops growing from a million on, so that a long run of exponent digits cannot
            // overflow it.
            if (exponent < 1000000) exponent = exponent * 10 + (text[i] - '0');
        }
        if (exponentDigits == 0) return std::nullopt;
        if (negativeExponent) exponent = -exponent;
    }
    // A second separator, as in 1.234,5, ends the digit loop early and is refused here.
    if (i != text.size()) return std::nullopt;

    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.end(), value);
    if (end != plain.end()) return std::nullopt;
    if (error == std::errc::result_out_of_range) {
        // 1e400 gives 1 + 400 and is refused; 0.001e-400 gives −2 − 400 and reads as zero.
        if (significant && leadingPosition + exponent > 0) return std::nullopt;  // overflow
        value = 0;
    } else if (error != std::errc()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

}  // namespace esgotos::network
