// The budget priced from a table of prices by name: each quantity row's
// item found by its PriceKey, its price handed to the engine by item, and
// the engine's faults told with the item's name.
#include <cmath>
#include <unordered_map>

#include "network/budget.h"
#include "network_table/budget.h"
#include "network_table/csv_cell.h"
#include "network_table/name_fold.h"
#include "network_table/number_format.h"

namespace esgotos::network_table {
namespace {

// A unit as the comparison of units sees it.
std::string UnitKey(std::string_view unit) {
    // Walks the folded text byte by byte. In UTF-8 a superscript two is the byte pair C2 B2 and a
    // superscript three C2 B3, so each pair becomes one digit and the extra ++i steps over its
    // second byte: "m³." and "m 3" both come to "m3".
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
    // Points are already gone here, so "und." and "unid." match these spellings too.
    if (key == "u" || key == "und" || key == "unid" || key == "unidade") return "un";
    return key;
}

}  // namespace

BudgetOutcome PriceQuantities(const std::vector<QuantityLine>& quantities, const PriceTable& prices) {
    std::unordered_map<std::string, const UnitPrice*> byKey;
    // emplace keeps the first price when two items share a key; later ones are ignored. The map
    // holds pointers into `prices`, which must stay unchanged while they are in use.
    for (const UnitPrice& price : prices) byKey.emplace(PriceKey(price.item), &price);

    BudgetOutcome outcome;
    // Each row's price by its item's name, as the engineer typed it.
    std::vector<std::optional<double>> unitPrices(quantities.size());
    // found[r] is null exactly where unitPrices[r] is empty: both are filled together below, only
    // for an item that has a match.
    std::vector<const UnitPrice*> found(quantities.size(), nullptr);
    std::vector<network::QuantityRow> rows;
    rows.reserve(quantities.size());
    for (std::size_t r = 0; r < quantities.size(); ++r) {
        const QuantityLine& line = quantities[r];
        rows.push_back({line.what, line.measure, line.amount, line.decimals});
        const auto at = byKey.find(PriceKey(line.item));
        if (at == byKey.end()) continue;
        found[r] = at->second;
        unitPrices[r] = at->second->price;
    }
    network::ItemBudgetOutcome priced = network::PriceQuantities(rows, unitPrices);

    // The faults and the warnings in row order, as the rows are read.
    std::size_t next = 0;
    // A cursor over the engine's faults that only moves forward, so it must be asked for rows in
    // rising order and needs the faults sorted by row. With faults at rows 1 and 4, row 1 gets the
    // first, row 2 moves on to the second and gets null, and row 4 gets the second.
    const auto faultAt = [&](std::size_t r) -> const network::BudgetFaultAt* {
        while (next < priced.faults.size() && priced.faults[next].row < r) ++next;
        return next < priced.faults.size() && priced.faults[next].row == r ? &priced.faults[next] : nullptr;
    };
    for (std::size_t r = 0; r < quantities.size(); ++r) {
        const QuantityLine& line = quantities[r];
        const network::BudgetFaultAt* fault = faultAt(r);
        if (fault && fault->fault == network::BudgetFault::NoPrice) {
            outcome.errors.push_back({0, "", line.item,
                                      "item sem preço na tabela de preços (um diâmetro ou uma faixa de profundidade "
                                      "que ela não cobre)"});
            continue;
        }
        if (fault && fault->fault == network::BudgetFault::BadPrice) {  // a table edited elsewhere than ReadPriceTable
            outcome.errors.push_back({0, "", line.item, "o preço deve ser um número maior ou igual a zero"});
            continue;
        }
        // This dereference counts on the engine giving NoPrice for each row handed over without a
        // price, since those rows left the loop above.
        const std::string& unit = found[r]->unit;
        // A price without a unit is taken to fit, with no warning.
        if (!unit.empty() && UnitKey(unit) != UnitKey(line.unit)) {
            outcome.warnings.push_back("item \"" + line.item + "\": preço por \"" + unit +
                                       "\" na tabela de preços, quantidade em \"" + line.unit + "\"");
        }
        // What remains after the two cases above is a row whose total is too large; its unit has
        // been compared all the same, so it can have both a warning and an error.
        if (fault) outcome.errors.push_back({0, "", line.item, "total grande demais para o orçamento"});
    }
    // The row number one past the last stands for the sum of the whole budget.
    if (faultAt(quantities.size())) outcome.errors.push_back({0, "", "total", "total grande demais para o orçamento"});
    if (!priced.budget) return outcome;

    Budget budget;
    budget.total = priced.budget->total;
    for (std::size_t r = 0; r < priced.budget->rows.size(); ++r) {
        const network::PricedRow& row = priced.budget->rows[r];
        // Indexing by r relies on the priced rows matching the quantity rows one for one, in
        // order.
        const QuantityLine& line = quantities[r];
        budget.rows.push_back({line.item, line.unit, row.quantity, line.decimals, row.unitPrice, row.total});
    }
    outcome.budget = std::move(budget);
    return outcome;
}

std::string WriteBudgetCsv(const Budget& budget, char decimalSeparator) {
    // A decimal comma takes ';' as the delimiter, so that a number never splits into two cells.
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
    // Four delimiters leave the three middle cells empty and put the sum under the "total" column.
    // The std::string is needed: adding a char to a bare literal would move its pointer instead of
    // joining text.
    out += std::string("total") + delimiter + delimiter + delimiter + delimiter;
    AppendFixed(out, budget.total, 2, decimalSeparator);
    out += '\n';
    return out;
}

}  // namespace esgotos::network_table
