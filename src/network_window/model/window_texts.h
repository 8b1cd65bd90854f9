#pragma once
// Texts and file-name helpers shared by the parts of the network window.
#include <QLocale>
#include <QString>

#include <string>

namespace esgotos::network_window {

inline QString WindowTitleBase() { return QStringLiteral("Rede de esgotos"); }

inline QString ProjectFilter() { return QStringLiteral("Projeto de rede de esgotos (*.esgrede)"); }

// The decimal separator of the system's locale, as the table layer takes it.
inline char LocaleDecimalSeparator() { return QLocale().decimalPoint() == QStringLiteral(",") ? ',' : '.'; }

inline QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

}  // namespace esgotos::network_window
