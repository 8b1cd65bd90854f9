// Program start: the windows, the application title and the separators.
#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPixmapCache>
#include <QProcess>
#include <QStyle>

#include "numeric/separators.h"
#include "program/application.h"
#include "program/start.h"
#include "program/system_separators.h"
#include "widgets/style_pixmaps.h"
#include "window_test.h"
#include "windows/_Aviso.h"
#include "windows/_Diametros.h"
#include "windows/_Esgotos.h"
#include "windows/_Tirante.h"

namespace esgotos::testing {
namespace {

using Start = WindowTest;

// VisibleForms() dereferences all four pointers, so the assertions must stop the test before it if
// a window is missing.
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

// Notes, at the main window's first paint, which windows existed.
class FirstPaintWatch : public QObject {
public:
    bool painted = false;
    // Starts as true so that a paint that never came cannot pass for a correct one.
    bool othersExistedAtPaint = true;

    // Only the first paint is noted, because later ones rightly find the other windows in place.
    // Returning false lets the paint go on to the window.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted) {
            painted = true;
            othersExistedAtPaint = Form2 != nullptr || Form3 != nullptr || Form4 != nullptr;
        }
        return false;
    }
};

TEST_F(Start, TheOtherWindowsAreCreatedOnceTheMainWindowHasPainted) {
    // The fixture has already created every window, so the start has to be repeated from nothing
    // to be watched.
    DestroyForms();
    FirstPaintWatch watch;
    StartWindows();
    Form1->installEventFilter(&watch);
    // StartWindows returns with the main window alone; the others need the event loop, which runs
    // in the wait below.
    EXPECT_EQ(Form2, nullptr);
    WaitForTheOtherWindows();
    EXPECT_TRUE(watch.painted);
    EXPECT_FALSE(watch.othersExistedAtPaint);
    // The numbers are compared with that of Form1, since other windows were created before these.
    // With Form1 at n, Form2 must be n+1 and Form4 n+3, which leaves no room for an extra window.
    EXPECT_EQ(Form2->CreationNumber(), Form1->CreationNumber() + 1);
    EXPECT_EQ(Form4->CreationNumber(), Form1->CreationNumber() + 3);
    EXPECT_EQ(VisibleForms(), "Form1");
    EXPECT_EQ(Form3->Edit1->text(), QStringLiteral("3"));  // its creation handler ran
}

// A button that leads out of the main window before it has painted creates
// the other windows first; the creation due after the paint adds none.
TEST_F(Start, ANavigationBeforeTheFirstPaintCreatesTheOtherWindows) {
    struct Row {
        const char* button;
        // A function and not a pointer, because each row destroys the windows and starts new ones:
        // the button has to be looked up in the Form1 of that moment.
        QAbstractButton* (*of)();
        const char* visible;
    };
    const Row rows[] = {
        {"Escolher Diâmetro", []() -> QAbstractButton* { return Form1->bDiametro; }, "Form2"},
        {"Calcular Tirante", []() -> QAbstractButton* { return Form1->Button1; }, "Form3"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        DestroyForms();
        StartWindows();
        ASSERT_EQ(Form2, nullptr);
        // click() runs the handler in place without turning the event loop first, so the main
        // window has still not painted.
        row.of()->click();
        ASSERT_NE(Form4, nullptr);
        // Taken before any event is processed. If the creation due after the paint made a second
        // set, Form4 would carry a higher number afterwards.
        const int lastCreated = Form4->CreationNumber();
        EXPECT_EQ(Form2->CreationNumber(), Form1->CreationNumber() + 1);
        ProcessEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        EXPECT_EQ(Form4->CreationNumber(), lastCreated);
        EXPECT_EQ(VisibleForms(), row.visible);
    }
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
    // An earlier load may have left the real picture in the cache.
    QPixmapCache::clear();
    QPixmap marker(1, 1);
    marker.fill(Qt::red);
    QPixmapCache::insert(PixmapCacheKey(file), marker);
    const QPixmap loaded(file);
    // The marker must not stay behind: a style that asked for this file would draw the red pixel.
    // The pixmap already loaded keeps its own data.
    QPixmapCache::clear();
    EXPECT_EQ(loaded.size(), QSize(1, 1));
}

TEST(StylePixmaps, TheGroupBoxFrameReadAheadIsTheOneFusionReads) {
    if (QApplication::style()->name() != QLatin1String("fusion")) GTEST_SKIP() << "not Fusion";
    const QString file = QString::fromLatin1(kFusionGroupBoxFrame);
    QPixmapCache::clear();
    const QImage read = QPixmap(file).toImage();
    // The load by file name has itself filled the cache. Without this second clearing, the lookup
    // below would succeed even if PreloadStylePixmaps did nothing.
    QPixmapCache::clear();
    PreloadStylePixmaps();
    QPixmap preloaded;
    ASSERT_TRUE(QPixmapCache::find(PixmapCacheKey(file), &preloaded));
    // Two null images compare equal, so a file that could not be read would otherwise pass the
    // comparison.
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
    // LC_ALL outranks these variables, and removing them leaves it as the only source of the
    // child's locale. The rest of the environment is kept because the child needs it to start.
    environment.remove(QStringLiteral("LC_NUMERIC"));
    environment.remove(QStringLiteral("LANG"));
    environment.remove(QStringLiteral("LANGUAGE"));
    environment.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(GetParam().lcAll));
    QProcess child;
    child.setProcessEnvironment(environment);
    // The child is this same test program, started with an option that has it print the
    // separators.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--print-start-separators")});
    // Also false when the child could not be started, or has not ended within the default time
    // limit.
    ASSERT_TRUE(child.waitForFinished());
    EXPECT_EQ(child.exitCode(), 0);
    // Compared as UTF-8 bytes, since the thousands mark of de_CH is not ASCII. For pt_BR the child
    // must print ",." and the line end is trimmed away.
    EXPECT_EQ(QString::fromUtf8(child.readAllStandardOutput()).trimmed().toStdString(),
              GetParam().separators);
}

INSTANTIATE_TEST_SUITE_P(Locales, SeparatorsAtStart,
                         ::testing::Values(LocaleRow{"pt_BR.UTF-8", ",."}, LocaleRow{"C", ".,"},
                                           LocaleRow{"de_CH.UTF-8", ".’"}));

TEST(SeparatorsRefresh, LocaleChangeEventRereadsTheSystemLocale) {
    const Separators saved = CurrentSeparators();
    // Two marks that stand out from ordinary separators: if the event changed nothing, they are
    // still there and the comparison fails.
    SetCurrentSeparators({U'#', U'_'});
    QEvent change(QEvent::LocaleChange);
    // sendEvent delivers the event before it returns, so the new separators can be read at once.
    QCoreApplication::sendEvent(qApp, &change);
    const Separators system = SeparatorsFromLocale(QLocale::system());
    EXPECT_EQ(CurrentSeparators().decimal, system.decimal);
    EXPECT_EQ(CurrentSeparators().thousands, system.thousands);
    // The separators are shared by the whole process. The checks above are EXPECT and not ASSERT,
    // so this line is reached even when they fail.
    SetCurrentSeparators(saved);
}

}  // namespace
}  // namespace esgotos::testing
