// The table of unit prices: the default one, its names' matching key, the
// table as a CSV file read and written, and its prices resolved by item.
#include <algorithm>
#include <array>
#include <map>
#include <charconv>
#include <unordered_map>

#include "network_table/csv.h"
#include "network_table/csv_cell.h"
#include "network_table/input_error.h"
#include "network_table/name_fold.h"
#include "network_table/number_text.h"
#include "network_table/prices.h"
#include "network_table/quantity_texts.h"

namespace esgotos::network_table {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The number that starts at `at` (digits, then "," or "." and digits),
// appended without leading zeros, without trailing decimal zeros and with
// "." for its separator: "01,50" and "1.5" both give "1.5". Returns the
// position after it.
std::size_t AppendNumberKey(std::string& key, std::string_view text, std::size_t at) {
    // The caller passes the position of a digit, so the whole part has at least one.
    std::size_t end = at;
    while (end < text.size() && IsDigit(text[end])) ++end;
    std::string_view whole = text.substr(at, end - at);
    std::string_view fraction;
    // The separator belongs to the number only when a digit follows it. In "150, total" the comma
    // stays out of the number, and PriceKey copies it as an ordinary character.
    if (end + 1 < text.size() && (text[end] == ',' || text[end] == '.') && IsDigit(text[end + 1])) {
        const std::size_t from = end + 1;
        end = from;
        while (end < text.size() && IsDigit(text[end])) ++end;
        fraction = text.substr(from, end - from);
    }
    while (whole.size() > 1 && whole.front() == '0') whole.remove_prefix(1);
    while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
    // By now "00" is down to "0" and a fraction of zeros is empty, so "0,0" and "0" both add "0",
    // while "0,50" adds "0.5".
    key += whole;
    if (!fraction.empty()) {
        key += '.';
        key += fraction;
    }
    return end;
}

// "1.167", "12.345.678": one to three digits, then groups of a point and
// three digits.
bool ThousandsGrouped(std::string_view whole) {
    const std::size_t first = whole.find('.');
    // A number without a point is not grouped, and the first group has one to three digits: "1167"
    // and "1167.410" both fail here.
    if (first == std::string_view::npos || first == 0 || first > 3) return false;
    for (std::size_t i = 0; i < first; ++i) {
        if (!IsDigit(whole[i])) return false;
    }
    const std::string_view groups = whole.substr(first);
    // Each group takes four characters, the point and its three digits: "1.167" leaves ".167" and
    // passes, "12.34" leaves ".34" and fails.
    if (groups.size() % 4 != 0) return false;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (i % 4 == 0 ? groups[i] != '.' : !IsDigit(groups[i])) return false;
    }
    return true;
}

// Spreadsheets write prices as shown, "1.167,41" with its thousands
// separator: the message then says how to write it.
std::string NotANumber(std::string_view text, bool commaDecimal) {
    // Only the part before the comma can be grouped; without a comma, substr takes the whole text.
    const std::string_view whole = text.substr(0, text.find(','));
    if (!commaDecimal || !ThousandsGrouped(whole)) return "não é um número";
    std::string plain;
    for (const char c : text) {
        if (c != '.') plain += c;
    }
    // The suggestion must itself be readable as a price: "1.167,41" becomes "1167,41" and is
    // offered, but a text that still fails without its points gets the short message.
    if (!ParseDecimal(plain, true)) return "não é um número";
    return "não é um número (escreva sem separador de milhar: " + plain + ")";
}

// The columns a price table is read by; -1 where the header lacks one.
struct PriceColumns {
    int item = -1;
    int price = -1;
    int unit = -1;
    // Number of header cells; a record's cells from this index on have no column.
    std::size_t width = 0;
    bool budget = false;  // the price is the budget's preco_unitario: its last row is its total
};

// Gives errors one name per column, so a header written `preco_unitario` is still reported as
// "preco". Whatever is neither item nor price is taken as the unit, so a new column needs its own
// test here.
const char* ColumnName(int PriceColumns::*column) {
    if (column == &PriceColumns::item) return "item";
    if (column == &PriceColumns::price) return "preco";
    return "unidade";
}

