#pragma once

#include "models/json/zavo_date_time.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zavo {

// One server setting row under a dotted key ("sale.input.type").
struct Configuration
{
    qint64 id = 0; // any JSON number, truncated
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    QString key;
    std::optional<QString> comment;
    std::optional<QString> valueComment;
    std::optional<QString> defaultValue;
    std::optional<QString> value;

    // The first row whose key is exactly `key`, in list order.
    static std::optional<Configuration> get(const QList<Configuration> &rows, const QString &key);
    // The keys of `sent` that no row of `answered` holds: the settings a save
    // answered with the rows it stored did not store.
    static QStringList keysNotAnswered(const QStringList &sent,
                                       const QList<Configuration> &answered);

    bool operator==(const Configuration &) const = default;
};

QString toString(const Configuration &value);

} // namespace zavo
