#pragma once

#include "models/json/zavo_date_time.h"

#include <QString>

#include <optional>

namespace zavo {

// One language into which the folder's data can be translated.
struct Language
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    qint64 identifier = 0;
    QString name; // "" when absent or null

    // The same language: identifier and name; the row fields do not count.
    bool operator==(const Language &other) const
    {
        return identifier == other.identifier && name == other.name;
    }
};

// Body of a creation: the server assigns the identifier.
struct LanguageCreate
{
    QString name;

    bool operator==(const LanguageCreate &) const = default;
};

// Body of a rename.
struct LanguageUpdate
{
    qint64 id = 0;
    QString name;

    bool operator==(const LanguageUpdate &) const = default;
};

QString toString(const Language &value);
QString toString(const LanguageCreate &value);
QString toString(const LanguageUpdate &value);

} // namespace zavo
