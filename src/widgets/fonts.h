#pragma once
// The fonts of the windows' design.
#include <QFont>

namespace esgotos {

// "MS Sans Serif", 11 pixels. Where that family is missing, Liberation Sans
// at 10 pixels: it has Arial's widths, and at 11 pixels it (or the DejaVu
// Sans that fontconfig would pick) is wider than the design and would clip
// the captions of the designed label sizes.
QFont WindowFont();
QFont BoldWindowFont();

}  // namespace esgotos
