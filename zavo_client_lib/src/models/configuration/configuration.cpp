/*
 * Looks up setting rows by exact key with a linear scan, and uses that lookup to report sent keys
 * that got no row back.
 */
#include "models/configuration/configuration.h"

namespace zavo {

std::optional<Configuration> Configuration::get(const QList<Configuration> &rows, const QString &key)
{
    for (const Configuration &row : rows)
        if (row.key == key)
            return row;
    return std::nullopt;
}

QStringList Configuration::keysNotAnswered(const QStringList &sent,
                                           const QList<Configuration> &answered)
{
    QStringList missing;
    // A row with a null value still counts as an answer.
    for (const QString &key : sent)
        if (!get(answered, key))
            missing.append(key);
    return missing;
}

} // namespace zavo
