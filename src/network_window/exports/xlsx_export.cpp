/*
 * Exports the design's results as an Excel workbook with four sheets: results, quantities, budget
 * and parameters. WriteXlsx creates the workbook and one shared header format, passes both to a
 * function per sheet, and closes the workbook, which is when the file gets written. Result cells
 * arrive as formatted text and are parsed back, so that the spreadsheet holds numbers rounded as
 * the table shows them.
 */
#include "network_window/exports/xlsx_export.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <vector>

#include "network_table/c_numeric_locale.h"
#include "network_table/parameter_values.h"
#include "network_table/result_table.h"
#include "network_window/drawing/palette.h"
#include "network_window/exports/xlsx_budget_sheet.h"

namespace esgotos::network_window {
namespace {

constexpr lxw_color_t kFlagged = palette::Hex(palette::kFlaggedCell);
constexpr lxw_color_t kHeader = palette::Hex(palette::kHeaderFill);

// Gives "0" for 0 and "0.00" for 2. A negative count would turn into a huge length, so callers
// test or clamp it first.
std::string NumberFormat(int decimals) {
    return decimals == 0 ? "0" : "0." + std::string(static_cast<std::size_t>(decimals), '0');
}

// A formatted result cell back to its number (the C library's strtod
// would follow the locale's separator).
double ParseCell(std::string text) {
    // Works on its own copy of the text, so the results stay untouched: "1234,50" becomes
    // "1234.50" and then 1234.5. Digits must not be grouped, since a second point would end the
    // number early.
    for (char& ch : text) {
        if (ch == ',') ch = '.';
    }
    double value = 0;
    // from_chars ignores the locale and leaves value alone when it finds no number, so such text
    // gives 0.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// One header cell and its column; the width is in the spreadsheet's character units.
struct SheetColumn {
    const char* title;
    double width;
};

// A sheet with a bold header row of these columns, kept in view when scrolling.
lxw_worksheet* AddSheetWithHeader(lxw_workbook* workbook, const char* name, std::initializer_list<SheetColumn> columns,
                                  lxw_format* header) {
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, name);
    lxw_col_t column = 0;
    for (const SheetColumn& c : columns) {
        worksheet_write_string(sheet, 0, column, c.title, header);
        worksheet_set_column(sheet, column, column, c.width, nullptr);
        ++column;
    }
    worksheet_freeze_panes(sheet, 1, 0);
    return sheet;
}

// The header's format: bold, shaded, wrapped, framed.
lxw_format* HeaderFormat(lxw_workbook* workbook) {
    // The workbook owns its formats and frees them on closing, so the pointer is good until
    // workbook_close and must not be freed by hand.
    lxw_format* header = workbook_add_format(workbook);
    format_set_bold(header);
    format_set_bg_color(header, kHeader);
    format_set_text_wrap(header);
    format_set_border(header, LXW_BORDER_THIN);
    return header;
}

// The result table, the numbers as numbers with the table's decimals, the
// flagged cells highlighted.
void AddResultSheet(lxw_workbook* workbook, const network_table::DesignResults& results, lxw_format* header) {
    const auto& columns = network_table::ResultColumns();
    // One number format per decimals, plain and highlighted.
    std::vector<lxw_format*> plain(columns.size()), flagged(columns.size());
    // Highlighting and decimals belong to the same cell format, so each column needs a pair; a
    // fill cannot be added to a cell separately.
    for (std::size_t c = 0; c < columns.size(); ++c) {
        plain[c] = workbook_add_format(workbook);
        flagged[c] = workbook_add_format(workbook);
        format_set_bg_color(flagged[c], kFlagged);
        // Negative decimals mark a text column, which keeps the general format and is written as a
        // string below.
        if (columns[c].decimals >= 0) {
            format_set_num_format(plain[c], NumberFormat(columns[c].decimals).c_str());
            format_set_num_format(flagged[c], NumberFormat(columns[c].decimals).c_str());
        }
    }

    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Resultados");
    for (std::size_t c = 0; c < columns.size(); ++c) {
        worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c), columns[c].name, header);
        // A text column in last place gets the wide setting, the others the common one.
        worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                             columns[c].decimals < 0 && c + 1 == columns.size() ? 40 : 13, nullptr);
    }
    worksheet_freeze_panes(sheet, 1, 0);
    // The numbers come from the formatted cells (the decimal separator of
    // the window's table, turned into a point here).
    for (std::size_t s = 0; s < results.cells.size(); ++s) {
        // Row 0 holds the titles, so the first line of results goes to row 1.
        const auto row = static_cast<lxw_row_t>(s + 1);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            // cells and flaggedCells must both have a full row of columns for each line, since
            // neither index is checked.
            const std::string& text = results.cells[s][c];
            lxw_format* format = results.flaggedCells[s][c] ? flagged[c] : plain[c];
            const auto column = static_cast<lxw_col_t>(c);
            // An empty cell is not written as 0, which would read as a result. If flagged, it is
            // written blank with the format, because the highlight needs a cell to sit on.
            if (text.empty()) {
                if (results.flaggedCells[s][c]) worksheet_write_blank(sheet, row, column, format);
                continue;
            }
            if (columns[c].decimals >= 0) {
                worksheet_write_number(sheet, row, column, ParseCell(text), format);
            } else {
                worksheet_write_string(sheet, row, column, text.c_str(), format);
            }
        }
    }
}

