#pragma once
// Lines of the pane "Erros e mensagens" that are no input errors: what an
// import found (its summary, the coordinate system, where the ground came
// from, its warnings). They lead to no cell and stay through the designs
// that follow, until another file replaces the network.
#include <QStringList>

class QListWidget;
class QListWidgetItem;

namespace esgotos::network_window {

void AddNotes(QListWidget* list, const QStringList& notes);
QStringList Notes(const QListWidget* list);
bool IsNote(const QListWidgetItem* item);
void DropNotes(QListWidget* list);

}  // namespace esgotos::network_window
