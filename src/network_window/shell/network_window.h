#pragma once
// "Rede de esgotos": the window where a whole network is typed or pasted,
// designed, read beside its data, seen in profile, saved and reported.
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPageSize>
#include <QSplitter>
#include <QTableView>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "network_gis/design_export.h"
#include "network_gis/drawing_reader.h"
#include "network_table/input_error.h"
#include "network_window/exports/export_progress.h"
#include "network_window/model/project_document.h"
#include "network_window/model/project_table_model.h"
#include "network_window/shell/design_progress.h"
#include "network_window/views/budget_view.h"
#include "network_window/views/pane_focus.h"
#include "network_window/views/parameter_panel.h"
#include "network_window/views/plan_view.h"
#include "network_window/views/profile_view.h"
#include "network_window/views/quantities_view.h"

class QPrinter;

namespace esgotos::network_window {

class NetworkWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit NetworkWindow(QWidget* parent = nullptr);

    ProjectDocument* document() const { return document_; }
    ProjectTableModel* model() const { return model_; }
    QTableView* table() const { return table_; }
    QListWidget* errorList() const { return errors_; }
    ParameterPanel* parameterPanel() const { return parameters_; }
    ProfileView* profileView() const { return profile_; }
    QuantitiesView* quantitiesView() const { return quantities_; }
    BudgetView* budgetView() const { return budget_; }
    PlanView* planView() const { return plan_; }
    QLabel* figuresLabel() const { return figures_; }
    QLabel* stateLabel() const { return state_; }
    QAction* action(const QString& name) const;
    // The project file; empty until the project is saved or opened from one.
    const QString& path() const { return path_; }
    // The name shown in the title: the project file, else the spreadsheet
    // the table was read from, else "sem título".
    QString ProjectName() const;

    // Shows an error to the user; tests replace it to read the text.
    std::function<void(const QString&)> showError;
    // Asks for a file name to save to, starting at `start`, and sets
    // `chosenFilter` to the filter picked; empty when the user cancels.
    // Tests replace it to answer without a dialog.
    std::function<QString(const QString& title, const QString& filter, const QString& start, QString* chosenFilter)>
        askSaveName;
    // Asks for a file to open, starting at `start`; empty when the user
    // cancels. Tests replace it to answer without a dialog.
    std::function<QString(const QString& title, const QString& filter, const QString& start)> askOpenName;
    // Called before a least-cost search starts, with its cancel flag.
    BeforeSearch beforeDesignSearch;
    // Parameter texts used when a CSV file is opened (from the command line).
    std::vector<std::pair<std::string, std::string>> csvParameters;
    // How a drawing opened from the command line is read (--camada, --pvs...).
    network_gis::DrawingOptions drawingOptions;

