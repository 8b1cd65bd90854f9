#include "program/app_icon.h"

#include <QDir>
#include <QFile>

namespace esgotos {

QIcon ProgramIcon(const QString& appId) {
    // The PNG sizes embedded at build time. The window system decodes every
    // size it is offered when a window is shown, so only the title-bar sizes
    // are embedded; the others are for the applications menu, which reads the
    // installed icon theme.
    QIcon icon;
    for (const QString& size : QDir(QStringLiteral(":/icons")).entryList(QDir::Dirs)) {
        const QString file = QStringLiteral(":/icons/%1/%2.png").arg(size, appId);
        if (QFile::exists(file)) icon.addFile(file, QSize(size.toInt(), size.toInt()));
    }
    return icon;
}

}  // namespace esgotos
