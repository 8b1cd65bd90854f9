/*
 * Builds the main window around one ProjectDocument and keeps its views in step with it. The
 * constructor makes the panes and then the menus, and ties the document's and the table model's
 * signals to the Update methods, so that an edit or a design reaches the title, status bar,
 * profile, plan, quantities and budget without the commands calling each view. Design commits what
 * is being typed, runs the calculation and hands the results to the document, whose signals spread
 * them; the errors go to a list that leads back to the cell or field. Printing passes through
 * EnsureDesigned first, so that it starts from current results.
 */
#include "network_window/shell/network_window.h"
#include "network_window/model/item_roles.h"
#include "network_window/views/message_notes.h"

#include <QApplication>
#include <QGuiApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "network/network.h"
#include "network/profile_path.h"
#include "network_project/project_design.h"
#include "network_project/project_file.h"
#include "network_table/input_error.h"
#include "network_table/parameter_texts.h"
#include "network_window/drawing/plan_drawing.h"
#include "network_window/exports/report.h"
#include "network_window/model/window_texts.h"
#include "network_window/shell/drawing_import_dialog.h"
#include "network_window/shell/measured_header.h"
#include "network_window/shell/pane_box.h"
#include "network_window/shell/price_dialog.h"
#include "network_window/views/pane_focus.h"
#include "network_window/views/quantities_view.h"
#include "network_window/views/segment_table.h"

namespace esgotos::network_window {
namespace {

// The key a menu shows, then the platform theme's own key for the command
// when it differs. Some themes bind none (Salvar como… on several desktops):
// the explicit key works there too. The theme's further keys are left out:
// Copiar's Ctrl+Insert would take Inserir trecho's.
QList<QKeySequence> Keys(QKeyCombination key, QKeySequence::StandardKey standard) {
    // The first key in the list is the one the menu shows, so ours goes before the theme's. With
    // Ctrl+S for both, the list keeps a single entry; with no theme key it also has one.
    QList<QKeySequence> keys{QKeySequence(key)};
    const QKeySequence themes(standard);
    if (!themes.isEmpty() && !keys.contains(themes)) keys << themes;
    return keys;
}

}  // namespace

// model_ is built from document_, so document_ must stay declared before it in the class: members
// are initialized in the order of declaration, not of this list.
NetworkWindow::NetworkWindow(QWidget* parent)
    : QMainWindow(parent), document_(new ProjectDocument(this)), model_(new ProjectTableModel(document_, this)) {
    setObjectName(QStringLiteral("NetworkWindow"));
    // The dialogs sit behind assignable members, so a caller can put other answers in their place.
    // These defaults open the usual Qt dialogs over this window.
    showError = [this](const QString& text) { QMessageBox::critical(this, WindowTitleBase(), text); };
    askSaveName = [this](const QString& title, const QString& filter, const QString& start, QString* chosenFilter) {
        return QFileDialog::getSaveFileName(this, title, start, filter, chosenFilter);
    };
    askOpenName = [this](const QString& title, const QString& filter, const QString& start) {
        return QFileDialog::getOpenFileName(this, title, start, filter);
    };
    // The layout comes first: the menus attach an action to table_, and the connections below need
    // the views. The table's selectionModel() also has to be the one made by setModel() in
    // BuildTable; a later setModel() would replace it and leave these connections on the old one.
    BuildLayout();
    BuildMenus();
    connect(document_->undoStack(), &QUndoStack::cleanChanged, this, &NetworkWindow::UpdateTitle);
    connect(document_, &ProjectDocument::ResultsStateChanged, this, &NetworkWindow::UpdateStatus);
    // Results may be null here, before the first design or after one with input errors; Show gets
    // them as they are, together with whether they are current.
    connect(document_, &ProjectDocument::ResultsStateChanged, this,
            [this] { quantities_->Show(document_->results(), document_->ResultsCurrent()); });
    // Without results the status bar shows the number of rows, so it must follow rows that come
    // and go as well as the design.
    connect(model_, &QAbstractItemModel::rowsInserted, this, &NetworkWindow::UpdateStatus);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, &NetworkWindow::UpdateStatus);
    connect(model_, &QAbstractItemModel::modelReset, this, &NetworkWindow::UpdateStatus);
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &NetworkWindow::UpdateProfile);
    // Another table in (an import, an undo of one) takes the old profile away;
    // an edit marks the one shown out of date, as it greys the results.
    connect(model_, &QAbstractItemModel::modelReset, this, &NetworkWindow::UpdateProfile);
    connect(document_, &ProjectDocument::ResultsStateChanged, this,
            [this] { profile_->SetOutOfDate(!document_->ResultsCurrent()); });
    // The drawing exports depend on both the plan and the results, so both signals are followed.
    connect(document_, &ProjectDocument::PlanChanged, this, &NetworkWindow::UpdateDrawingExports);
    connect(document_, &ProjectDocument::ResultsStateChanged, this, &NetworkWindow::UpdateDrawingExports);
    // The plan follows the rows as they are edited and the design when it is run.
    connect(document_, &ProjectDocument::PlanChanged, this, &NetworkWindow::UpdatePlan);
    connect(document_, &ProjectDocument::ResultsStateChanged, this, &NetworkWindow::UpdatePlan);
    // With no current row, current.row() is -1, and that is passed on to the plan.
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { plan_->SetHighlightedRow(current.row()); });
    // Only after BuildLayout, which fills splitters_. The Update calls that follow draw the first
    // state by hand, since the signals above tell only of changes.
    RestoreWindowState();
    UpdateTitle();
    UpdateStatus();
    UpdateProfile();
    UpdatePlan();
}

