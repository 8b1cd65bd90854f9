#pragma once
// The program's icon: the sizes rendered at build time from the SVG that is
// installed for the desktop, so the windows and the applications menu show
// one picture.
#include <QIcon>

namespace esgotos {

QIcon ApplicationIcon();

}  // namespace esgotos
