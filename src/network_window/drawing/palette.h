#pragma once
// The colours the table, the panes, the plan, the profile, the report and
// the workbook share, so that a flagged value, an out-of-date result or a
// table header looks the same wherever it shows. Plain numbers without Qt:
// the workbook takes them as 0xRRGGBB, the painters through palette_color.h.
#include <cstdint>

namespace esgotos::network_window::palette {

struct Rgba {
    int r = 0;
    int g = 0;
    int b = 0;
    int a = 255;  // opaque
};

// 0xRRGGBB, as the workbook writes a colour (it has no transparency).
constexpr std::uint32_t Hex(Rgba colour) {
    return static_cast<std::uint32_t>(colour.r) << 16 | static_cast<std::uint32_t>(colour.g) << 8 |
           static_cast<std::uint32_t>(colour.b);
}

constexpr Rgba WithAlpha(Rgba colour, int alpha) { return {colour.r, colour.g, colour.b, alpha}; }

// A result cell a flag is about; a missing unit price flags the budget alike.
inline constexpr Rgba kFlaggedCell{255, 190, 120};
// The other cells of a flagged segment's row.
inline constexpr Rgba kFlaggedRow{255, 240, 205};
// The text of results (and quantities, budget) the table no longer gives.
inline constexpr Rgba kOutOfDate{150, 150, 150};
// The header cells of the report's tables and of the workbook's sheets.
inline constexpr Rgba kHeaderFill{230, 234, 240};
// The grid of the report's tables.
inline constexpr Rgba kTableGrid{150, 150, 150};
// A box of text laid over a drawing (a legend, a note, a sheet's label):
// nearly opaque white with a grey edge.
inline constexpr Rgba kLabelBoxFill{255, 255, 255, 230};
inline constexpr Rgba kLabelBoxEdge{120, 120, 120};
// On the plan, the halo round a flagged segment and the mark of the segment
// chosen in the table; on the report's key map, the sheet at hand in the
// same yellow, paler.
inline constexpr Rgba kFlagHalo{255, 150, 40, 170};
inline constexpr Rgba kHighlight{255, 200, 0, 220};
inline constexpr Rgba kThisSheet = WithAlpha(kHighlight, 110);
// On the profile, a manhole deeper than profundidade_maxima.
inline constexpr Rgba kTooDeep{200, 30, 30};
inline constexpr Rgba kTooDeepFill{255, 215, 215};

}  // namespace esgotos::network_window::palette