// The separator used for a new design. Results keep the one they were made with, and the status
// bar and profile use that one.
char NetworkWindow::DecimalSeparator() const { return LocaleDecimalSeparator(); }

// The saved project's file name wins over the sheet's; a window with neither is "sem título". The
// title and the print job both take it from here.
QString NetworkWindow::ProjectName() const {
    if (!path_.isEmpty()) return QFileInfo(path_).fileName();
    if (!sheet_.isEmpty()) return QFileInfo(sheet_).fileName();
    return QStringLiteral("sem título");
}

// Searches by object name through all descendants, so it also finds actions owned by a menu or by
// the table. Null when no action has that name.
QAction* NetworkWindow::action(const QString& name) const { return findChild<QAction*>(name); }

// ---- Layout and menus -----------------------------------------------------------

void NetworkWindow::RestoreWindowState() {
    const QSettings settings;
    // The size and place of the last run; restoreGeometry keeps them on a
    // screen and within its available area.
    if (!restoreGeometry(settings.value(QStringLiteral("janela/geometria")).toByteArray())) {
        // First run: the designed size where it fits, the screen's available
        // area (without panels and docks) otherwise, centred in it.
        const QRect available = (screen() ? screen() : QGuiApplication::primaryScreen())->availableGeometry();
        // Room for the title bar and the frame, which the window manager adds.
        const QSize room = available.size() - QSize(16, 48);
        // On a screen with 1366 x 768 available, room is 1350 x 720 and the window opens at 1280 x
        // 720. The minimum size is itself limited to room, so a large minimum cannot push the
        // window past the screen.
        resize(QSize(1280, 820).boundedTo(room).expandedTo(minimumSizeHint().boundedTo(room)));
        // move() places the frame while height() leaves it out, so the 32 lifts the window by 16
        // more to make up for the title bar.
        move(available.center() - QPoint(width() / 2, (height() + 32) / 2));
    } else {
        // The saved geometry was accepted; the fit is applied only on this branch, since a first
        // run is sized to the screen above.
        FitIntoScreen();
    }
    // Each splitter's state with the number of panes it had: a layout saved
    // by a version with fewer panes would open the new ones closed, so it is
    // restored only where the count still matches.
    const QStringList panes = settings.value(QStringLiteral("janela/paineis")).toStringList();
    // States are matched to splitters by position, up to the shorter of the two lists. Entries
    // left over on either side are ignored, and a splitter without one keeps its default sizes.
    for (std::size_t i = 0; i < splitters_.size() && i < static_cast<std::size_t>(panes.size()); ++i) {
        const QString& saved = panes[static_cast<qsizetype>(i)];
        const qsizetype colon = saved.indexOf(QLatin1Char(':'));
        // An entry reads as count, colon, state: "3:…" suits a splitter of three panes, and "2:…"
        // is skipped there. Text that is not a number gives 0, which matches no splitter that has
        // panes.
        if (colon < 0 || saved.left(colon).toInt() != splitters_[i]->count()) continue;
        // Base64 has no colon in its alphabet, so the first colon is the one that ends the count.
        splitters_[i]->restoreState(QByteArray::fromBase64(saved.mid(colon + 1).toLatin1()));
    }
}

// Writes what RestoreWindowState reads: the keys, the count before the colon and the order of
// splitters_ must stay the same in both.
void NetworkWindow::SaveWindowState() const {
    QSettings settings;
    settings.setValue(QStringLiteral("janela/geometria"), saveGeometry());
    QStringList panes;
    for (const QSplitter* splitter : splitters_) {
        // The state is binary, so it goes through Base64 to fit in a list of strings.
        panes << QString::number(splitter->count()) + QLatin1Char(':') +
                     QString::fromLatin1(splitter->saveState().toBase64());
    }
    settings.setValue(QStringLiteral("janela/paineis"), panes);
}

void NetworkWindow::BuildLayout() {
    // Made before the panes because BuildTablePane only puts the existing table_ in its box.
    BuildTable();
    const Pane parameters = BuildParameterPane();
    const Pane errors = BuildErrorPane();
    const Pane profile = BuildProfilePane();
    const Pane plan = BuildPlanPane();
    const Pane table = BuildTablePane();
    const Pane quantities = BuildQuantitiesPane();
    const Pane budget = BuildBudgetPane();
    ArrangePanes(parameters.area, table.area, quantities.area, budget.area, errors.area, profile.area, plan.area);
    // Tab stays in the table, going from cell to cell as in a spreadsheet.
    auto* panes = new PaneFocus(this, {parameters, table, quantities, budget, errors, profile, plan});
    panes->AddTabExit(table_);
    BuildStatusBar();
}

