#include "network_table/report_columns.h"

#include <algorithm>

namespace esgotos::network_table {
namespace {

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

ColumnKind KindOfResultColumn(std::string_view name) {
    if (name == "trecho") return ColumnKind::Name;
    // The elevations and what follows from them: where a pipe lies, how deep
    // its manholes are, and the verdict on the segment.
    for (const std::string_view prefix : {"cota_", "profundidade_", "degrau", "recobrimento"}) {
        if (StartsWith(name, prefix)) return ColumnKind::Levels;
    }
    if (name == kWrappingColumn) return ColumnKind::Levels;
    return ColumnKind::Flows;
}

std::string KindTitle(ColumnKind kind) {
    switch (kind) {
        case ColumnKind::Name: return "trecho";
        case ColumnKind::Flows: return "vazões e hidráulica";
        case ColumnKind::Levels: return "cotas, profundidades e situação";
    }
    return {};
}

std::vector<ColumnPart> SplitColumns(const std::vector<std::string>& names, const std::vector<double>& widths,
                                     double pageWidth, double wrapWidth) {
    const auto width = [&](std::size_t c) { return names[c] == kWrappingColumn ? std::max(widths[c], wrapWidth) : widths[c]; };
    std::vector<std::size_t> nameColumns;
    double nameWidth = 0;
    for (std::size_t c = 0; c < names.size(); ++c) {
        if (KindOfResultColumn(names[c]) != ColumnKind::Name) continue;
        nameColumns.push_back(c);
        nameWidth += width(c);
    }
    // The whole table, the wrapping column last, when the page is wide enough.
    ColumnPart whole{true, ColumnKind::Flows, nameColumns};
    double wholeWidth = nameWidth;
    std::size_t wrappingColumn = names.size();
    for (std::size_t c = 0; c < names.size(); ++c) {
        if (KindOfResultColumn(names[c]) == ColumnKind::Name) continue;
        wholeWidth += width(c);
        if (names[c] == kWrappingColumn) {
            wrappingColumn = c;
        } else {
            whole.columns.push_back(c);
        }
    }
    if (wrappingColumn < names.size()) whole.columns.push_back(wrappingColumn);
    if (wholeWidth <= pageWidth) return {whole};

    std::vector<ColumnPart> parts;
    for (const ColumnKind kind : {ColumnKind::Flows, ColumnKind::Levels}) {
        // The wrapping column closes its part, whatever its place in the table.
        std::vector<std::size_t> columns;
        std::size_t wrapping = names.size();
        for (std::size_t c = 0; c < names.size(); ++c) {
            if (KindOfResultColumn(names[c]) != kind) continue;
            if (names[c] == kWrappingColumn) {
                wrapping = c;
            } else {
                columns.push_back(c);
            }
        }
        if (wrapping < names.size()) columns.push_back(wrapping);
        bool open = false;
        double used = 0;
        for (const std::size_t c : columns) {
            if (!open || used + width(c) > pageWidth) {
                // A part holding only the name would gain nothing: a column
                // too wide for any page goes in as it is.
                if (!open || parts.back().columns.size() > nameColumns.size()) {
                    parts.push_back({false, kind, nameColumns});
                    used = nameWidth;
                    open = true;
                }
            }
            parts.back().columns.push_back(c);
            used += width(c);
        }
    }
    return parts;
}

}  // namespace esgotos::network_table
