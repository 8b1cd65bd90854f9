#pragma once
// The report's budget page: the quantities priced (item, unidade,
// quantidade, preço unitário, total), the total, and where the prices come
// from; an item without a price is named as such.
#include <QPaintDevice>
#include <QPainter>
#include <QRectF>

#include "network_table/design_run.h"

namespace esgotos::network_window {

// Paints on the page's body `area` (device pixels, origin at its top left),
// the footer left to the caller.
void PaintBudgetPage(QPainter& painter, QPaintDevice* device, const QRectF& area, const network_table::DesignResults& results);

}  // namespace esgotos::network_window
