#include "program/app_icon.h"

namespace esgotos {

QIcon ApplicationIcon() {
    // PNG files rendered from the SVG when the program is built. The window
    // system decodes every size it is offered when a window is shown, so only
    // the sizes of title bars and task switchers are offered; the others are
    // for the applications menu, which reads the installed icon theme.
    QIcon icon;
    for (int size : {16, 32, 48}) {
        icon.addFile(QStringLiteral(":/icons/%1/org.esgotos.Esgotos.png").arg(size),
                     QSize(size, size));
    }
    return icon;
}

}  // namespace esgotos
