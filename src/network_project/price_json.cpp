/*
 * Converts the price table to a JSON list and back. Reading checks each entry before storing it
 * and is all or nothing: the first bad entry ends it with a Portuguese error and no prices.
 */
#include "network_project/price_json.h"

#include <QJsonObject>

#include <cmath>

#include "network_project/json_members.h"

namespace esgotos::network_project {

QJsonArray PricesToJson(const network_table::PriceTable& prices) {
    QJsonArray list;
    for (const network_table::UnitPrice& price : prices) {
        list.append(QJsonObject{{QStringLiteral("item"), QString::fromStdString(price.item)},
                                {QStringLiteral("unidade"), QString::fromStdString(price.unit)},
                                {QStringLiteral("preco"), price.price}});
    }
    return list;
}

PricesFromJson ReadPricesJson(const QJsonValue& value) {
    PricesFromJson read;
    if (!value.isArray()) {
        read.error = QStringLiteral("a tabela de preços (\"precos\") não é uma lista.");
        return read;
    }
    const QJsonArray list = value.toArray();
    for (qsizetype i = 0; i < list.size(); ++i) {
        const auto [item, unit, price] = MembersOf(list.at(i), {"item", "unidade", "preco"});
        // The unit may be missing and is then read as empty text, but if present it must be a
        // string. A price of zero is valid; an item made only of spaces is not, though accepted
        // names are stored untrimmed.
        const bool ok = list.at(i).isObject() && item.isString() && !item.toString().trimmed().isEmpty() &&
                        (unit.isUndefined() || unit.isString()) && price.isDouble() &&
                        std::isfinite(price.toDouble()) && price.toDouble() >= 0;
        if (!ok) {
            // The message counts entries from 1, so index 0 is reported as price 1.
            read.error = QStringLiteral("o preço %1 da tabela \"precos\" não tem \"item\" (texto), \"unidade\" "
                                        "(texto) e \"preco\" (número não negativo).")
                             .arg(i + 1);
            // Drops the entries already read, so that a caller does not get half a table.
            read.prices.clear();
            return read;
        }
        read.prices.push_back({item.toString().toStdString(), unit.toString().toStdString(), price.toDouble()});
    }
    return read;
}

}  // namespace esgotos::network_project
