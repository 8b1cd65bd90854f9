#pragma once
// Helpers shared by the fuzz targets: separators chosen by the input, and the
// set of messages a failure may carry.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <string_view>

#include "numeric/exceptions.h"
#include "numeric/separators.h"

namespace esgotos::fuzz {

// The fuzzer's input read as a stream of choices; zeros once it runs out.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }
    std::uint16_t Next16() { return static_cast<std::uint16_t>(Next() | (Next() << 8)); }
    double Fraction() { return Next16() / 65535.0; }  // [0, 1]
    double Between(double lo, double hi) { return lo + (hi - lo) * Fraction(); }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// The first byte picks one of a few separator pairs seen in real locales.
inline Separators PickSeparators(std::uint8_t selector) {
    switch (selector % 4) {
        case 0: return kBrazilianSeparators;
        case 1: return Separators{U'.', U','};
        case 2: return Separators{U',', U'\u00a0'};
        default: return Separators{U'\u066B', U'\u066C'};
    }
}

[[noreturn]] inline void Fail(const char* what, std::string_view detail) {
    std::fprintf(stderr, "property violated: %s [%.*s]\n", what, static_cast<int>(detail.size()),
                 detail.data());
    std::abort();
}

inline bool EndsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// Every failure of a calculation carries one of these messages.
inline bool IsKnownMessage(std::string_view m) {
    return m == "Floating point overflow" || m == "Floating point division by zero" ||
           m == "Invalid floating point operation" ||
           m == "Format result longer than 4096 characters" ||
           (m.starts_with("'") && (EndsWith(m, "' is not a valid floating point value") ||
                                   EndsWith(m, "' is not a valid integer value"))) ||
           m == "O limite de E digitado em \"outra\" deve ser maior que zero" ||
           m == "Nenhum diâmetro até 100 m atende ao limite de E escolhido" ||
           m == "O cálculo do ângulo não convergiu em 1000 iterações";
}

}  // namespace esgotos::fuzz