// The header's columns, or errors on row 1. `preco_unitario`, the budget's
// own column, names the price too, so that a budget file edited by hand
// reads back as a price table.
bool ReadPriceHeader(const std::vector<std::string>& header, PriceColumns& columns,
                     std::vector<network_table::InputError>& errors) {
    // Success is judged by whether this call added errors, so whatever the list already held does
    // not count.
    const std::size_t before = errors.size();
    bool blank = true;
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string name = FoldHeaderName(header[i]);
        if (name.empty()) continue;
        blank = false;
        int PriceColumns::*column = nullptr;
        if (name == "item") column = &PriceColumns::item;
        if (name == "preco" || name == "preco_unitario") column = &PriceColumns::price;
        // Must run before the index is stored below, because it asks whether the price column is
        // still free. When `preco` came first, a later `preco_unitario` is only a repeated column
        // and does not turn the table into a budget.
        if (name == "preco_unitario" && columns.price < 0) columns.budget = true;
        if (name == "unidade") column = &PriceColumns::unit;
        if (!column) continue;  // other columns are the engineer's notes
        // The first column of a name is kept and the repeat is an error, even if their cells
        // agree. The message counts columns from 1, so index 0 is shown as column 1.
        if (columns.*column >= 0) {
            errors.push_back({1, ColumnName(column), std::string(TrimBlanks(header[i])),
                              "coluna repetida (já é a coluna " + std::to_string(columns.*column + 1) + ")"});
        } else {
            columns.*column = static_cast<int>(i);
        }
    }
    // Returning here gives an empty header one error, instead of adding two more for the missing
    // columns.
    if (blank) {
        errors.push_back({1, "1", "", "o arquivo não tem cabeçalho"});
        return false;
    }
    // `unidade` is not required: its index stays -1 and CellAt then gives an empty unit.
    for (int PriceColumns::*required : {&PriceColumns::item, &PriceColumns::price}) {
        if (columns.*required < 0) errors.push_back({1, ColumnName(required), "", "coluna obrigatória ausente"});
    }
    columns.width = header.size();
    return errors.size() == before;
}

// A missing column and a record shorter than the header both read as a blank cell, so the callers
// need not check either.
std::string_view CellAt(const std::vector<std::string>& record, int column) {
    if (column < 0 || static_cast<std::size_t>(column) >= record.size()) return {};
    return TrimBlanks(record[static_cast<std::size_t>(column)]);
}

// One record's price, or its errors.
std::optional<UnitPrice> ReadPriceRow(const std::vector<std::string>& record, int row, const PriceColumns& columns,
                                      bool commaDecimal, std::vector<network_table::InputError>& errors) {
    // The checks below do not stop at the first failure, so one row can report its item, its price
    // and its extra cells together.
    const std::size_t before = errors.size();
    const std::string_view item = CellAt(record, columns.item);
    if (item.empty()) errors.push_back({row, "item", "", "valor obrigatório ausente"});
    const std::string_view text = CellAt(record, columns.price);
    std::optional<double> price;
    if (text.empty()) {
        errors.push_back({row, "preco", "", "valor obrigatório ausente"});
    } else if (price = ParseDecimal(text, commaDecimal); !price) {
        errors.push_back({row, "preco", std::string(text), NotANumber(text, commaDecimal)});
    } else if (*price < 0) {
        errors.push_back({row, "preco", std::string(text), "o preço não pode ser negativo"});
    }
    // Extra cells often mean a price split by its own comma. In a comma-delimited file with three
    // columns, "reaterro,m³,28,31" has the price 28 and a fourth cell "31"; without this check it
    // would be read as 28. Blank extra cells are let through.
    for (std::size_t i = columns.width; i < record.size(); ++i) {
        const std::string_view cell = TrimBlanks(record[i]);
        if (!cell.empty()) {
            errors.push_back(
                {row, std::to_string(i + 1), std::string(cell), "célula além da última coluna do cabeçalho"});
        }
    }
    // Past this point `price` holds a value, since both a blank text and an unreadable one added
    // an error.
    if (errors.size() != before) return std::nullopt;
    // "-0" passes the negative test above, because -0 < 0 is false; adding 0.0 turns it into 0.
    return UnitPrice{std::string(item), std::string(CellAt(record, columns.unit)), *price + 0.0};  // no -0
}

bool AllBlank(const std::vector<std::string>& record) {
    for (const std::string& cell : record) {
        if (!TrimBlanks(cell).empty()) return false;
    }
    return true;
}

}  // namespace

std::string PriceKey(std::string_view item) {
    const std::string folded = FoldCaseAndAccents(item);
    std::string key;
    key.reserve(folded.size());
    // Blanks, and the no-break space a text copied from a PDF brings.
    const auto blankAt = [&](std::size_t i) {
        // The result is the width of the blank in bytes, so the loop can step over either kind: 1
        // for a space or tab, 2 for the no-break space in UTF-8, 0 for anything else.
        if (IsBlank(folded[i])) return 1;
        // compare() shortens the range at the end of the string, so the last byte can be tested
        // without a length check.
        return folded.compare(i, 2, "\xC2\xA0") == 0 ? 2 : 0;
    };
    for (std::size_t i = 0; i < folded.size();) {
        const char c = folded[i];
        if (blankAt(i) > 0) {
            // A run of blanks counts as one inside the name, as none around it.
            while (i < folded.size() && blankAt(i) > 0) i += static_cast<std::size_t>(blankAt(i));
            if (!key.empty() && i < folded.size()) key += ' ';
        } else if (IsDigit(c)) {
            i = AppendNumberKey(key, folded, i);
        } else {
            key += c;
            ++i;
        }
    }
    return key;
}

