#include "program/app_icon.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPixmap>

namespace esgotos {

QIcon ProgramIcon(const QString& appId) {
    // The PNG sizes embedded at build time. The window system decodes every
    // size it is offered when a window is shown, so only the title-bar sizes
    // are embedded; the others are for the applications menu, which reads the
    // installed icon theme.
    QIcon icon;
    for (const QString& size : QDir(QStringLiteral(":/icons")).entryList(QDir::Dirs)) {
        const QString file = QStringLiteral(":/icons/%1/%2.png").arg(size, appId);
        if (!QFile::exists(file)) continue;
        // Read as PNG without guessing: Qt's own PNG reader. A reader that
        // may guess loads every image-format plugin (SVG with its library,
        // GIF, ICO, JPEG) to ask each whether it knows the file, even when
        // told the format.
        QImageReader reader(file, "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

}  // namespace esgotos