// Quantities: the amounts as numbers, as shown (2 decimals, counts whole).
void AddQuantitiesSheet(lxw_workbook* workbook, const network_table::DesignResults& results, lxw_format* header) {
    lxw_worksheet* quantities = AddSheetWithHeader(
        workbook, "Quantitativos", {{"item", 34}, {"unidade", 10}, {"quantidade", 14}}, header);
    std::vector<lxw_format*> amountFormats;
    // Pushed in order, so that a format's index is its number of decimals.
    for (int decimals = 0; decimals <= 3; ++decimals) {
        amountFormats.push_back(workbook_add_format(workbook));
        format_set_num_format(amountFormats.back(), NumberFormat(decimals).c_str());
    }
    lxw_row_t quantityRow = 1;
    for (const network_table::QuantityLine& item : results.quantities) {
        // Keeps the index within the four formats; an amount with more decimals is rounded to
        // three.
        const int decimals = std::clamp(item.decimals, 0, 3);
        worksheet_write_string(quantities, quantityRow, 0, item.item.c_str(), nullptr);
        worksheet_write_string(quantities, quantityRow, 1, item.unit.c_str(), nullptr);
        // Going through text stores the rounded amount, not just its display: 12.3456 with two
        // decimals is stored as 12.35. The point asked for here is independent of the separator
        // used in the window.
        worksheet_write_number(quantities, quantityRow, 2, ParseCell(network_table::FormatFixed(item.amount, decimals, '.')),
                               amountFormats[static_cast<std::size_t>(decimals)]);
        ++quantityRow;
    }
}

// The parameters the design used, a number as a number.
void AddParameterSheet(lxw_workbook* workbook, const network_table::DesignResults& results, lxw_format* header) {
    lxw_worksheet* parameters = AddSheetWithHeader(
        workbook, "Parâmetros", {{"parâmetro", 28}, {"valor", 16}, {"unidade", 14}}, header);
    lxw_row_t row = 1;
    // The point is passed for values that come as text; those with a number are written from the
    // number itself.
    for (const network_table::ParameterValue& value : network_table::UsedParameters(results.parameters, '.')) {
        worksheet_write_string(parameters, row, 0, value.label.c_str(), nullptr);
        // Storing a number as a number lets formulas use it; a parameter without one falls back to
        // its text.
        if (value.number) {
            worksheet_write_number(parameters, row, 1, *value.number, nullptr);
        } else {
            worksheet_write_string(parameters, row, 1, value.text.c_str(), nullptr);
        }
        worksheet_write_string(parameters, row, 2, value.unit.c_str(), nullptr);
        ++row;
    }
}

}  // namespace

// Returns an empty string on success and otherwise a message in Portuguese for the user.
std::string WriteXlsx(const std::string& path, const network_table::DesignResults& results) {
    // libxlsxwriter writes numbers with the C library's printf.
    const network_table::ScopedCNumericLocale pointDecimals;
    lxw_workbook* workbook = workbook_new(path.c_str());
    if (!workbook) return "não foi possível criar o arquivo.";
    lxw_format* header = HeaderFormat(workbook);
    // The order of these calls is the order of the tabs, and the first sheet is the one shown on
    // opening.
    AddResultSheet(workbook, results, header);
    AddQuantitiesSheet(workbook, results, header);
    AddBudgetSheet(workbook, results, header);
    AddParameterSheet(workbook, results, header);
    // Builds and saves the file, so a path that cannot be written shows up here. It also frees the
    // workbook, even on failure; no sheet or format may be used afterwards.
    const lxw_error error = workbook_close(workbook);
    if (error != LXW_NO_ERROR) return std::string("não foi possível gravar o arquivo: ") + lxw_strerror(error);
    return {};
}

}  // namespace esgotos::network_window
