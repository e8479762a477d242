#pragma once

#include <QString>

#include <optional>

namespace zavo {

// One tax of a sales or purchase line, added to its price or included in it.
struct DocumentLineTax
{
    qint64 detailId = 0;
    QString code;
    std::optional<QString> name;
    QString unit;
    double taxEntryValue = 0;
    std::optional<qint64> taxEntryVatApplianceId;
    QString taxEntryVatProductApplianceCode;
    QString taxEntryProductApplianceCode;
    QString taxType;

    bool operator==(const DocumentLineTax &) const = default;
};

QString toString(const DocumentLineTax &value);

} // namespace zavo
