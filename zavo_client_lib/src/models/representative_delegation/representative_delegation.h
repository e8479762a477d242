#pragma once

#include "models/json/zavo_date_time.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// The customers and orders of one or more salespersons (the holders) handed
// to another salesperson (the delegate) for a period. The server reports the
// status ("active", "planned", "historical"); the client never derives it.
struct RepresentativeDelegation
{
    static constexpr const char *kHistorical = "historical";

    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    qint64 userId = 0; // the delegate
    ZavoDateTime startDate;
    ZavoDateTime endDate;
    std::optional<QString> motif;
    QString status;                 // "" when absent: listed with the current ones
    QList<qint64> titulaireUserIds; // the holders

    bool isHistorical() const { return status == QLatin1String(kHistorical); }

    bool operator==(const RepresentativeDelegation &other) const
    {
        return id == other.id && userId == other.userId && startDate == other.startDate
               && endDate == other.endDate && motif == other.motif && status == other.status
               && titulaireUserIds == other.titulaireUserIds;
    }
};

// The body of a create (id 0) or an update.
struct RepresentativeDelegationPayload
{
    qint64 id = 0;
    qint64 userId = 0;
    QList<qint64> titulaireUserIds;
    ZavoDateTime startDate;
    ZavoDateTime endDate;
    std::optional<QString> motif; // trimmed; null when empty

    // A body with the reason trimmed, and null when nothing is left.
    static RepresentativeDelegationPayload make(qint64 id,
                                                qint64 userId,
                                                QList<qint64> titulaireUserIds,
                                                ZavoDateTime startDate,
                                                ZavoDateTime endDate,
                                                const std::optional<QString> &motif);

    bool operator==(const RepresentativeDelegationPayload &) const = default;
};

QString toString(const RepresentativeDelegation &value);
QString toString(const RepresentativeDelegationPayload &value);

} // namespace zavo