    // The operations behind the menus, without their file dialogs. Each
    // returns whether it completed; a failure has been shown.
    bool OpenFile(const QString& path);  // a project, a CSV table or a drawing
    bool SaveTo(const QString& path);
    bool Save();
    bool ImportCsv(const QString& path);
    // A network drawn in a GIS layer or a CAD drawing: its rows and its plan
    // replace the table's, in one undoable step; its faults go to the error list.
    bool ImportDrawing(const QString& path, const network_gis::DrawingOptions& options);
    bool ExportGeoPackage(const QString& path);
    bool ExportDxf(const QString& path);
    bool Design();
    bool ExportCsv(const QString& path);
    bool ExportXlsx(const QString& path);
    bool ExportReport(const QString& path, QPageSize::PageSizeId paper = QPageSize::A4);
    void NewProject();
    // Rede → Preços unitários…: shows the price table (one dialog, raised
    // when already open) and returns it.
    class PriceDialog* ShowPriceDialog();
    void InsertSegment();
    void RemoveSegments();
    void CopyCells();
    void PasteCells();
    void ClearCells();
    // Asks Salvar / Descartar / Cancelar when there are unsaved changes;
    // true when the caller may go on.
    bool MaybeSave();
    // The keys of the window, as Ajuda › Teclado lists them (HTML).
    QString KeyboardHelpText() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The exports of the Arquivo menu, one entry each (network_window_exports.cpp).
    struct ExportAction;
    // What a writer did: cancelled, failed for `error`, or written; `detail`
    // adds to the word on it ("(12 páginas)").
    struct ExportOutcome {
        bool cancelled = false;
        QString error;
        QString detail;
    };
    static const std::vector<ExportAction>& ExportActions();
    static const ExportAction& ExportActionNamed(const char* name);
    // The export commands, in the table's order.
    void AddExportCommands(QMenu* menu);
    // Designs, asks for the file and writes it.
    void ExportFromMenu(const ExportAction& action);
    // Writes the file of `action` at `path` in the file type `filter` (an
    // index into its filters) and says what became of it.
    bool RunExport(const ExportAction& action, const QString& path, int filter);
    ExportOutcome WriteInBackground(const ExportAction& action, const QString& path, BackgroundWrites::Writer write);
    ExportOutcome WriteResultCsv(const ExportAction& action, const QString& path, int filter);
    ExportOutcome WriteWorkbook(const ExportAction& action, const QString& path, int filter);
    ExportOutcome WriteReport(const ExportAction& action, const QString& path, int filter);
    using DrawingWriter = std::optional<std::string> (*)(const std::string&, const network_gis::DesignForExport&);
    ExportOutcome WriteForDrawing(const ExportAction& action, const QString& path, DrawingWriter write);
    ExportOutcome WriteGeoPackage(const ExportAction& action, const QString& path, int filter);
    ExportOutcome WriteDxf(const ExportAction& action, const QString& path, int filter);
    // Says in the status bar what was written and where; `what` starts the
    // sentence ("Relatório PDF gravado").
    void ShowWritten(const QString& what, const QString& path);
    void ShowCancelled();
    // Prints the report on a printer already set up, with progress.
    void PrintReport(QPrinter& printer);
    void ShowKeyboardHelp();
    // The profile shown, as a picture; a profile out of date is drawn again first.
    void ExportProfile(bool svg);
    // Keeps a restored window within the available area of its screen.
    void FitIntoScreen();
    // The folder of the last file chosen in a dialog, else the project's.
    QString StartFolder() const;
    void RememberFolder(const QString& chosen);
    // Where an export's save dialog starts: the start folder and a name
    // made of the project's with `ending` (".pdf", "-resultados.csv").
    QString ProposedExportPath(const QString& ending) const;
    QString AskOpenPath(const QString& title, const QString& filter);
    // The file whose name the project's files take: the project file, else
    // the spreadsheet or the drawing it was read from; empty when none.
    QString NameSource() const;
    void BuildMenus();
    void BuildFileMenu();
    void BuildEditMenu();
    void BuildNetworkMenu();
    void BuildHelpMenu();
    void BuildLayout();
    void BuildTable();
    Pane BuildParameterPane();
    Pane BuildErrorPane();
    Pane BuildProfilePane();
    Pane BuildPlanPane();
    Pane BuildTablePane();
    Pane BuildQuantitiesPane();
    Pane BuildBudgetPane();
    void ArrangePanes(QWidget* parameters, QWidget* table, QWidget* quantities, QWidget* budget, QWidget* errors,
                      QWidget* profile, QWidget* plan);
    void BuildStatusBar();
    // Size, place and pane layout of the last run (QSettings), or a size
    // that fits the screen.
    void RestoreWindowState();
    void SaveWindowState() const;
    void UpdateTitle();
    void UpdateStatus();
    void UpdateProfile();
    void ShowErrors(const std::vector<network_table::InputError>& errors);
    void UpdateDrawingExports();
    void UpdatePlan();
    void GoToError(QListWidgetItem* item);
    bool EnsureDesigned();
    // Takes in what is being typed in a cell or a parameter field, so that
    // a design, a save or an export uses the texts on screen.
    void CommitPendingEdits();
    // A file name from the save dialog, with `suffix` added when none was
    // typed; empty when the user cancels.
    QString AskSavePath(const QString& title, const QString& filter, const QString& suffix,
                        const QString& start = {}, QString* chosenFilter = nullptr);
    void RememberRecent(const QString& path);
    void RebuildRecentMenu();
    bool OpenProject(const QString& path);
    bool OpenCsv(const QString& path);
    bool OpenDrawing(const QString& path);
    // Where Salvar como… starts: the project file, or a project beside the
    // spreadsheet the table came from.
    QString ProposedProjectPath() const;
    char DecimalSeparator() const;

    ProjectDocument* document_;
    ProjectTableModel* model_;  // the table over document_
    bool designCancelled_ = false;  // the last F5 was cancelled
    QTableView* table_;
    ParameterPanel* parameters_;
    QListWidget* errors_;
    ProfileView* profile_;
    QuantitiesView* quantities_;
    BudgetView* budget_;
    PlanView* plan_;
    QLabel* figures_;
    QLabel* state_;
    QMenu* recentMenu_ = nullptr;
    std::vector<QAction*> drawingExports_;  // enabled with a plan and results
    QString path_;
    QString sheet_;  // the spreadsheet opened, while the project has no file of its own
    QString drawing_;  // the drawing imported last, whose name the dialogs propose while the project has none
    std::vector<QSplitter*> splitters_;  // the pane layout kept between runs
    BackgroundWrites background_;  // last, so destroyed first: writes still going on are waited for
};

}  // namespace esgotos::network_window
