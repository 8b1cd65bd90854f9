#include "shell/app_icon.h"

namespace esgotos {

QIcon ApplicationIcon() {
    // PNG files rendered from the SVG when the program is built: a file is
    // decoded only when the window system asks for its size.
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/%1/org.esgotos.Esgotos.png").arg(size),
                     QSize(size, size));
    }
    return icon;
}

}  // namespace esgotos
