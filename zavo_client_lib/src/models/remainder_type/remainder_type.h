#pragma once

#include "models/json/zavo_date_time.h"

#include <QString>

#include <optional>

namespace zavo {

// A kind of remainder (back order) a sales line can leave: dated daysToAdd
// days after its reference date, or final (no days).
struct RemainderType
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    QString code;
    QString name;        // "" when absent or null
    QString complements; // "" when absent or null
    bool actif = true;
    qint64 daysToAdd = 0;
    bool isFinal = false;

    bool operator==(const RemainderType &) const = default;
};

struct RemainderTypeCreate
{
    QString code;
    QString name;
    QString complements;
    bool actif = true;
    qint64 daysToAdd = 0;
    bool isFinal = false;

    bool operator==(const RemainderTypeCreate &) const = default;
};

// The code of a type never changes.
struct RemainderTypeUpdate
{
    QString name;
    QString complements;
    bool actif = true;
    qint64 daysToAdd = 0;
    bool isFinal = false;

    bool operator==(const RemainderTypeUpdate &) const = default;
};

QString toString(const RemainderType &value);
QString toString(const RemainderTypeCreate &value);
QString toString(const RemainderTypeUpdate &value);

} // namespace zavo
