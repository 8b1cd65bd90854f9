#pragma once
// The data the window's items carry beside Qt's own roles, one name each.
#include <Qt>

namespace esgotos::network_window {

enum ItemRole : int {
    // A line of "Erros e mensagens": the spreadsheet row it leads to (0 for
    // a parameter, -1 for none) and the engine's name of its column.
    kErrorRowRole = Qt::UserRole + 1,
    kErrorColumnRole,
    // A line of "Erros e mensagens" that is a note, not an input error.
    kNoteRole,
    // A budget cell of an item without a unit price.
    kMissingPriceRole,
    // A budget cell's own tooltip, put aside while it reads out of date.
    kOwnToolTipRole,
};

}  // namespace esgotos::network_window
