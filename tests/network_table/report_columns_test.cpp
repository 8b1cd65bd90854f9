// The report's result table split into parts by the kind of each column.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "network/network.h"
#include "network_table/report_columns.h"
#include "network_table/result_table.h"

namespace esgotos::network_window::testing {
namespace {

// The names are read from the engine's live table, so a column added there enters these tests
// without an edit here.
std::vector<std::string> EngineColumns() {
    std::vector<std::string> names;
    for (const auto& column : network_table::ResultColumns()) names.emplace_back(column.name);
    return names;
}

// What every split keeps: the name first in each part, every other column
// in exactly one part, the parts within the page, each kind's columns in the
// table's order with the situation last.
void ExpectSound(const std::vector<std::string>& names, const std::vector<double>& widths, double page, double wrap,
                 const std::vector<network_table::ColumnPart>& parts) {
    // Counts where each column turns up after the first place of a part. The repeated name column
    // at the front is left out of the count, so it needs no exception for repeats.
    std::vector<int> seen(names.size(), 0);
    for (const network_table::ColumnPart& part : parts) {
        // A part of the name alone would show no result. The assertion also keeps front() below
        // from running on an empty vector.
        ASSERT_GE(part.columns.size(), 2u);
        EXPECT_EQ(names[part.columns.front()], "trecho");
        double used = 0;
        for (std::size_t i = 0; i < part.columns.size(); ++i) {
            const std::size_t c = part.columns[i];
            // The wrapping column is charged at least the wrap width: with widths of 12 and a wrap
            // of 40 it takes 40, while each other column takes 12.
            used += names[c] == network_table::kWrappingColumn ? std::max(wrap, widths[c]) : widths[c];
            if (i == 0) continue;
            ++seen[c];
            // A whole part mixes the kinds, so its kind says nothing about its columns.
            if (!part.whole) {
                EXPECT_EQ(network_table::KindOfResultColumn(names[c]), part.kind) << names[c];
            }
            if (names[c] == network_table::kWrappingColumn) {
                EXPECT_EQ(i + 1, part.columns.size());
            }
            // The order is compared from the third column on, because the one before the second is
            // the name repeated at the front. The wrapping column is exempt, as it goes last
            // whatever its index.
            if (i > 1 && names[c] != network_table::kWrappingColumn) {
                EXPECT_LT(part.columns[i - 1], c);
            }
        }
        EXPECT_LE(used, page);
    }
    // A count of 0 is a column lost in the split, and 2 a column printed twice.
    for (std::size_t c = 0; c < names.size(); ++c) {
        if (names[c] != "trecho") {
            EXPECT_EQ(seen[c], 1) << names[c];
        }
    }
}

TEST(ReportColumns, TheEngineTableSplitsIntoFlowsAndLevels) {
    const std::vector<std::string> names = EngineColumns();
    // About 7 pt on A4 landscape (273 mm wide): 12 mm a number column.
    const std::vector<double> widths(names.size(), 12);
    // On 273 mm a part without the wrapping column holds 22 columns (22 × 12 = 264), the name
    // included. With it, 273 − 40 leaves room for 19 others (228).
    const auto parts = network_table::SplitColumns(names, widths, 273, 40);
    ExpectSound(names, widths, 273, 40, parts);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_FALSE(parts[0].whole);
    EXPECT_EQ(parts[0].kind, network_table::ColumnKind::Flows);
    EXPECT_EQ(parts[1].kind, network_table::ColumnKind::Levels);
    const auto holds = [&](const network_table::ColumnPart& part, const char* name) {
        return std::any_of(part.columns.begin(), part.columns.end(), [&](std::size_t c) { return names[c] == name; });
    };
    for (const char* name : {"pv_montante", "vazao_final_jusante", "diametro", "declividade", "lamina_final",
                             "velocidade_critica", "tensao_trativa"}) {
        EXPECT_TRUE(holds(parts[0], name)) << name;
    }
    for (const char* name : {"cota_terreno_montante", "cota_fundo_jusante", "profundidade_jusante", "degrau", "situacao"}) {
        EXPECT_TRUE(holds(parts[1], name)) << name;
    }
}

TEST(ReportColumns, AWidePageTakesTheWholeTableInTheEngineOrder) {
    const std::vector<std::string> names = EngineColumns();
    const std::vector<double> widths(names.size(), 12);
    // A3 landscape: 396 mm wide.
    const auto parts = network_table::SplitColumns(names, widths, 396, 40);
    // One part is enough while at most 29 columns stand beside the wrapping one: 29 × 12 + 40 =
    // 388, within 396.
    ExpectSound(names, widths, 396, 40, parts);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_TRUE(parts[0].whole);
    std::vector<std::size_t> all(names.size());
    std::iota(all.begin(), all.end(), std::size_t{0});
    EXPECT_EQ(parts[0].columns, all);
}

TEST(ReportColumns, NewColumnsLandByTheirKindAndANarrowPageTakesMoreParts) {
    struct Case {
        const char* added;   // a column the engine may gain, before situacao
        double page;         // page width
        std::size_t parts;   // parts expected
        network_table::ColumnKind kind;     // where the added column lands
    };
    // The narrower pages force more parts: 150 holds 12 columns of 12, the name included, and 100
    // holds 8, or 5 beside the wrapping column's 40.
    for (const Case& c : {Case{"existente", 273, 2, network_table::ColumnKind::Flows},
                          Case{"cota_fundo_existente", 273, 2, network_table::ColumnKind::Levels},
                          Case{"recobrimento_jusante", 273, 2, network_table::ColumnKind::Levels},
                          Case{"existente", 150, 3, network_table::ColumnKind::Flows},
                          Case{"profundidade_media", 100, 5, network_table::ColumnKind::Levels}}) {
        std::vector<std::string> names = EngineColumns();
        // Inserting before the last name leaves that name last, so the new column's index is the
        // new size less 2. Parts hold indices, and the search below looks for that one.
        names.insert(names.end() - 1, c.added);
        const std::vector<double> widths(names.size(), 12);
        const auto parts = network_table::SplitColumns(names, widths, c.page, 40);
        ExpectSound(names, widths, c.page, 40, parts);
        EXPECT_EQ(parts.size(), c.parts) << c.added << " on " << c.page;
        const std::size_t added = names.size() - 2;
        const auto part = std::find_if(parts.begin(), parts.end(), [&](const network_table::ColumnPart& p) {
            return std::find(p.columns.begin(), p.columns.end(), added) != p.columns.end();
        });
        // Stops before an end iterator is dereferenced when no part holds the added column.
        ASSERT_NE(part, parts.end());
        EXPECT_EQ(part->kind, c.kind) << c.added;
    }
}

}  // namespace
}  // namespace esgotos::network_window::testing
