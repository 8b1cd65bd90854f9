// Network window tests: one application object for the whole run, numbers
// with Brazilian separators, settings kept apart from the user's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QStandardPaths>

namespace {

QtMessageHandler gStandardMessageHandler = nullptr;

// The offscreen platform cannot raise windows and says so each time.
void QuietOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QStringLiteral("This plugin does not support"))) return;
    gStandardMessageHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    gStandardMessageHandler = qInstallMessageHandler(QuietOffscreenNotes);
    QStandardPaths::setTestModeEnabled(true);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("esgotos-tests"));
    QCoreApplication::setApplicationName(QStringLiteral("esgotos-rede-tests"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
