#pragma once

// The request of the material balance report (PDF or spreadsheet); write-only.
#include "models/json/zavo_date_time.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace zavo {

struct MaterialBalanceParameters
{
    ZavoDateTime dateFrom; // first day of the period
    ZavoDateTime dateTo;   // last day of the period
    std::optional<qint64> familyId;
    std::optional<qint64> subFamilyId;
    std::optional<qint64> productId;
    std::optional<qint64> warehouseId;
    bool detailed = false; // the detailed level rather than the summary
};

// The body's JSON text: the dates as local wall-clock time without a zone, an
// absent identifier as null.
QByteArray toJsonText(const MaterialBalanceParameters &value);
// For diagnostics only.
QString toString(const MaterialBalanceParameters &value);

} // namespace zavo
