#include "widgets/dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace esgotos {
namespace {

// Texts quote what the user typed: never read them as markup. `giveBackTo`
// is made active again when the box closes.
void RunBox(QMessageBox& box, QWidget* giveBackTo) {
    const QPointer<QWidget> previouslyActive = giveBackTo;
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    if (previouslyActive != nullptr && previouslyActive->isVisible()) {
        previouslyActive->activateWindow();
    }
}

}  // namespace

QString MessageBoxCaption() { return QCoreApplication::applicationName(); }

void ShowErrorBox(const QString& text, QWidget* owner) {
    QMessageBox box(QMessageBox::Critical, MessageBoxCaption(), text, QMessageBox::Ok, owner);
    RunBox(box, owner);
}

void ShowMessageDialog(const QString& text) {
    // No parent: a parentless dialog is centred on the screen.
    QMessageBox box(QMessageBox::NoIcon, MessageBoxCaption(), text, QMessageBox::NoButton);
    QPushButton* ok = box.addButton(QMessageBox::Ok);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    RunBox(box, QApplication::activeWindow());
}

void ShowMessageDialog(const std::string& utf8Text) {
    ShowMessageDialog(QString::fromStdString(utf8Text));
}

}  // namespace esgotos
