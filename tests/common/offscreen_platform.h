#pragma once
// Window tests run on Qt's offscreen platform unless another is chosen. It
// cannot raise windows and says so each time; those notes are dropped, every
// other message goes on as usual.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace esgotos::testing {

inline QtMessageHandler& StandardMessageHandler() {
    static QtMessageHandler handler = nullptr;
    return handler;
}

inline void QuietOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QStringLiteral("This plugin does not support"))) return;
    StandardMessageHandler()(type, context, message);
}

// Before the application object is made.
inline void UseOffscreenPlatform() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    StandardMessageHandler() = qInstallMessageHandler(QuietOffscreenNotes);
}

}  // namespace esgotos::testing
