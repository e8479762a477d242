#pragma once

#include "models/json/raw_json.h"
#include "models/json/zavo_date_time.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// A warehouse, as nested in products and stock rows.
struct Warehouse
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    QString code;
    QString name; // "" when absent or null
    QString warehouseType;
    QList<RawJson> aisles; // kept as sent; empty when absent or null

    bool operator==(const Warehouse &) const = default;
};

QString toString(const Warehouse &value);

} // namespace zavo