namespace {

// A pane's titled box, with a column layout for its contents. Each pane's
// title carries an access key (Alt+letter enters the pane); the letters
// differ from the menus' (A, E, D, U).
QGroupBox* TitledPane(const QString& title, const QString& name, QWidget* parent, int margin) {
    // The box gets a QVBoxLayout here, and PaneLayout relies on that.
    auto* box = new PaneBox(title, parent);
    box->setObjectName(name);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(margin, margin, margin, margin);
    return box;
}

// The cast is unchecked, so this is only for boxes made by TitledPane.
QVBoxLayout* PaneLayout(QGroupBox* box) { return static_cast<QVBoxLayout*>(box->layout()); }

}  // namespace

void NetworkWindow::BuildTable() {
    table_ = new SegmentTable(this);
    table_->setObjectName(QStringLiteral("segmentTable"));
    // The labels are measured once, not at every layout of the window.
    auto* header = new MeasuredHeader(Qt::Horizontal, table_);
    // A plain QHeaderView starts with both of these off, while a table's own header has them on.
    // They are copied before setHorizontalHeader, which replaces the header they are read from.
    header->setSectionsClickable(table_->horizontalHeader()->sectionsClickable());
    header->setHighlightSections(table_->horizontalHeader()->highlightSections());
    table_->setHorizontalHeader(header);
    // Set after the header, so that the new header gets the model too, and before the column
    // widths, which need the columns to exist.
    table_->setModel(model_);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    table_->setWordWrap(false);
    table_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Fixed row heights keep scrolling through thousands of rows cheap.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height follows the table's font, with 6 pixels to spare.
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    for (int c = 0; c < model_->columnCount(); ++c) {
        const QString label = model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        int width = 0;
        // Labels may have several lines, so the widest line decides, not the whole text.
        for (const QString& line : label.split(QLatin1Char('\n'))) width = std::max(width, fontMetrics().horizontalAdvance(line));
        // A widest line of 50 pixels gives a column of 66; one of 30 gives the minimum of 60. The
        // last column gets at least 380.
        table_->setColumnWidth(c, std::max(width + 16, c + 1 == model_->columnCount() ? 380 : 60));
    }
}

Pane NetworkWindow::BuildParameterPane() {
    parameters_ = new ParameterPanel(document_, this);
    auto* parameterScroll = new QScrollArea(this);
    parameterScroll->setWidget(parameters_);
    parameterScroll->setWidgetResizable(true);
    parameterScroll->setFrameShape(QFrame::NoFrame);
    // Wider than the panel's own hint by 24, so that a vertical scroll bar can appear without
    // covering the fields.
    parameterScroll->setMinimumWidth(parameters_->sizeHint().width() + 24);
    QGroupBox* box = TitledPane(QStringLiteral("&Parâmetros"), QStringLiteral("parameterPane"), this, 2);
    PaneLayout(box)->addWidget(parameterScroll);
    // Entering the pane goes to the first parameter's field, so the parameter table must not be
    // empty.
    return {box, parameters_->Field(network_table::ParameterTable().front().key)};
}

Pane NetworkWindow::BuildErrorPane() {
    errors_ = new QListWidget(this);
    errors_->setObjectName(QStringLiteral("errorList"));
    errors_->setWordWrap(true);  // an import's summary is read whole
    // A click and an activation by keyboard lead to the same place. GoToError only moves the focus
    // and selection, so running twice on a double click does no harm.
    connect(errors_, &QListWidget::itemClicked, this, &NetworkWindow::GoToError);
    connect(errors_, &QListWidget::itemActivated, this, &NetworkWindow::GoToError);
    QGroupBox* box = TitledPane(QStringLiteral("E&rros e mensagens"), QStringLiteral("errorPane"), this, 4);
    PaneLayout(box)->addWidget(errors_);
    return {box, errors_};
}

Pane NetworkWindow::BuildProfilePane() {
    profile_ = new ProfileView(this);
    QGroupBox* box = TitledPane(QStringLiteral("Perfil &longitudinal"), QStringLiteral("profilePane"), this, 4);
    auto* profileButtons = new QHBoxLayout;
    std::vector<QToolButton*> buttons;
    // Takes the handler as auto because each lambda has a type of its own. Buttons appear in the
    // row in the order of the calls.
    const auto addButton = [&](const QString& text, const QString& name, auto handler) {
        auto* button = new QToolButton(box);
        buttons.push_back(button);
        button->setText(text);
        button->setObjectName(name);
        connect(button, &QToolButton::clicked, this, handler);
        profileButtons->addWidget(button);
    };
    addButton(QStringLiteral("Ajustar à janela"), QStringLiteral("profileFit"), [this] { profile_->FitToWindow(); });
    addButton(QStringLiteral("Exportar SVG…"), QStringLiteral("profileSvg"), [this] { ExportProfile(true); });
    addButton(QStringLiteral("Exportar PNG…"), QStringLiteral("profilePng"), [this] { ExportProfile(false); });
    profileButtons->addStretch(1);
    PaneLayout(box)->addLayout(profileButtons);
    // The stretch gives the drawing the spare height and leaves the button row at its natural
    // size.
    PaneLayout(box)->addWidget(profile_, 1);
    // The first button added is the one that gets the focus, so a new button put before it would
    // take that role.
    return {box, buttons.front()};
}

