#pragma once
// Pictures of the bitmap buttons, drawn in code.
#include <QIcon>
#include <QSize>

namespace esgotos {

inline constexpr QSize kOkGlyphSize{18, 18};

// The OK picture: a green check mark, and a grey embossed outline of it for
// the disabled button.
QIcon OkGlyph();

}  // namespace esgotos
