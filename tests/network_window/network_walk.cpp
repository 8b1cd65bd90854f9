/*
 * Drives a network window with random, seeded user events and checks it after each one. Step draws
 * an event by weight, first ending an open edit if the event cannot happen during one, and Run
 * carries it out, logs it and makes the checks. The project's texts at each position of the undo
 * stack are kept in steps_, which StartHistory fills anew after a reset and WalkTheHistory
 * compares while undoing and redoing everything. That vector must hold one entry more than the
 * stack has commands, so commands have to enter the history through Run.
 */
#include "network_walk.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QUndoStack>

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <vector>

#include "network_window/shell/network_window.h"
#include "walk_project_texts.h"

namespace esgotos::network_window::testing {

NetworkWalk::NetworkWalk(std::uint32_t seed, NetworkWindow& window, QStringList& errors, QString folder)
    : seed_(seed),
      random_(seed),
      window_(window),
      errors_(errors),
      folder_(std::move(folder)),
      trace_(std::getenv("ESGOTOS_REDE_WALK_TRACE") != nullptr) {
    // Stands in for the save dialog and answers with what nextSave_ and nextFilter_ hold when it
    // is called. It captures this walk, so the window must not ask for a name after the walk is
    // gone.
    window_.askSaveName = [this](const QString&, const QString&, const QString&, QString* chosenFilter) {
        if (chosenFilter != nullptr) *chosenFilter = nextFilter_;
        return nextSave_;
    };
    // Key presses go to the widget in focus, which QApplication reports only for an active window.
    window_.activateWindow();
    QApplication::setActiveWindow(&window_);
    StartHistory();
}

// Falls back to the window when nothing has the focus. The target is looked up at each press,
// since the key before may have moved the focus or opened an editor.
void NetworkWalk::Press(int key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target != nullptr ? target : &window_, static_cast<Qt::Key>(key), modifiers);
    // Editors commit their text in queued calls.
    QCoreApplication::processEvents();
}

// The view gives the open editor of a cell as that cell's index widget, so a widget at the current
// index means an edit under way.
bool NetworkWalk::EditorOpen() const {
    const QModelIndex current = window_.table()->currentIndex();
    return current.isValid() && window_.table()->indexWidget(current) != nullptr;
}

// True only while the focused field of the parameter panel differs from the document. The field's
// object name is the key of its parameter; a focused field with the document's own text has
// nothing to commit.
bool NetworkWalk::ParameterPending() const {
    const auto* field = qobject_cast<const QLineEdit*>(QApplication::focusWidget());
    if (field == nullptr || field->parent() != window_.parameterPanel()) return false;
    return field->text() != window_.document()->Parameter(field->objectName().toStdString());
}

network_project::Project NetworkWalk::Texts() const { return window_.document()->project(); }

// The counter grows at each call, so no two events share a file: arquivo1, then arquivo2. The
// number is put in before the folder and the suffix are joined, so a percent sign in those is left
// alone.
QString NetworkWalk::NewPath(const QString& suffix) {
    return folder_ + QStringLiteral("/arquivo%1.").arg(++files_) + suffix;
}

void NetworkWalk::Step() {
    ++stepsTaken_;
    struct Event {
        std::string (NetworkWalk::*run)();
        const char* name;
        int weight;
        bool withOpenEdit;  // may happen while a cell or a parameter is being edited
    };
    static const Event events[] = {
        {&NetworkWalk::TypeIntoACell, "digitar numa célula", 22, false},
        {&NetworkWalk::PasteABlock, "colar um bloco", 9, false},
        {&NetworkWalk::CopyCells, "copiar células", 3, false},
        {&NetworkWalk::InsertARow, "inserir trecho", 6, false},
        {&NetworkWalk::RemoveRows, "remover trechos", 5, false},
        {&NetworkWalk::ClearCells, "apagar células", 4, false},
        {&NetworkWalk::UndoOrRedo, "desfazer ou refazer", 12, true},
        {&NetworkWalk::EditAParameter, "editar parâmetro", 8, false},
        {&NetworkWalk::Design, "dimensionar", 10, true},
        {&NetworkWalk::SaveAndOpenAgain, "salvar e abrir de novo", 3, true},
        {&NetworkWalk::StartANewProject, "novo projeto", 2, false},
        {&NetworkWalk::ImportATable, "importar planilha", 5, false},
        {&NetworkWalk::ImportADrawing, "importar desenho", 2, false},
        {&NetworkWalk::ExportResults, "exportar resultados", 4, true},
        {&NetworkWalk::ExportForDrawing, "exportar para SIG/CAD", 2, true},
        {&NetworkWalk::MoveAround, "navegar", 5, true},
        {&NetworkWalk::FixAnError, "corrigir um erro da lista", 14, false},
    };
    // The weights add up to 116, so with a draw in proportion to them typing into a cell comes up
    // about 22 times in 116, or 19%.
    std::vector<int> weights;
    for (const Event& event : events) weights.push_back(event.weight);
    const Event* chosen = &events[random_.WeightedIndex(weights)];
    // Ending the edit is an event of its own, with its own checks, so the command it may push is
    // not put down to the event drawn. Both are logged under the same step number.
    if (!chosen->withOpenEdit && (EditorOpen() || ParameterPending())) {
        Run(&NetworkWalk::FinishEditing, "terminar a edição");
    }
    Run(chosen->run, chosen->name);
}