Pane NetworkWindow::BuildPlanPane() {
    plan_ = new PlanView(this);
    QGroupBox* box = TitledPane(QStringLiteral("Pla&nta"), QStringLiteral("planPane"), this, 4);
    auto* planButtons = new QHBoxLayout;
    auto* planFit = new QToolButton(box);
    planFit->setText(QStringLiteral("Ajustar à janela"));
    planFit->setObjectName(QStringLiteral("planFit"));
    connect(planFit, &QToolButton::clicked, this, [this] { plan_->FitToWindow(); });
    planButtons->addWidget(planFit);
    planButtons->addStretch(1);
    PaneLayout(box)->addLayout(planButtons);
    PaneLayout(box)->addWidget(plan_, 1);
    connect(plan_, &PlanView::RowClicked, this, [this](int row) {
        // The row comes from the picture, so it is checked against the table before an index is
        // made from it.
        if (row < 0 || row >= model_->rowCount()) return;
        // Keeps the user's column when choosing another row. With no current cell column() is -1,
        // which becomes the first column.
        const int column = std::max(0, table_->currentIndex().column());
        // Changing the current row also sets off the selection signal, which updates the profile
        // and the plan's highlight.
        table_->setCurrentIndex(model_->index(row, column));
        table_->scrollTo(model_->index(row, column));
    });
    return {box, planFit};
}

Pane NetworkWindow::BuildTablePane() {
    QGroupBox* box = TitledPane(QStringLiteral("&Trechos"), QStringLiteral("tablePane"), this, 2);
    PaneLayout(box)->addWidget(table_);
    return {box, table_};
}

// Beside the results it adds up, and greyed with them when out of date.
Pane NetworkWindow::BuildQuantitiesPane() {
    // Filled by the constructor's connection to ResultsStateChanged, unlike the budget, which
    // connects its own below.
    quantities_ = new QuantitiesView(this);
    QGroupBox* box = TitledPane(QStringLiteral("&Quantitativos"), QStringLiteral("quantitiesPane"), this, 2);
    PaneLayout(box)->addWidget(quantities_);
    return {box, quantities_};
}

// The quantities priced, beside them; out of date with them.
Pane NetworkWindow::BuildBudgetPane() {
    budget_ = new BudgetView(this);
    QGroupBox* box = TitledPane(QStringLiteral("&Orçamento"), QStringLiteral("budgetPane"), this, 2);
    PaneLayout(box)->addWidget(budget_);
    auto* budgetTotal = new QLabel(box);
    budgetTotal->setObjectName(QStringLiteral("budgetTotal"));
    PaneLayout(box)->addWidget(budgetTotal);
    // The total label is a local, reached through the captured pointer; the box owns it, so it
    // lives as long as the pane.
    connect(document_, &ProjectDocument::ResultsStateChanged, this, [this, budgetTotal] {
        // Show goes first: the total line and its greying are then read from the view for the new
        // results.
        budget_->Show(document_->results(), document_->ResultsCurrent());
        budgetTotal->setText(budget_->TotalLine());
        budgetTotal->setEnabled(budget_->IsCurrent());
    });
    return {box, budget_};
}

// Parameters, table and the quantities over their budget above; errors,
// profile and plan below; each split kept between runs.
void NetworkWindow::ArrangePanes(QWidget* parameters, QWidget* table, QWidget* quantities, QWidget* budget,
                                 QWidget* errors, QWidget* profile, QWidget* plan) {
    // Quantities over their budget, the pair beside the results.
    auto* side = new QSplitter(Qt::Vertical, this);
    side->setObjectName(QStringLiteral("sidePanes"));
    side->addWidget(quantities);
    side->addWidget(budget);
    // These and the sizes below are starting values for a first run; a saved state that fits
    // replaces them.
    side->setSizes({190, 250});

    auto* top = new QSplitter(Qt::Horizontal, this);
    top->setObjectName(QStringLiteral("topPanes"));
    top->addWidget(parameters);
    top->addWidget(table);
    top->addWidget(side);
    // Only the table has a stretch factor, so it takes the extra width when the window grows while
    // its neighbours keep theirs.
    top->setStretchFactor(1, 1);
    top->setSizes({330, 500, 530});
    auto* bottom = new QSplitter(Qt::Horizontal, this);
    bottom->setObjectName(QStringLiteral("bottomPanes"));
    bottom->addWidget(errors);
    bottom->addWidget(profile);
    bottom->addWidget(plan);
    bottom->setStretchFactor(1, 1);
    // Profile and plan share the extra width below equally; the error list keeps its own.
    bottom->setStretchFactor(2, 1);
    bottom->setSizes({400, 560, 400});
    auto* whole = new QSplitter(Qt::Vertical, this);
    whole->setObjectName(QStringLiteral("panes"));
    whole->addWidget(top);
    whole->addWidget(bottom);
    // Extra height is shared three to two between the upper and lower rows.
    whole->setStretchFactor(0, 3);
    whole->setStretchFactor(1, 2);
    whole->setSizes({440, 320});
    setCentralWidget(whole);
    // This order is part of the saved layout. Swapping whole with side, or top with bottom, would
    // pass the count check, having two and three panes alike, and give each the other's sizes. New
    // splitters belong at the end.
    splitters_ = {whole, top, bottom, side};
}

