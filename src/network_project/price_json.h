#pragma once
// The unit prices in the project file: a list of {"item", "unidade",
// "preco"} objects, the price a JSON number (never a text in the locale).
#include <QJsonArray>
#include <QJsonValue>
#include <QString>

#include "network/budget.h"

namespace esgotos::network_project {

QJsonArray PricesToJson(const network::PriceTable& prices);

// Empty `error` on success, else why the list is refused, in Portuguese.
struct PricesFromJson {
    network::PriceTable prices;
    QString error;
};
PricesFromJson ReadPricesJson(const QJsonValue& value);

}  // namespace esgotos::network_project
