#pragma once
// Texts and file-name helpers shared by the parts of the network window.
#include <QString>

#include <string>

namespace esgotos::network_window {

inline QString WindowTitleBase() { return QStringLiteral("Rede de esgotos"); }

inline QString ProjectFilter() { return QStringLiteral("Projeto de rede de esgotos (*.esgrede)"); }

inline QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

}  // namespace esgotos::network_window