std::string PriceText(double price, char decimalSeparator) {
    std::array<char, 400> digits;  // the longest fixed text of a double fits
    // With no precision given, to_chars writes the fewest digits that read back to the same
    // double, and the fixed format keeps exponents out. 104.81 stays "104.81", 6.5 becomes "6.50"
    // and 10 becomes "10.00" after the padding below.
    const auto [end, error] =
        std::to_chars(digits.data(), digits.data() + digits.size(), price, std::chars_format::fixed);
    if (error != std::errc()) return {};
    std::string text(digits.data(), end);
    std::size_t point = text.find('.');
    if (point == std::string::npos) {
        point = text.size();
        text += '.';
    }
    while (text.size() - point - 1 < 2) text += '0';
    // Replaced last, because the search above looks for the "." that to_chars writes in any
    // locale.
    text[point] = decimalSeparator;
    return text;
}

// Header errors end the reading, since no cell can be placed without its columns. Row errors add
// up instead, and the good rows are still returned beside them, so a caller must look at `errors`
// before using `prices`.
PriceTableReading ReadPriceTable(const Table& table, bool commaDecimal) {
    PriceTableReading reading;
    PriceColumns columns;
    if (!ReadPriceHeader(table.header, columns, reading.errors)) return reading;
    // Row where each key was first priced, for the message about repeats. A row with errors does
    // not claim its key, so a later good row of the same item is accepted.
    std::unordered_map<std::string, int> rowOfKey;
    bool anyRow = false;
    for (std::size_t r = 0; r < table.records.size(); ++r) {
        // Records count from 0 and the header is row 1, so records[0] is row 2. Skipped blank rows
        // still count, which keeps later numbers in step with the table.
        const int row = static_cast<int>(r) + 2;
        const std::vector<std::string>& record = table.records[r];
        if (AllBlank(record)) continue;
        // All three conditions matter: an item called "total" that has a price is read as a normal
        // row, and in a table headed `preco` a "total" without a price is an error.
        const bool budgetTotal = columns.budget && PriceKey(CellAt(record, columns.item)) == "total" &&
                                 CellAt(record, columns.price).empty();
        if (budgetTotal) continue;  // the budget's sum, not a price
        // Set before the row is read, so a table whose rows are all bad reports those errors and
        // not also that it has no prices.
        anyRow = true;
        std::optional<UnitPrice> price = ReadPriceRow(record, row, columns, commaDecimal, reading.errors);
        if (!price) continue;
        // emplace leaves an existing entry alone, so `first` points to the earlier row when the
        // key is taken.
        const auto [first, isNew] = rowOfKey.emplace(PriceKey(price->item), row);
        if (!isNew) {
            reading.errors.push_back(
                {row, "item", price->item, "item repetido (já está na linha " + std::to_string(first->second) + ")"});
            continue;
        }
        reading.prices.push_back(std::move(*price));
    }
    if (!anyRow) reading.errors.push_back({2, "item", "", "a tabela não tem preços"});
    return reading;
}

PriceTableReading ReadPriceCsv(std::string_view bytes) {
    const CsvReading csv = ReadCsv(bytes);
    // A file that failed as CSV gives only those errors; its cells are not read as prices.
    if (!csv.errors.empty()) return {{}, csv.errors};
    // The delimiter settles the decimals: a file delimited by ";" reads "55,38" as a number, one
    // delimited by "," needs "55.38".
    return ReadPriceTable(csv.table, csv.delimiter != ',');
}

std::string WritePriceCsv(const PriceTable& prices, char decimalSeparator) {
    // The delimiter must differ from the decimal separator, or each price would split in two. The
    // pairing is the one ReadPriceCsv assumes, so change both together.
    const char delimiter = decimalSeparator == ',' ? ';' : ',';
    std::string out = std::string("item") + delimiter + "unidade" + delimiter + "preco\n";
    for (const UnitPrice& price : prices) {
        // Names can hold the delimiter themselves, as "poço de visita, profundidade total" does,
        // hence the cell writer instead of a plain append.
        AppendCsvCell(out, price.item, delimiter);
        out += delimiter;
        AppendCsvCell(out, price.unit, delimiter);
        out += delimiter;
        out += PriceText(price.price, decimalSeparator);
        out += '\n';
    }
    return out;
}

