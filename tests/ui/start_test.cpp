// Program start: the windows, the application title and the separators.
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPixmapCache>
#include <QProcess>
#include <QStyle>

#include "numeric/separators.h"
#include "program/application.h"
#include "program/system_separators.h"
#include "widgets/style_pixmaps.h"
#include "windows/_Aviso.h"
#include "windows/_Diametros.h"
#include "windows/_Esgotos.h"
#include "windows/_Tirante.h"
#include "window_test.h"

namespace esgotos::testing {
namespace {

using Start = WindowTest;

TEST_F(Start, OnlyTheMainWindowIsVisible) {
    ASSERT_NE(Form2, nullptr);
    ASSERT_NE(Form3, nullptr);
    ASSERT_NE(Form4, nullptr);
    EXPECT_EQ(VisibleForms(), "Form1");
}

TEST_F(Start, WindowsAreCreatedInOrderAndTheFirstIsTheMainWindow) {
    EXPECT_LT(Form1->CreationNumber(), Form2->CreationNumber());
    EXPECT_LT(Form2->CreationNumber(), Form3->CreationNumber());
    EXPECT_LT(Form3->CreationNumber(), Form4->CreationNumber());
    EXPECT_TRUE(Form1->IsMainWindow());
    EXPECT_FALSE(Form2->IsMainWindow());
}

TEST_F(Start, MainWindowIsActiveWithTheFocusOnItsFirstTabStop) {
    EXPECT_EQ(QApplication::activeWindow(), Form1);
    EXPECT_EQ(QApplication::focusWidget(), Form1->Edit1);
}

TEST(ApplicationTitle, ComesFromTheExecutableName) {
    // This test program is the executable esgotos_ui_tests.
    EXPECT_EQ(Application::Title(), QStringLiteral("esgotos_ui_tests"));
}

// A picture put into the cache under PixmapCacheKey is the one a load by
// file name gives: a one-pixel marker stands in for the group box frame.
TEST(StylePixmaps, ALoadByFileNameFindsThePictureUnderItsKey) {
    const QString file = QString::fromLatin1(kFusionGroupBoxFrame);
    QPixmapCache::clear();
    QPixmap marker(1, 1);
    marker.fill(Qt::red);
    QPixmapCache::insert(PixmapCacheKey(file), marker);
    const QPixmap loaded(file);
    QPixmapCache::clear();
    EXPECT_EQ(loaded.size(), QSize(1, 1));
}

TEST(StylePixmaps, TheGroupBoxFrameReadAheadIsTheOneFusionReads) {
    if (QApplication::style()->name() != QLatin1String("fusion")) GTEST_SKIP() << "not Fusion";
    const QString file = QString::fromLatin1(kFusionGroupBoxFrame);
    QPixmapCache::clear();
    const QImage read = QPixmap(file).toImage();
    QPixmapCache::clear();
    PreloadStylePixmaps();
    QPixmap preloaded;
    ASSERT_TRUE(QPixmapCache::find(PixmapCacheKey(file), &preloaded));
    EXPECT_FALSE(read.isNull());
    EXPECT_EQ(preloaded.toImage(), read);
}

struct LocaleRow {
    const char* lcAll;
    const char* separators;  // decimal, then thousands
};

class SeparatorsAtStart : public ::testing::TestWithParam<LocaleRow> {};

// QLocale::system() is read once per process: each locale gets its own.
TEST_P(SeparatorsAtStart, AreReadFromTheSystemLocale) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("LC_NUMERIC"));
    environment.remove(QStringLiteral("LANG"));
    environment.remove(QStringLiteral("LANGUAGE"));
    environment.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(GetParam().lcAll));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--print-start-separators")});
    ASSERT_TRUE(child.waitForFinished());
    EXPECT_EQ(child.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(child.readAllStandardOutput()).trimmed().toStdString(),
              GetParam().separators);
}

INSTANTIATE_TEST_SUITE_P(Locales, SeparatorsAtStart,
                         ::testing::Values(LocaleRow{"pt_BR.UTF-8", ",."}, LocaleRow{"C", ".,"},
                                           LocaleRow{"de_CH.UTF-8", ".’"}));

TEST(SeparatorsRefresh, LocaleChangeEventRereadsTheSystemLocale) {
    const Separators saved = CurrentSeparators();
    SetCurrentSeparators({U'#', U'_'});
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(qApp, &change);
    const Separators system = SeparatorsFromLocale(QLocale::system());
    EXPECT_EQ(CurrentSeparators().decimal, system.decimal);
    EXPECT_EQ(CurrentSeparators().thousands, system.thousands);
    SetCurrentSeparators(saved);
}

}  // namespace
}  // namespace esgotos::testing
