// Network window tests: one application object for the whole run, numbers
// with Brazilian separators, settings kept apart from the user's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "cli/program_module.h"
#include "common/offscreen_platform.h"

int main(int argc, char** argv) {
    esgotos::testing::UseOffscreenPlatform();
    // The window's files module is built beside esgotos-rede, not here.
    esgotos::AlsoLookForModulesIn(ESGOTOS_FILE_MODULE_DIR);
    QStandardPaths::setTestModeEnabled(true);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("esgotos-tests"));
    QCoreApplication::setApplicationName(QStringLiteral("esgotos-rede-tests"));
    // Window sizes and recent files of this run only.
    const QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
