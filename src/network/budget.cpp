// The quantities priced by item. A row's total is the exact
// decimal product of the quantity and the price as they are written, rounded
// to the cent half away from zero: what a hand check or a spreadsheet of
// those cells gives (0,50 × 2,01 = 1,005 is 1,01), which the binary product
// of the doubles does not always (0.5 × 2.01 is 1.00499…).
#include <array>
#include <charconv>
#include <cmath>

#include "network/budget.h"
#include "network/millimetres.h"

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

}  // namespace

ItemBudgetOutcome PriceQuantities(const std::vector<QuantityRow>& quantities,
                                  const std::vector<std::optional<double>>& unitPrices) {
    ItemBudgetOutcome outcome;
    ItemBudget budget;
    Wide cents = 0;
    bool exact = true;
    for (std::size_t r = 0; r < quantities.size(); ++r) {
        const QuantityRow& row = quantities[r];
        const std::optional<double> found = r < unitPrices.size() ? unitPrices[r] : std::nullopt;
        if (!found) {
            outcome.faults.push_back({r, BudgetFault::NoPrice});
            continue;
        }
        const double price = *found;
        if (!(price >= 0) || !std::isfinite(price)) {
            outcome.faults.push_back({r, BudgetFault::BadPrice});
            continue;
        }
        std::optional<std::uint64_t> rowCents;
        const double total = RowTotal(row.amount, row.decimals, price, rowCents);
        if (!std::isfinite(total)) {
            outcome.faults.push_back({r, BudgetFault::TooLarge});
            continue;
        }
        exact = exact && rowCents && !std::signbit(row.amount);
        if (rowCents) cents += *rowCents;
        budget.rows.push_back({RoundedQuantity(row.amount, row.decimals), price, total});
        budget.total += total;
    }
    if (!outcome.faults.empty()) return outcome;
    // The sum of whole cents, exact while a double holds it.
    if (exact && cents <= (Wide{1} << 53)) budget.total = static_cast<double>(cents) / 100;
    if (!std::isfinite(budget.total)) {
        outcome.faults.push_back({quantities.size(), BudgetFault::TooLarge});
        return outcome;
    }
    outcome.budget = std::move(budget);
    return outcome;
}

}  // namespace esgotos::network