void NetworkWindow::BuildStatusBar() {
    // The two labels are split by meaning: figures_ holds the network's numbers, state_ whether
    // they can still be relied on. UpdateStatus fills both.
    figures_ = new QLabel(this);
    figures_->setObjectName(QStringLiteral("figures"));
    state_ = new QLabel(this);
    state_->setObjectName(QStringLiteral("resultsState"));
    // Permanent, so that passing messages on the left never cover them.
    statusBar()->addPermanentWidget(figures_);
    statusBar()->addPermanentWidget(state_);
}

namespace {

// A menu command named `name` (tests and Ajuda › Teclado find it by it).
template <typename Handler>
QAction* AddCommand(NetworkWindow* window, QMenu* menu, const QString& text, const QString& name,
                    const QList<QKeySequence>& shortcuts, Handler handler) {
    // The menu owns the action. An empty shortcut list is fine and leaves the command to the menu
    // alone.
    auto* action = menu->addAction(text);
    action->setObjectName(name);
    action->setShortcuts(shortcuts);
    // The window is the connection's context, so the handler, which captures it, is dropped when
    // the window is destroyed.
    QObject::connect(action, &QAction::triggered, window, handler);
    return action;
}

}  // namespace

// The order of the calls is the order of the menus in the bar.
void NetworkWindow::BuildMenus() {
    BuildFileMenu();
    BuildEditMenu();
    BuildNetworkMenu();
    BuildHelpMenu();
}

void NetworkWindow::BuildFileMenu() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Arquivo"));
    AddCommand(this, file, QStringLiteral("&Novo"), QStringLiteral("actionNovo"), Keys(Qt::CTRL | Qt::Key_N, QKeySequence::New), [this] {
        // A false answer from MaybeSave stops the command and leaves the present project as it is.
        if (MaybeSave()) NewProject();
    });
    AddCommand(this, file, QStringLiteral("&Abrir…"), QStringLiteral("actionAbrir"), Keys(Qt::CTRL | Qt::Key_O, QKeySequence::Open), [this] {
        // Asked before the file dialog, so the user does not choose a file and then find the
        // opening called off.
        if (!MaybeSave()) return;
        const QString path = AskOpenPath(
            QStringLiteral("Abrir projeto"),
            ProjectFilter() + QStringLiteral(";;Planilha CSV (*.csv *.txt);;Todos os arquivos (*)"));
        if (!path.isEmpty()) OpenFile(path);
    });
    // The submenu must exist before RebuildRecentMenu fills it.
    recentMenu_ = file->addMenu(QStringLiteral("Abrir &recente"));
    recentMenu_->setObjectName(QStringLiteral("menuRecentes"));
    RebuildRecentMenu();
    AddCommand(this, file, QStringLiteral("&Salvar"), QStringLiteral("actionSalvar"), Keys(Qt::CTRL | Qt::Key_S, QKeySequence::Save), [this] { Save(); });
    AddCommand(this, file, QStringLiteral("Salvar &como…"), QStringLiteral("actionSalvarComo"), Keys(Qt::CTRL | Qt::SHIFT | Qt::Key_S, QKeySequence::SaveAs), [this] {
        const QString path = AskSavePath(QStringLiteral("Salvar projeto como"),
                                         ProjectFilter(), QLatin1String(network_project::kProjectSuffix),
                                         ProposedProjectPath());
        // An empty path means that no name was chosen, and nothing is written.
        if (!path.isEmpty()) SaveTo(path);
    });
    file->addSeparator();
    AddCommand(this, file, QStringLiteral("&Importar planilha CSV…"), QStringLiteral("actionImportarCsv"), {}, [this] {
        const QString path = AskOpenPath(QStringLiteral("Importar planilha CSV"),
                                         QStringLiteral("Planilha CSV (*.csv *.txt);;Todos os arquivos (*)"));
        // Does not go through MaybeSave as Novo and Abrir do, since an import can be undone.
        if (!path.isEmpty()) ImportCsv(path);
    });
    AddCommand(this, file, QStringLiteral("Importar rede de &SIG/CAD…"), QStringLiteral("actionImportarDesenho"), {}, [this] {
        const QString path = AskOpenPath(
            QStringLiteral("Importar rede de SIG/CAD"),
            QStringLiteral("Desenhos de SIG/CAD (*.gpkg *.shp *.geojson *.json *.kml *.dxf);;Todos os arquivos (*)"));
        if (path.isEmpty()) return;
        DrawingImportDialog dialog(path, this);
        // Options are read only once the dialog is accepted, while it is still alive; leaving it
        // any other way imports nothing.
        if (dialog.exec() == QDialog::Accepted) ImportDrawing(path, dialog.Options());
    });
    AddExportCommands(file);
    AddCommand(this, file, QStringLiteral("&Imprimir…"), QStringLiteral("actionImprimir"), Keys(Qt::CTRL | Qt::Key_P, QKeySequence::Print), [this] {
        // Comes before the print dialog, so that nobody sets up a printer for a network that
        // cannot be designed.
        if (!EnsureDesigned()) return;
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(QStringLiteral("Rede de esgotos — %1").arg(ProjectName()));
        // The dialog writes the user's choices into printer, which is declared first and so
        // outlives it.
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() != QDialog::Accepted) return;
        PrintReport(printer);
    });
    file->addSeparator();
    // Goes through close() rather than quitting the application, so the window gets its close
    // event as with the title bar's button.
    AddCommand(this, file, QStringLiteral("Sai&r"), QStringLiteral("actionSair"), Keys(Qt::CTRL | Qt::Key_Q, QKeySequence::Quit), [this] { close(); });
}

