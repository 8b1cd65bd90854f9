// What the desktop sees of the program: its icon on every window, and a
// clear word instead of a toolkit error when there is no display.
#include <QApplication>
#include <QIcon>

#include <map>
#include <string>

#include "program/display_check.h"
#include "window_test.h"
#include "windows/_Aviso.h"
#include "windows/_Diametros.h"
#include "windows/_Esgotos.h"
#include "windows/_Tirante.h"

namespace esgotos::testing {
namespace {

using ProgramIcon = WindowTest;

// The fixture's SetUp has waited for all four windows, so the pointers below can be used without a
// check.
TEST_F(ProgramIcon, EveryWindowShowsTheProgramIcon) {
    const QIcon icon = QApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_TRUE(icon.availableSizes().contains(QSize(32, 32)));
    for (QWidget* window : {static_cast<QWidget*>(Form1), static_cast<QWidget*>(Form2),
                            static_cast<QWidget*>(Form3), static_cast<QWidget*>(Form4)}) {
        // Equal cache keys mean that the two icons share the same data. A window with an icon of
        // its own fails here even if the picture looks alike.
        EXPECT_EQ(window->windowIcon().cacheKey(), icon.cacheKey()) << window->windowTitle().toStdString();
    }
}

struct DisplayRow {
    const char* name;
    // A name missing from the map counts as unset, which is a different case from a name set to an
    // empty string. The last two rows cover both.
    std::map<std::string, std::string> environment;
    bool refused;
};

TEST(DisplayCheck, RefusesOnlyWithoutAnyWayToShowWindows) {
    const DisplayRow rows[] = {
        {"X11", {{"DISPLAY", ":0"}}, false},
        {"Wayland", {{"WAYLAND_DISPLAY", "wayland-0"}}, false},
        {"ChosenPlatform", {{"QT_QPA_PLATFORM", "offscreen"}}, false},
        {"Nothing", {}, true},
        {"EmptyValues", {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}}, true},
    };
    for (const DisplayRow& row : rows) {
        // The lookup is passed in, so the rows never touch the real environment. The returned
        // pointer leads into the row's own map and stays valid for the whole call.
        const auto message = MissingDisplayMessage([&](const char* name) -> const char* {
            const auto it = row.environment.find(name);
            return it == row.environment.end() ? nullptr : it->second.c_str();
        });
        EXPECT_EQ(message.has_value(), row.refused) << row.name;
        // A row that is not refused has no message, so the text can be read only inside this
        // branch.
        if (message) {
            EXPECT_NE(message->find("não há tela gráfica"), std::string::npos);
            EXPECT_NE(message->find("esgotos-calc"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace esgotos::testing
