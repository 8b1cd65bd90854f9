// esgotos-screenshots <directory>: renders the four windows, the error box
// and the message dialog to PNG files, offscreen, to look at their layout.
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QTimer>

#include <cstdio>

#include "aux_windows/_Aviso.h"
#include "aux_windows/_Diametros.h"
#include "flow_depth/_Tirante.h"
#include "numeric/dialogs.h"
#include "numeric/separators.h"
#include "shell/bit_btn.h"
#include "segment/_Esgotos.h"
#include "shell/application.h"
#include "shell/start.h"
#include "shell/window_operations.h"

namespace {

bool Save(QWidget* window, const QDir& directory, const QString& name) {
    const QString path = directory.filePath(name + QStringLiteral(".png"));
    const bool saved = window->grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(path));
    return saved;
}

// Grabs the message box that the next modal display opens, then closes it.
void SaveNextMessageBox(const QDir& directory, const QString& name, bool* saved) {
    // The timer is queued before the box exists and fires inside the box's own event loop, because
    // the call that opens it does not return until it is closed. The lambda copies the directory
    // and name but holds only a pointer to the flag, so the flag must outlive the timer.
    QTimer::singleShot(0, [=] {
        // With no message box active the flag stays false, and main then returns 1.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            *saved = Save(box, directory, name);
            box->accept();
        }
    });
}

// Run 3 of the segment design and a velocity, with a hint showing.
void FillMainWindow() {
    using esgotos::Form1;
    Form1->Edit3->setText(QStringLiteral("1000"));
    Form1->Edit4->setText(QStringLiteral("100"));
    Form1->Edit1->setText(QStringLiteral("1500"));
    Form1->Edit2->setText(QStringLiteral("1499"));
    Form1->Edit12->setText(QStringLiteral("1000"));
    // The decimal commas here and below rely on main having set the Brazilian separators.
    Form1->Edit9->setText(QStringLiteral("0,05"));
    Form1->Edit10->setText(QStringLiteral("0,02"));
    // Queued ahead of the clicks below: it runs only once an event loop does, not at this line.
    QTimer::singleShot(0, [] { esgotos::Form4->BitBtn1->click(); });
    Form1->bResultados->click();
    Form1->bMacedo->click();
    Form1->Label21MouseMove();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <directory>\n", argv[0]);
        return 2;
    }
    // Qt picks its platform when the application object is built, so this has to come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    esgotos::SetUpNumbers();
    esgotos::Application app(argc, argv);
    // Replaces the title that the constructor derived from this executable's file name.
    app.setApplicationName(QStringLiteral("esgotos"));
    const QDir directory(QString::fromLocal8Bit(argv[1]));
    if (!directory.mkpath(QStringLiteral("."))) return 1;

    esgotos::CreateForms();
    bool ok = true;
    // The table copies the form pointers, so it must come after CreateForms.
    const std::pair<esgotos::Form*, const char*> forms[] = {
        {esgotos::Form1, "Form1"}, {esgotos::Form2, "Form2"},
        {esgotos::Form3, "Form3"}, {esgotos::Form4, "Form4"}};
    for (const auto& [form, name] : forms) {
        esgotos::ShowWindow(form);
        QCoreApplication::processEvents();  // pending layouts
        // Save stands left of && so that an earlier failure does not skip this picture.
        ok = Save(form, directory, QString::fromLatin1(name)) && ok;
        esgotos::HideWindow(form);
    }

    esgotos::SetCurrentSeparators(esgotos::kBrazilianSeparators);
    esgotos::ShowWindow(esgotos::Form1);
    FillMainWindow();
    QCoreApplication::processEvents();
    ok = Save(esgotos::Form1, directory, QStringLiteral("Form1-results")) && ok;

    bool errorBoxSaved = false;
    SaveNextMessageBox(directory, QStringLiteral("ErrorBox"), &errorBoxSaved);
    esgotos::ShowErrorBox(QStringLiteral("'abc' is not a valid floating point value."));
    bool messageSaved = false;
    SaveNextMessageBox(directory, QStringLiteral("MessageDialog"), &messageSaved);
    esgotos::ShowMessageDialog(QStringLiteral("Vou começar o cálculo com diâmetro = 100 mm"));

    // The forms are widgets and must go before app, which is destroyed when main returns.
    esgotos::DestroyForms();
    return ok && errorBoxSaved && messageSaved ? 0 : 1;
}