void NetworkWindow::BuildEditMenu() {
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Editar"));
    // The undo stack makes these two actions and keeps their text and enabled state up to date by
    // itself, so they need no handler here.
    QAction* undo = document_->undoStack()->createUndoAction(this, QStringLiteral("&Desfazer"));
    undo->setObjectName(QStringLiteral("actionDesfazer"));
    undo->setShortcuts(Keys(Qt::CTRL | Qt::Key_Z, QKeySequence::Undo));
    edit->addAction(undo);
    QAction* redo = document_->undoStack()->createRedoAction(this, QStringLiteral("&Refazer"));
    redo->setObjectName(QStringLiteral("actionRefazer"));
    QList<QKeySequence> redoKeys = Keys(Qt::CTRL | Qt::SHIFT | Qt::Key_Z, QKeySequence::Redo);
    // Ctrl+Y is offered besides Ctrl+Shift+Z. Where the platform's own Redo is already Ctrl+Y, the
    // check keeps it from being listed twice.
    if (!redoKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_Y))) redoKeys << QKeySequence(Qt::CTRL | Qt::Key_Y);
    redo->setShortcuts(redoKeys);
    edit->addAction(redo);
    edit->addSeparator();
    AddCommand(this, edit, QStringLiteral("&Inserir trecho"), QStringLiteral("actionInserirTrecho"),
               {QKeySequence(Qt::CTRL | Qt::Key_Insert)}, [this] { InsertSegment(); });
    AddCommand(this, edit, QStringLiteral("Re&mover trechos"), QStringLiteral("actionRemoverTrechos"),
               {QKeySequence(Qt::CTRL | Qt::Key_Delete)}, [this] { RemoveSegments(); });
    edit->addSeparator();
    AddCommand(this, edit, QStringLiteral("&Copiar"), QStringLiteral("actionCopiar"), Keys(Qt::CTRL | Qt::Key_C, QKeySequence::Copy), [this] { CopyCells(); });
    AddCommand(this, edit, QStringLiteral("C&olar"), QStringLiteral("actionColar"), Keys(Qt::CTRL | Qt::Key_V, QKeySequence::Paste), [this] { PasteCells(); });
    // Delete empties the selected cells (in the table only).
    auto* clear = new QAction(QStringLiteral("Apagar células"), table_);
    clear->setObjectName(QStringLiteral("actionApagarCelulas"));
    clear->setShortcut(QKeySequence::Delete);
    // Active only while the table itself has the focus, so Delete typed in an open cell editor or
    // a parameter field still erases text there.
    clear->setShortcutContext(Qt::WidgetShortcut);
    connect(clear, &QAction::triggered, this, [this] { ClearCells(); });
    // The shortcut works only once the action is added to the table; being its child is not
    // enough.
    table_->addAction(clear);
}

void NetworkWindow::BuildNetworkMenu() {
    QMenu* network = menuBar()->addMenu(QStringLiteral("Re&de"));
    AddCommand(this, network, QStringLiteral("&Dimensionar"), QStringLiteral("actionDimensionar"), {QKeySequence(Qt::Key_F5)},
               [this] { Design(); });
    // No shortcut: the command is reached by the menu.
    AddCommand(this, network, QStringLiteral("Preços &unitários…"), QStringLiteral("actionPrecos"), {},
               [this] { ShowPriceDialog(); });
}

void NetworkWindow::BuildHelpMenu() {
    QMenu* help = menuBar()->addMenu(QStringLiteral("Aj&uda"));
    AddCommand(this, help, QStringLiteral("&Teclado"), QStringLiteral("actionTeclado"), {QKeySequence(Qt::Key_F1)},
               [this] { ShowKeyboardHelp(); });
    AddCommand(this, help, QStringLiteral("&Sobre"), QStringLiteral("actionSobre"), {}, [this] {
        QMessageBox::about(this, QStringLiteral("Sobre"),
                           QStringLiteral("<b>Rede de esgotos</b><p>Dimensionamento de redes coletoras de esgoto "
                                          "sanitário por gravidade, com as verificações da NBR 9649: vazões de "
                                          "início e fim de plano, declividade mínima, tensão trativa, lâmina "
                                          "máxima, velocidade crítica, recobrimento mínimo e diâmetros "
                                          "comerciais.</p>"));
    });
}

