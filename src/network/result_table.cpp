#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cassert>
#include <cstdint>
#include <cstring>

#include "network/number_format.h"
#include "network/result_values.h"

namespace esgotos::network {
namespace {

// Whether |value|·10^d lies exactly halfway between two integers. With
// value = m·2^e and m odd, m·2^e·10^d = m·5^d·2^(d+e) is a half-integer only
// when d + e = −1.
bool IsTie(double magnitude, int decimals) {
    int exponent = 0;
    const double mantissa = std::frexp(magnitude, &exponent);
    std::uint64_t m = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
    if (m == 0) return false;
    int e = exponent - 53;
    while ((m & 1) == 0) {
        m >>= 1;
        ++e;
    }
    return e == -(decimals + 1);
}

// Adds one unit in the last place of a string of digits and one ".".
void IncrementLastDigit(std::string& text) {
    for (std::size_t i = text.size(); i-- > 0;) {
        if (text[i] == '.') continue;
        if (text[i] != '9') {
            ++text[i];
            return;
        }
        text[i] = '0';
    }
    text.insert(0, 1, '1');
}

// |value|·10^d rounded half away from zero, in integer units of 10^-d, for
// the usual magnitudes. The product p = m·10^d is rounded, but fma gives its
// error e exactly, and m·10^d − floor(p) − 1/2 = (p − floor(p) − 1/2) + e,
// whose first term is exact: the sign of that sum decides, ties included.
// False, with `units` untouched, for other magnitudes. (A bool and an
// out-parameter rather than an optional: the result stays in registers.)
inline bool RoundedUnits(double magnitude, int decimals, std::uint64_t& units) {
    static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};
    if (decimals < 0 || decimals > 10) return false;
    const double scale = kPowers[decimals];
    const double p = magnitude * scale;
    if (!(p < 0x1p52)) return false;
    if (magnitude != 0 && magnitude < 0x1p-900) return false;  // fma's error would underflow
    const double e = std::fma(magnitude, scale, -p);
    const std::uint64_t whole = static_cast<std::uint64_t>(p);  // floor, 0 ≤ p < 2^52
    const double above = (p - static_cast<double>(whole) - 0.5) + e;
    units = whole + (above >= 0 ? 1 : 0);
    return true;
}

std::string FixedDigits(double magnitude, int decimals) {
    char buffer[400];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, decimals);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace

const std::vector<ResultColumn>& ResultColumns() {
    static const std::vector<ResultColumn> columns{
        {"trecho", -1},
        {"pv_montante", -1},
        {"pv_jusante", -1},
        {"comprimento", 2},
        {"vazao_inicial_montante", 3},
        {"vazao_inicial_jusante", 3},
        {"vazao_final_montante", 3},
        {"vazao_final_jusante", 3},
        {"diametro", 0},
        {"declividade_terreno", 5},
        {"declividade_minima", 5},
        {"declividade", 5},
        {"cota_terreno_montante", 3},
        {"cota_terreno_jusante", 3},
        {"cota_fundo_montante", 3},
        {"cota_fundo_jusante", 3},
        {"profundidade_montante", 2},
        {"profundidade_jusante", 2},
        {"degrau", 2},
        {"lamina_inicial", 3},
        {"lamina_final", 3},
        {"velocidade_inicial", 2},
        {"velocidade_final", 2},
        {"velocidade_critica", 2},
        {"tensao_trativa", 2},
        {"situacao", -1},
    };
    assert(columns.size() == kResultColumnCount);
    return columns;
}

char* WriteFixedFast(char* at, double value, int decimals, char decimalSeparator) {
    if (!std::isfinite(value) || decimals < 0) return nullptr;
    std::uint64_t units = 0;
    if (!RoundedUnits(std::fabs(value), decimals, units)) return nullptr;
    // Digits written backwards, two at a time, straight into place (the
    // length is counted first): this runs for every cell of a table of
    // 100 000 rows.
    static constexpr char kPairs[] =
        "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546474849"
        "5051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899";
    int digits = 1;  // units ≤ 2^52 < 10^16
    for (std::uint64_t power = 10; digits < 16 && units >= power; power *= 10) ++digits;
    digits = std::max(digits, decimals + 1);
    const bool minus = std::signbit(value) && units != 0;
    char* const end = at + minus + digits + (decimals > 0);
    char* p = end;
    std::uint64_t n = units;
    int d = decimals;
    for (; d >= 2; d -= 2, n /= 100) {
        p -= 2;
        std::memcpy(p, kPairs + 2 * (n % 100), 2);
    }
    if (d == 1) {
        *--p = static_cast<char>('0' + n % 10);
        n /= 10;
    }
    if (decimals > 0) *--p = decimalSeparator;
    while (n >= 100) {
        p -= 2;
        std::memcpy(p, kPairs + 2 * (n % 100), 2);
        n /= 100;
    }
    if (n >= 10) {
        p -= 2;
        std::memcpy(p, kPairs + 2 * n, 2);
    } else {
        *--p = static_cast<char>('0' + n);
    }
    if (minus) *--p = '-';
    return end;
}

void AppendFixed(std::string& out, double value, int decimals, char decimalSeparator) {
    if (!std::isfinite(value) || decimals < 0 || decimals > 20) return;
    const double magnitude = std::fabs(value);
    char fast[kFixedMaxChars];
    if (char* const end = WriteFixedFast(fast, value, decimals, decimalSeparator)) {
        out.append(fast, end);
        return;
    }
    std::string text;
    if (IsTie(magnitude, decimals)) {
        // to_chars rounds the exact binary value correctly, ties to even; a
        // tie is written exactly with one more digit (a final 5) and rounded
        // up here.
        text = FixedDigits(magnitude, decimals + 1);
        if (text.empty()) return;
        text.pop_back();
        if (text.back() == '.') text.pop_back();
        IncrementLastDigit(text);
    } else {
        text = FixedDigits(magnitude, decimals);
        if (text.empty()) return;
    }
    const bool zero = text.find_first_not_of("0.") == std::string::npos;
    if (std::signbit(value) && !zero) out += '-';
    if (decimals > 0) text[text.size() - decimals - 1] = decimalSeparator;
    out += text;
}

bool RoundsToAtLeast(double value, int decimals, std::uint64_t units) {
    if (!(value > 0)) return false;
    if (std::uint64_t rounded = 0; RoundedUnits(value, decimals, rounded)) return rounded >= units;
    std::string text;
    AppendFixed(text, value, decimals, '.');
    double back = 0;
    std::from_chars(text.data(), text.data() + text.size(), back);
    return back * std::pow(10.0, decimals) >= static_cast<double>(units);
}

std::string FormatFixed(double value, int decimals, char decimalSeparator) {
    std::string text;
    AppendFixed(text, value, decimals, decimalSeparator);
    return text;
}

std::array<CellValue, kResultColumnCount> ResultValues(const SegmentInput& input, const SegmentResult& r,
                                                      const std::string& situacao) {
    const auto number = [](double value) { return CellValue{CellValue::Kind::Number, {}, value}; };
    const auto maybe = [](const std::optional<double>& value) {
        return value ? CellValue{CellValue::Kind::Number, {}, *value} : CellValue{CellValue::Kind::Empty, {}, 0};
    };
    const auto text = [](std::string_view value) { return CellValue{CellValue::Kind::Text, value, 0}; };
    return {
        text(input.trecho),
        text(input.pvMontante),
        text(input.pvJusante),
        number(input.comprimento),
        number(r.vazaoInicialMontante),
        number(r.vazaoInicialJusante),
        number(r.vazaoFinalMontante),
        number(r.vazaoFinalJusante),
        number(r.diametro),
        number(r.declividadeTerreno),
        number(r.declividadeMinima),
        number(r.declividade),
        number(r.cotaTerrenoMontante),
        number(r.cotaTerrenoJusante),
        number(r.cotaFundoMontante),
        number(r.cotaFundoJusante),
        number(r.profundidadeMontante),
        number(r.profundidadeJusante),
        number(r.degrau),
        maybe(r.laminaInicial),
        maybe(r.laminaFinal),
        maybe(r.velocidadeInicial),
        maybe(r.velocidadeFinal),
        maybe(r.velocidadeCritica),
        maybe(r.tensaoTrativa),
        text(situacao),
    };
}

std::vector<std::string> ResultCells(const SegmentInput& input, const SegmentResult& r, char decimalSeparator) {
    const std::string situacao = r.Situacao();
    const auto values = ResultValues(input, r, situacao);
    const std::vector<ResultColumn>& columns = ResultColumns();
    std::vector<std::string> cells(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i].kind == CellValue::Kind::Text) cells[i] = values[i].text;
        if (values[i].kind == CellValue::Kind::Number) {
            AppendFixed(cells[i], values[i].number, columns[i].decimals, decimalSeparator);
        }
    }
    return cells;
}

}  // namespace esgotos::network
