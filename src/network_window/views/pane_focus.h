#pragma once
// Keyboard ways between the panes of a window: F6 / Shift+F6 go round the
// panes, Ctrl+Tab / Ctrl+Shift+Tab leave a widget that keeps Tab for itself
// (the table, where Tab goes from cell to cell as in a spreadsheet).
#include <QObject>
#include <QWidget>

#include <vector>

namespace esgotos::network_window {

struct Pane {
    QWidget* area;   // holds the pane's widgets
    QWidget* entry;  // takes the focus when the pane is entered
};

class PaneFocus : public QObject {
public:
    // Adds the shortcuts to `window`; the panes in their F6 order.
    PaneFocus(QWidget* window, std::vector<Pane> panes);
    // Gives Ctrl+Tab and Ctrl+Shift+Tab to `widget` (and the editors
    // inside it): they move the focus to the next or previous widget
    // outside it in the tab order.
    void AddTabExit(QWidget* widget);

    // The pane holding the focus, -1 when none.
    int CurrentPane() const;
    void Cycle(bool forward);
    static void Leave(QWidget* widget, bool forward);

private:
    std::vector<Pane> panes_;
};

}  // namespace esgotos::network_window