// ---- Title, status, profile ------------------------------------------------------

void NetworkWindow::UpdateTitle() {
    // The [*] is where Qt puts its mark for unsaved changes, and setWindowModified needs it in the
    // title already. Both texts go in one arg() call, so a file name that contains "%2" is not
    // taken for a place to fill.
    setWindowTitle(QStringLiteral("%1 — %2[*]").arg(WindowTitleBase(), ProjectName()));
    setWindowModified(!document_->undoStack()->isClean());
}

void NetworkWindow::UpdateStatus() {
    const auto& results = document_->results();
    if (results) {
        QStringList parts;
        // Shown even when out of date; the label beside them says so. The numbers use the
        // separator the design was made with.
        for (const network_table::FigureText& figure : network_table::FigureTexts(results->design.figures, results->decimalSeparator)) {
            parts << QStringLiteral("%1: %2").arg(FromUtf8(figure.label), FromUtf8(figure.value));
        }
        figures_->setText(parts.join(QStringLiteral("   ")));
    } else {
        figures_->setText(QStringLiteral("Trechos: %1").arg(model_->rowCount()));
    }
    if (!results) {
        state_->setText(QStringLiteral("Rede não dimensionada"));
    } else if (!document_->ResultsCurrent()) {
        state_->setText(QStringLiteral("Resultados desatualizados: dimensione de novo (F5)"));
    } else {
        state_->setText(QStringLiteral("Resultados atualizados"));
    }
}

void NetworkWindow::UpdateDrawingExports() {
    // Out-of-date results do not disable the exports; only missing results or a plan without
    // coordinates do.
    for (QAction* action : drawingExports_) action->setEnabled(document_->results() && !document_->plan().empty());
}

void NetworkWindow::UpdatePlan() {
    if (document_->plan().empty()) {
        plan_->Clear(QStringLiteral("A rede não tem coordenadas: importe-a de um desenho (Arquivo › Importar rede de SIG/CAD…) para vê-la em planta."));
        return;
    }
    // The design's own picture is used only while current. After an edit the plan goes back to the
    // project's rows, so it never shows old results over changed data.
    plan_->SetPicture(document_->results() && document_->ResultsCurrent() ? PlanOfResults(document_->plan(), *document_->results())
                                                                    : PlanOfRows(document_->plan(), document_->project()));
    // Set again after each new picture from the table's current row, -1 when there is none.
    plan_->SetHighlightedRow(table_->currentIndex().row());
}

void NetworkWindow::UpdateProfile() {
    // Negative when the row has no designed segment, and also when nothing is selected. The
    // message then depends on whether a design exists at all.
    const int segment = document_->SegmentOfRow(table_->currentIndex().row());
    if (segment < 0) {
        profile_->Clear(document_->results() ? QStringLiteral("Selecione um trecho dimensionado para ver o seu perfil.")
                                          : QStringLiteral("Dimensione a rede (F5) e selecione um trecho para ver o perfil."));
        return;
    }
    // Results are dereferenced on the strength of the test above: a segment number must mean that
    // results are there.
    const network_table::DesignResults& results = *document_->results();
    const auto path = PathThrough(results.design, static_cast<std::size_t>(segment));
    Profile profile = BuildProfile(results.inputs, results.design, path);
    // BuildProfile gets only inputs, design and path, so the depth limit is filled in from the
    // parameters that the results were made with.
    profile.maximumDepth = results.parameters.profundidadeMaxima;
    // The two names are the ends of the whole path through the segment, not of the segment itself.
    // The title reads them from profile, so it must be made before the move below.
    const QString title = QStringLiteral("Perfil pelo trecho %1: %2 → %3")
                              .arg(FromUtf8(results.inputs[static_cast<std::size_t>(segment)].trecho),
                                   FromUtf8(profile.manholes.front().name), FromUtf8(profile.manholes.back().name));
    profile_->SetProfile(std::move(profile), title, results.decimalSeparator);
}

// ---- Design and errors ----------------------------------------------------------

void NetworkWindow::CommitPendingEdits() {
    // An open editor's text is not in the model yet, and a shortcut or a menu command can run
    // before it gets there. Without this step the design would use the old value of the cell being
    // typed.
    const QModelIndex editing = table_->currentIndex();
    if (QWidget* editor = editing.isValid() ? table_->indexWidget(editing) : nullptr) {
        // Written through the cell's own delegate, as at the normal end of an edit. The focus then
        // goes to the table, away from the editor.
        table_->itemDelegateForIndex(editing)->setModelData(editor, model_, editing);
        table_->setFocus();
    }
    parameters_->CommitTyping();
}