void NetworkWalk::Run(std::string (NetworkWalk::*event)(), const char* name) {
    ++events_;
    QUndoStack* undo = window_.document()->undoStack();
    // The position and size from before the event are what CheckHistory compares the stack with
    // afterwards.
    const int index = undo->index(), count = undo->count();
    // Cleared before each event, so that what one event declares about itself does not carry over
    // to the next.
    kind_ = Kind::Other;
    designs_ = false;
    movesInHistory_ = false;
    const std::string what = (this->*event)();
    log_.push_back(std::to_string(stepsTaken_) + ". " + name + ": " + what);
    if (log_.size() > 40) log_.erase(log_.begin());
    if (trace_) std::cout << "[" << seed_ << "] " << log_.back() << std::endl;
    ++counts_[name];
    // After a reset the old texts belong to another history, so they are collected again and not
    // compared.
    if (kind_ == Kind::Reset) {
        StartHistory();
    } else {
        CheckHistory(index, count);
    }
    CheckResults();
    CheckRowsShowTheirSegments();
    CheckFields();
}

void NetworkWalk::StartHistory() {
    // After a project is opened or started the history holds at most the
    // reading of its table: its steps are taken by walking it once.
    QUndoStack* undo = window_.document()->undoStack();
    const int index = undo->index();
    // A stack of n commands has n + 1 states, entry 0 being the one before the first command.
    // States past the current index have not been seen and stay empty: with an index of 1 and a
    // count of 1, entries 1 and 0 are filled in that order.
    steps_.assign(static_cast<std::size_t>(undo->count()) + 1, std::nullopt);
    steps_[static_cast<std::size_t>(index)] = Texts();
    for (int i = index; i > 0; --i) {
        undo->undo();
        steps_[static_cast<std::size_t>(i - 1)] = Texts();
    }
    for (int i = 1; i <= index; ++i) undo->redo();
    ExpectSameTexts(*steps_[static_cast<std::size_t>(index)], Texts(), "the history walked back and forth");
}

void NetworkWalk::WalkTheHistory() {
    // Done before the position is read, because committing the edit may push a command and change
    // both numbers.
    if (EditorOpen() || ParameterPending()) Run(&NetworkWalk::FinishEditing, "terminar a edição");
    QUndoStack* undo = window_.document()->undoStack();
    const int top = undo->index(), count = undo->count();
    ASSERT_EQ(steps_.size(), static_cast<std::size_t>(count) + 1);
    for (int i = top; i > 0; --i) {
        undo->undo();
        // A step whose texts were never taken has nothing to compare with, but its results and
        // rows are still checked.
        if (steps_[static_cast<std::size_t>(i - 1)]) {
            ExpectSameTexts(*steps_[static_cast<std::size_t>(i - 1)], Texts(), "undone to step " + std::to_string(i - 1));
        }
        CheckResults();
        CheckRowsShowTheirSegments();
    }
    // Starts from the empty history and goes past the starting position, so undone commands are
    // replayed too. With an index of 3 and a count of 5 there are 3 undos, 5 redos, and then
    // setIndex takes 2 back.
    for (int i = 1; i <= count; ++i) {
        undo->redo();
        if (steps_[static_cast<std::size_t>(i)]) {
            ExpectSameTexts(*steps_[static_cast<std::size_t>(i)], Texts(), "redone to step " + std::to_string(i));
        }
        CheckResults();
        CheckRowsShowTheirSegments();
    }
    undo->setIndex(top);
    ExpectSameTexts(*steps_[static_cast<std::size_t>(top)], Texts(), "back at the step the walk was at");
    CheckResults();
    CheckFields();
    ++counts_["histórico inteiro desfeito e refeito"];
}

std::string NetworkWalk::Where() const {
    std::ostringstream out;
    out << "Os últimos eventos:\n";
    for (const std::string& line : log_) out << "  " << line << "\n";
    return out.str();
}

std::string NetworkWalk::Summary() const {
    std::ostringstream out;
    out << "Semente " << seed_ << ", " << events_ << " eventos:";
    for (const auto& [name, count] : counts_) out << "\n  " << name << ": " << count;
    return out.str();
}

}  // namespace esgotos::network_window::testing
