#pragma once
// The drop pipes (tubos de queda) of a profile's manholes: the path's own
// arriving pipe drops outside the upstream wall of the manhole, to the
// invert of the pipe leaving it; a pipe arriving from the side is seen end
// on at its invert, its drop in front of the manhole.
#include <QColor>
#include <QPainter>

#include "network/profile_path.h"
#include "network_window/drawing/profile_scale.h"

namespace esgotos::network_window {

bool HasDropPipes(const network::Profile& profile);

void DrawDropPipes(QPainter& painter, const network::Profile& profile, const ProfileScale& scale, const QPen& edge,
                   const QColor& fill, char decimalSeparator);

}  // namespace esgotos::network_window