// Returns true only when new results were set. Cancelling keeps the old results, input errors
// remove them, and success replaces them.
bool NetworkWindow::Design() {
    CommitPendingEdits();
    const network_project::Project& project = document_->project();
    // The least-cost search runs behind a progress window and can be cancelled; the plain design
    // runs directly.
    const network_table::DesignRun run = network_project::DesignsByLeastCost(project)
                              ? RunDesignWithProgress(this, project, DecimalSeparator(), beforeDesignSearch)
                              : network_project::RunDesign(project, DecimalSeparator());
    // Stored on each run, so that EnsureDesigned can tell a cancelled design from one with errors
    // and an earlier cancel is not remembered.
    designCancelled_ = run.cancelled;
    // Leaves before ShowErrors and SetResults, so the error list stays as it was too.
    if (run.cancelled) {
        statusBar()->showMessage(
            QStringLiteral("Dimensionamento cancelado: os resultados anteriores ficam como estavam."), 8000);
        return false;
    }
    // Called on success as well: an empty list of errors clears those of the run before.
    ShowErrors(run.errors);
    QStringList warnings;
    for (const auto& warning : run.warnings) warnings << FromUtf8(warning);
    if (!run.results) {
        document_->SetResults(nullptr);
        // Called by hand because ResultsStateChanged is not connected to UpdateProfile, and
        // neither the row nor the model has changed.
        UpdateProfile();
        // Has no time limit, unlike the other messages here, so it stays until another one takes
        // its place.
        statusBar()->showMessage(QStringLiteral("%1 erro(s) de entrada: a rede não foi dimensionada.").arg(run.errors.size()));
        return false;
    }
    document_->SetResults(run.results);
    // With nothing selected, the first row is chosen so that a profile can be shown at once.
    if (!table_->currentIndex().isValid() && model_->rowCount() > 0) table_->setCurrentIndex(model_->index(0, 0));
    UpdateProfile();
    // The criterion goes before the warnings, then come the run's, the budget's and the unpriced
    // items last.
    if (!run.results->criterion.empty()) warnings.prepend(FromUtf8(run.results->criterion));
    for (const std::string& warning : run.results->budget.warnings) warnings << FromUtf8(warning);
    // An absent total means that some prices are missing: with three such items the message says
    // "3 item(ns) sem preço".
    if (!run.results->budget.total) {
        warnings << QStringLiteral("Orçamento incompleto: %1 item(ns) sem preço (Rede › Preços unitários…).")
                        .arg(run.results->budget.missing.size());
    }
    statusBar()->showMessage(warnings.isEmpty() ? QStringLiteral("Rede dimensionada.")
                                                : QStringLiteral("Rede dimensionada. ") + warnings.join(QLatin1Char(' ')),
                             8000);
    return true;
}

PriceDialog* NetworkWindow::ShowPriceDialog() {
    // At most one price dialog is made here; a later call finds it among the window's children and
    // brings it forward.
    auto* dialog = findChild<PriceDialog*>();
    if (!dialog) {
        dialog = new PriceDialog(document_, this);
        // Asks the document at each call instead of keeping a list, so it follows later designs.
        // Without results the list is empty.
        dialog->missingItems = [this] {
            return document_->results() ? document_->results()->budget.missing : std::vector<std::string>{};
        };
    }
    // Opened with show(), not exec(), so the user can go on working in the window while it is
    // open.
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return dialog;
}

void NetworkWindow::ShowErrors(const std::vector<network_table::InputError>& errors) {
    // The notes share the list with the errors, so they are taken out before clear() deletes the
    // items and put back after the new errors.
    const QStringList notes = Notes(errors_);
    errors_->clear();
    for (const network_table::InputError& error : errors) {
        auto* item = new QListWidgetItem(FromUtf8(network_table::ErrorText(error)), errors_);
        // Row and column travel with the item, so GoToError need not read them back from the text.
        item->setData(kErrorRowRole, error.row);
        item->setData(kErrorColumnRole, FromUtf8(error.column));
    }
    AddNotes(errors_, notes);
}

void NetworkWindow::GoToError(QListWidgetItem* item) {
    // An item without this data reads as row 0 and an empty column, the same as a parameter error
    // with no field name.
    const int row = item->data(kErrorRowRole).toInt();
    const std::string column = item->data(kErrorColumnRole).toString().toStdString();
    // Row 0 stands for a parameter: column then names a field of the panel, and nothing happens if
    // there is no such field.
    if (row == 0) {
        if (QLineEdit* field = parameters_->Field(column)) {
            field->setFocus();
            field->selectAll();
        }
        return;
    }
    // Error rows count from 2 for the first table row, so an error in row 5 leads to table row 3.
    // Row 1 gives -1 and is ignored, as is a row removed since the design.
    const int tableRow = row - 2;
    if (tableRow < 0 || tableRow >= model_->rowCount()) return;
    // A column the table does not have falls back to the first one, so the row is still found.
    const QModelIndex index = model_->index(tableRow, std::max(0, model_->TableColumnOfInput(column)));
    table_->setCurrentIndex(index);
    table_->scrollTo(index);
    table_->setFocus();
}

bool NetworkWindow::EnsureDesigned() {
    // Before the check: committing a typed value may be what puts the results out of date.
    CommitPendingEdits();
    if (document_->ResultsCurrent()) return true;
    if (Design()) return true;
    // A cancel was the user's own choice and Design has already reported it in the status bar, so
    // no error box follows. The box below is for input errors only.
    if (designCancelled_) return false;
    showError(QStringLiteral("A rede tem erros de entrada (veja a lista): corrija-os antes de exportar."));
    return false;
}

}  // namespace esgotos::network_window