PriceTable DefaultPrices(char decimalSeparator) {
    struct Pipe {
        double mm;
        double price;
    };
    // PVC up to 250 mm, concrete above; 225, 350 and 450 between their neighbours.
    constexpr Pipe kPipes[] = {{100, 55.38},  {150, 104.81}, {200, 174.75}, {225, 222.76},
                               {250, 270.77}, {300, 247.56}, {350, 254.17}, {400, 260.77},
                               {450, 363.18}, {500, 465.59}, {600, 570.92}, {1000, 1167.41}};
    // One price per depth band, indexed by `j` in byBand. Four entries serve three bounds, so a
    // change in the number of default bounds in network::Parameters must come with a change to
    // both arrays.
    constexpr std::array<double, 4> kExcavation{11.13, 10.00, 6.51, 6.33};
    constexpr std::array<double, 4> kShoring{52.87, 44.03, 39.01, 39.01};
    constexpr double kManhole = 563.27;
    // Bounds come from the default parameters, so that the names made here are the ones
    // ResolveUnitCosts asks for when a project keeps those defaults.
    const std::vector<double> bands = network::Parameters{}.faixasProfundidade;

    PriceTable prices;
    for (const Pipe& pipe : kPipes) prices.push_back({PipeItem(pipe.mm, decimalSeparator), "m", pipe.price});
    const auto byBand = [&](const char* what, const char* unit, const auto& price) {
        // The bounds part the depth into one more band than there are bounds; the last index is
        // the open band, "acima de".
        for (std::size_t j = 0; j <= bands.size(); ++j) {
            prices.push_back({BandItem(what, bands, j, decimalSeparator), unit, price(j)});
        }
    };
    byBand("escavação", "m³", [&](std::size_t j) { return kExcavation[j]; });
    byBand("escoramento", "m²", [&](std::size_t j) { return kShoring[j]; });
    prices.push_back({"reaterro", "m³", 28.31});
    byBand("poço de visita", "un", [](std::size_t) { return kManhole; });
    prices.push_back({"poço de visita, profundidade total", "m", 611.82});
    // A price of zero still counts as priced. Without this row, ResolveUnitCosts would report the
    // item and give no costs.
    prices.push_back({"tubo de queda", "un", 0.00});
    prices.push_back({"tubo de queda, altura total", "m", 104.81});
    return prices;
}

UnitCostsReading ResolveUnitCosts(const network::Parameters& p, const std::vector<network::SegmentInput>& segments,
                                  const PriceTable& prices) {
    // The rows' names as the quantities write them by default; the key
    // makes the separator count for nothing.
    constexpr char kNames = kDefaultDecimalSeparator;
    // If two names share a key, emplace keeps the first price. ReadPriceTable refuses such
    // repeats, but a table built in another way may hold them.
    std::map<std::string, double> byKey;
    for (const UnitPrice& price : prices) byKey.emplace(PriceKey(price.item), price.price);
    const auto find = [&](const std::string& item) -> std::optional<double> {
        const auto at = byKey.find(PriceKey(item));
        if (at == byKey.end()) return std::nullopt;
        return at->second;
    };
    UnitCostsReading reading;
    network::UnitCosts c;
    // A missing item is recorded and 0 stands in for its price, so that the search goes on and all
    // missing items are reported together. That 0 does not get out: any error leaves `costs`
    // empty. Row 0 is used because the item has no row in the table.
    const auto need = [&](const std::string& item) {
        const std::optional<double> price = find(item);
        if (!price) reading.errors.push_back({0, "item", item, "sem preço unitário na tabela de preços"});
        return price.value_or(0);
    };
    // Pipes: every diameter a new segment could take; one without a price
    // is no candidate (the budget could not price it).
    for (const double d : network::CandidateDiameters(p, segments)) {
        if (const std::optional<double> price = find(PipeItem(d, kNames))) {
            // The two lists run in parallel, pipe[i] being the price of diameters[i], so they must
            // grow together. If no candidate has a price, both stay empty and no error is added
            // here.
            c.diameters.push_back(d);
            c.pipe.push_back(*price);
        }
    }
    // These are the project's own bounds, not the defaults. Changing a bound changes the names
    // looked up, and the price table then needs rows for the new bands.
    const std::vector<double>& bands = p.faixasProfundidade;
    const auto band = [&](const char* what, std::size_t j) { return need(BandItem(what, bands, j, kNames)); };
    for (std::size_t j = 0; j <= bands.size(); ++j) c.excavation.push_back(band("escavação", j));
    for (std::size_t j = 0; j <= bands.size(); ++j) c.shoring.push_back(band("escoramento", j));
    c.backfill = need("reaterro");
    for (std::size_t j = 0; j <= bands.size(); ++j) c.manhole.push_back(band("poço de visita", j));
    c.manholeDepth = need("poço de visita, profundidade total");
    c.dropPipe = need("tubo de queda");
    c.dropHeight = need("tubo de queda, altura total");
    // All or nothing: costs are handed over only when every needed item had a price.
    if (reading.errors.empty()) reading.costs = std::move(c);
    return reading;
}

}  // namespace esgotos::network_table
