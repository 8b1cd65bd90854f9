// The default prices and the quantities priced. A row's total is the exact
// decimal product of the quantity and the price as they are written, rounded
// to the cent half away from zero: what a hand check or a spreadsheet of
// those cells gives (0,50 × 2,01 = 1,005 is 1,01), which the binary product
// of the doubles does not always (0.5 × 2.01 is 1.00499…).
#include <array>
#include <charconv>
#include <cmath>
#include <unordered_map>

#include "network/budget.h"
#include "network/csv_cell.h"
#include "network/name_fold.h"
#include "network/number_format.h"

namespace esgotos::network {
namespace {

__extension__ using Wide = unsigned __int128;

// A decimal number as digits and a count of decimals: value = units / 10^decimals.
struct Decimal {
    std::uint64_t units = 0;
    int decimals = 0;
};

Wide PowerOfTen(int exponent) {
    Wide p = 1;
    for (int i = 0; i < exponent; ++i) p *= 10;
    return p;
}

// The price as PriceText writes it (the shortest text that reads back to the
// same double), when it has at most 18 digits.
std::optional<Decimal> PriceDecimal(double price) {
    std::array<char, 400> text;
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), price, std::chars_format::fixed);
    if (error != std::errc()) return std::nullopt;
    Decimal d;
    int digits = 0;
    bool afterPoint = false;
    for (const char* c = text.data(); c != end; ++c) {
        if (*c == '.') {
            afterPoint = true;
            continue;
        }
        if (*c < '0' || *c > '9') return std::nullopt;
        d.units = d.units * 10 + static_cast<std::uint64_t>(*c - '0');
        if (d.units != 0 && ++digits > 18) return std::nullopt;
        d.decimals += afterPoint;
    }
    return d;
}

// The quantity as the quantities table writes it.
std::optional<Decimal> QuantityDecimal(double amount, int decimals) {
    Decimal d{0, decimals};
    if (decimals < 0 || decimals > 10) return std::nullopt;
    const double scale = static_cast<double>(PowerOfTen(decimals));
    if (!RoundedUnits(std::fabs(amount), scale, d.units)) return std::nullopt;
    return d;
}

// quantity × price in cents, half away from zero; none beyond 2^53 cents,
// where a double no longer holds every cent.
std::optional<std::uint64_t> CentsOf(const Decimal& quantity, const Decimal& price) {
    const Wide product = static_cast<Wide>(quantity.units) * price.units;
    const int shift = quantity.decimals + price.decimals - 2;
    Wide cents = 0;
    if (shift <= 0) {
        cents = product * PowerOfTen(-shift);
    } else if (shift <= 36) {
        const Wide divisor = PowerOfTen(shift);
        cents = product / divisor + (2 * (product % divisor) >= divisor ? 1 : 0);
    }  // else below half a cent: no product of two such numbers reaches 10^36
    if (cents > (Wide{1} << 53)) return std::nullopt;
    return static_cast<std::uint64_t>(cents);
}

// A row's total: exact when the numbers allow, else the double product with
// its cents rounded (magnitudes far beyond any budget).
double RowTotal(double quantity, int decimals, double price, std::optional<std::uint64_t>& cents) {
    const std::optional<Decimal> q = QuantityDecimal(quantity, decimals);
    const std::optional<Decimal> p = PriceDecimal(price);
    cents = q && p ? CentsOf(*q, *p) : std::nullopt;
    const double sign = std::signbit(quantity) ? -1 : 1;
    if (cents) return sign * static_cast<double>(*cents) / 100;
    const double product = quantity * price;
    const double inCents = std::round(product * 100);
    return std::isfinite(inCents) ? inCents / 100 : product;
}

double RoundedQuantity(double amount, int decimals) {
    if (const std::optional<Decimal> q = QuantityDecimal(amount, decimals)) {
        return (std::signbit(amount) ? -1.0 : 1.0) * static_cast<double>(q->units) /
               static_cast<double>(PowerOfTen(decimals));
    }
    return amount;
}

// A unit as the comparison of units sees it.
std::string UnitKey(std::string_view unit) {
    std::string key;
    const std::string folded = FoldCaseAndAccents(unit);
    for (std::size_t i = 0; i < folded.size(); ++i) {
        const bool superscript = folded[i] == '\xC2' && i + 1 < folded.size();
        if (superscript && folded[i + 1] == '\xB2') {
            key += '2';
            ++i;
        } else if (superscript && folded[i + 1] == '\xB3') {
            key += '3';
            ++i;
        } else if (folded[i] != ' ' && folded[i] != '\t' && folded[i] != '.') {
            key += folded[i];
        }
    }
    if (key == "u" || key == "und" || key == "unid" || key == "unidade") return "un";
    return key;
}

}  // namespace

