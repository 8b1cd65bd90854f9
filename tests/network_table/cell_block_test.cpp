// Clipboard blocks as spreadsheets write them.
#include <gtest/gtest.h>

#include "../common/case_name.h"
#include "network_table/cell_block.h"

namespace esgotos::network_window {
namespace {

// The expected block is a list of rows, each a list of cell texts; cells stay text, so "80,5" is
// not turned into a number.
struct BlockCase {
    const char* name;
    const char* text;
    network_table::CellBlock block;
};

class CellBlockRead : public ::testing::TestWithParam<BlockCase> {};

TEST_P(CellBlockRead, ReadsTheCells) { EXPECT_EQ(network_table::ReadCellBlock(GetParam().text), GetParam().block); }

// A line break ends a row rather than starting one, so a final break adds nothing, while a blank
// line in between is a row with one empty cell. A quote has meaning only at the start of a cell,
// so the one in 5" tubo stays as text.
INSTANTIATE_TEST_SUITE_P(
    Spreadsheets, CellBlockRead,
    ::testing::Values(
        BlockCase{"OneCellNoLineBreak", "80,5", {{"80,5"}}},
        BlockCase{"FinalLineBreakAddsNoRow", "a\tb\nc\td\n", {{"a", "b"}, {"c", "d"}}},
        BlockCase{"CrLf", "a\tb\r\nc\td\r\n", {{"a", "b"}, {"c", "d"}}},
        BlockCase{"EmptyCellsKept", "\tb\t\n", {{"", "b", ""}}},
        BlockCase{"QuotedLineBreakAndQuote", "\"x\ny\"\t\"a \"\"b\"\"\"\n", {{"x\ny", "a \"b\""}}},
        BlockCase{"QuoteInsideACellIsText", "5\" tubo\tz\n", {{"5\" tubo", "z"}}},
        BlockCase{"BlankLineIsAnEmptyRow", "a\n\nb\n", {{"a"}, {""}, {"b"}}}),
    esgotos::testing::CaseName());

TEST(CellBlockWrite, QuotesOnlyWhatNeedsItAndReadsBack) {
    const network_table::CellBlock block{{"T1", "80,00", ""}, {"x\ny", "a\tb", "\"q\""}};
    const std::string text = network_table::WriteCellBlock(block);
    // Each row ends in a line break, the last one too, and the empty third cell leaves a trailing
    // tab. Only a line break, a tab or a quote in a cell brings quotes, with inner quotes doubled.
    EXPECT_EQ(text, "T1\t80,00\t\n\"x\ny\"\t\"a\tb\"\t\"\"\"q\"\"\"\n");
    EXPECT_EQ(network_table::ReadCellBlock(text), block);
}

}  // namespace
}  // namespace esgotos::network_window
