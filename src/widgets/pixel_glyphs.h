#pragma once
// The 16 x 16 pictures of the arrow, calculator and brush buttons, drawn
// pixel by pixel. The disabled button shows the black strokes of the picture
// embossed: dark grey, with a white highlight below and to the right.
#include <QIcon>
#include <QSize>

namespace esgotos {

inline constexpr QSize kPixelGlyphSize{16, 16};

// A solid red arrow outlined in black: head nine rows high, shaft three rows thick.
QIcon LeftArrowGlyph();
QIcon RightArrowGlyph();
QIcon CalculatorGlyph();
// A brush sweeping to the left.
QIcon BrushGlyph();

}  // namespace esgotos