PriceTable DefaultPrices(char decimalSeparator) {
    struct Pipe {
        double mm;
        double price;
    };
    // PVC up to 250 mm, concrete above; 225, 350 and 450 between their neighbours.
    constexpr Pipe kPipes[] = {{100, 55.38},  {150, 104.81}, {200, 174.75}, {225, 222.76},
                               {250, 270.77}, {300, 247.56}, {350, 254.17}, {400, 260.77},
                               {450, 363.18}, {500, 465.59}, {600, 570.92}, {1000, 1167.41}};
    constexpr std::array<double, 4> kExcavation{11.13, 10.00, 6.51, 6.33};
    constexpr std::array<double, 4> kShoring{52.87, 44.03, 39.01, 39.01};
    constexpr double kManhole = 563.27;
    const std::vector<double> bands = Parameters{}.faixasProfundidade;

    PriceTable prices;
    for (const Pipe& pipe : kPipes) prices.push_back({PipeItem(pipe.mm, decimalSeparator), "m", pipe.price});
    const auto byBand = [&](const char* what, const char* unit, const auto& price) {
        for (std::size_t j = 0; j <= bands.size(); ++j) {
            prices.push_back({BandItem(what, bands, j, decimalSeparator), unit, price(j)});
        }
    };
    byBand("escavação", "m³", [&](std::size_t j) { return kExcavation[j]; });
    byBand("escoramento", "m²", [&](std::size_t j) { return kShoring[j]; });
    prices.push_back({"reaterro", "m³", 28.31});
    byBand("poço de visita", "un", [](std::size_t) { return kManhole; });
    prices.push_back({"poço de visita, profundidade total", "m", 611.82});
    prices.push_back({"tubo de queda", "un", 0.00});
    prices.push_back({"tubo de queda, altura total", "m", 104.81});
    return prices;
}

BudgetOutcome PriceQuantities(const std::vector<QuantityRow>& quantities, const PriceTable& prices) {
    std::unordered_map<std::string, const UnitPrice*> byKey;
    for (const UnitPrice& price : prices) byKey.emplace(PriceKey(price.item), &price);

    BudgetOutcome outcome;
    Budget budget;
    Wide cents = 0;
    bool exact = true;
    for (const QuantityRow& row : quantities) {
        const auto found = byKey.find(PriceKey(row.item));
        if (found == byKey.end()) {
            outcome.errors.push_back({0, "", row.item,
                                      "item sem preço na tabela de preços (um diâmetro ou uma faixa de profundidade "
                                      "que ela não cobre)"});
            continue;
        }
        const double price = found->second->price;
        if (!(price >= 0) || !std::isfinite(price)) {  // a table edited elsewhere than ReadPriceTable
            outcome.errors.push_back({0, "", row.item, "o preço deve ser um número maior ou igual a zero"});
            continue;
        }
        const std::string& unit = found->second->unit;
        if (!unit.empty() && UnitKey(unit) != UnitKey(row.unit)) {
            outcome.warnings.push_back("item \"" + row.item + "\": preço por \"" + unit +
                                       "\" na tabela de preços, quantidade em \"" + row.unit + "\"");
        }
        std::optional<std::uint64_t> rowCents;
        const double total = RowTotal(row.amount, row.decimals, price, rowCents);
        if (!std::isfinite(total)) {
            outcome.errors.push_back({0, "", row.item, "total grande demais para o orçamento"});
            continue;
        }
        exact = exact && rowCents && !std::signbit(row.amount);
        if (rowCents) cents += *rowCents;
        budget.rows.push_back(
            {row.item, row.unit, RoundedQuantity(row.amount, row.decimals), row.decimals, price, total});
        budget.total += total;
    }
    if (!outcome.errors.empty()) return outcome;
    // The sum of whole cents, exact while a double holds it.
    if (exact && cents <= (Wide{1} << 53)) budget.total = static_cast<double>(cents) / 100;
    if (!std::isfinite(budget.total)) {
        outcome.errors.push_back({0, "", "total", "total grande demais para o orçamento"});
        return outcome;
    }
    outcome.budget = std::move(budget);
    return outcome;
}

std::string WriteBudgetCsv(const Budget& budget, char decimalSeparator) {
    const char delimiter = decimalSeparator == ',' ? ';' : ',';
    std::string out;
    for (const char* name : {"item", "unidade", "quantidade", "preco_unitario", "total"}) {
        if (!out.empty()) out += delimiter;
        out += name;
    }
    out += '\n';
    for (const BudgetRow& row : budget.rows) {
        AppendCsvCell(out, row.item, delimiter);
        out += delimiter;
        AppendCsvCell(out, row.unit, delimiter);
        out += delimiter;
        AppendFixed(out, row.quantity, row.decimals, decimalSeparator);
        out += delimiter;
        out += PriceText(row.unitPrice, decimalSeparator);
        out += delimiter;
        AppendFixed(out, row.total, 2, decimalSeparator);
        out += '\n';
    }
    out += std::string("total") + delimiter + delimiter + delimiter + delimiter;
    AppendFixed(out, budget.total, 2, decimalSeparator);
    out += '\n';
    return out;
}

}  // namespace esgotos::network
