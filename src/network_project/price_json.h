#pragma once
// The unit prices in the project file: a list of {"item", "unidade",
// "preco"} objects, the price a JSON number (never a text in the locale).
#include <QJsonArray>
#include <QJsonValue>
#include <QString>

#include "network_table/budget.h"

namespace esgotos::network_project {

QJsonArray PricesToJson(const network_table::PriceTable& prices);

// Empty `error` on success, else why the list is refused, in Portuguese.
struct PricesFromJson {
    network_table::PriceTable prices;
    QString error;
};
PricesFromJson ReadPricesJson(const QJsonValue& value);

}  // namespace esgotos::network_project
