#pragma once
// Texts and file-name helpers shared by the parts of the network window.
#include <QFileInfo>
#include <QString>

#include <string>

namespace esgotos::network_window {

inline QString WindowTitleBase() { return QStringLiteral("Rede de esgotos"); }

inline QString ProjectFilter() { return QStringLiteral("Projeto de rede de esgotos (*.esgrede)"); }

inline QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

// A file name from a save dialog, with the suffix added when none was typed.
inline QString WithSuffix(QString path, const QString& suffix) {
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) path += QLatin1Char('.') + suffix;
    return path;
}

}  // namespace esgotos::network_window
