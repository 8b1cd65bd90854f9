#pragma once
// The shared colours of palette.h as the painters and the table model take them.
#include <QColor>

#include "network_window/drawing/palette.h"

namespace esgotos::network_window {

inline QColor ToQColor(palette::Rgba colour) { return QColor(colour.r, colour.g, colour.b, colour.a); }

}  // namespace esgotos::network_window
