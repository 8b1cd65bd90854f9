#pragma once
// The result table of the report is too wide for a page at a readable size:
// its columns are split into parts, each repeating the segment's name. The
// split follows the engine's column table: a column goes to the part of its
// kind (by its name), in the table's order, and a kind that does not fit the
// page's width goes on in a further part. No Qt here: widths are numbers.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace esgotos::network_table {

enum class ColumnKind {
    Name,    // the segment's name, repeated in every part
    Flows,   // names, lengths, flows, diameter, slopes, hydraulics
    Levels,  // elevations, depths, drop, and the situation last
};

ColumnKind KindOfResultColumn(std::string_view name);
// "vazões e hidráulica", "cotas, profundidades e situação".
std::string KindTitle(ColumnKind kind);

// The column whose text wraps and takes the rest of the width.
inline constexpr std::string_view kWrappingColumn = "situacao";

struct ColumnPart {
    bool whole = false;  // the whole table in one part (a wide page)
    ColumnKind kind = ColumnKind::Flows;
    std::vector<std::size_t> columns;  // indexes into the names, the name column first
};

// `widths` are the columns' natural widths; the wrapping column needs at
// least `wrapWidth`. One whole part when the table fits the page, else parts
// by kind. Every column but the name lands in exactly one part; each part
// fits `pageWidth` unless a single column alone does not.
std::vector<ColumnPart> SplitColumns(const std::vector<std::string>& names, const std::vector<double>& widths,
                                     double pageWidth, double wrapWidth);

}  // namespace esgotos::network_table
