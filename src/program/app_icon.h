#pragma once
// A program's icon: the sizes rendered at build time from the SVG that is
// installed for the desktop, so the windows and the applications menu show
// one picture.
#include <QIcon>
#include <QString>

namespace esgotos {

// appId: the desktop name, "org.esgotos.Esgotos" or "org.esgotos.EsgotosRede".
QIcon ProgramIcon(const QString& appId);

}  // namespace esgotos
