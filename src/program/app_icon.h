#pragma once
// The program's icon, drawn from the same SVG that is installed for the
// desktop, so the windows and the applications menu show one picture.
#include <QIcon>

namespace esgotos {

QIcon ApplicationIcon();

}  // namespace esgotos
