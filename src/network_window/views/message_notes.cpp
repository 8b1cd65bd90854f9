/*
 * Tells notes from the other rows of a message list by a flag stored in an item role, which
 * AddNotes sets and the other functions read, so notes and errors can share one list.
 */
#include "network_window/views/message_notes.h"

#include <QListWidget>

#include "network_window/model/item_roles.h"
namespace esgotos::network_window {

void AddNotes(QListWidget* list, const QStringList& notes) {
    for (const QString& note : notes) {
        auto* item = new QListWidgetItem(note, list);
        item->setData(kErrorRowRole, -1);  // no row to go to
        item->setData(kNoteRole, true);
        item->setToolTip(note);
    }
}

bool IsNote(const QListWidgetItem* item) { return item->data(kNoteRole).toBool(); }

QStringList Notes(const QListWidget* list) {
    QStringList notes;
    for (int i = 0; i < list->count(); ++i) {
        if (IsNote(list->item(i))) notes << list->item(i)->text();
    }
    return notes;
}

void DropNotes(QListWidget* list) {
    // Runs backwards because taking row i out shifts the later rows up by one. takeItem gives up
    // the list's ownership, hence the delete.
    for (int i = list->count() - 1; i >= 0; --i) {
        if (IsNote(list->item(i))) delete list->takeItem(i);
    }
}

}  // namespace esgotos::network_window
