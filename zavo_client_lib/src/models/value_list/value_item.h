#pragma once

#include "models/json/indirect.h"
#include "models/json/zavo_date_time.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// The translation of one item (of a value list, a unit or a payment
// condition) into one language.
struct ValueItemTrad
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    std::optional<qint64> itemId;
    std::optional<qint64> langIdentifier; // Language::identifier
    std::optional<QString> langName;
    QString name;
    QString complements; // "" when absent or null

    bool operator==(const ValueItemTrad &) const = default;
};

// One item of a value list.
struct ValueItem
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    QString code;
    QString name;        // "" when absent or null
    QString complements; // "" when absent or null
    bool actif = true;
    std::optional<QList<ValueItemTrad>> valueItemTrads; // absent stays absent, not empty
    std::optional<Indirect<ValueItem>> dependance;      // the parent item
    std::optional<qint64> dependanceId;

    // An active placeholder entry of a selector.
    static ValueItem empty(const QString &code, const QString &name);

    bool operator==(const ValueItem &) const = default;
};

// One translation inside a create or update body.
struct ValueItemTradUpdate
{
    static constexpr const char *kCreate
        = "CREATE"; // the item has no translation in that language yet
    static constexpr const char *kUpdate = "UPDATE";

    qint64 langIdentifier = 0;
    QString name;
    QString complements;
    QString action;

    bool operator==(const ValueItemTradUpdate &) const = default;
};

struct ValueItemCreate
{
    QString code;
    QString name;
    QString complements;
    std::optional<qint64> dependanceId;
    bool actif = true;
    std::optional<QList<ValueItemTradUpdate>> valueItemTrads;

    bool operator==(const ValueItemCreate &) const = default;
};

// The code of an item never changes.
struct ValueItemUpdate
{
    qint64 valueItemId = 0;
    QString name;
    QString complements;
    std::optional<qint64> dependanceId;
    bool actif = true;
    std::optional<QList<ValueItemTradUpdate>> valueItemTrads;

    bool operator==(const ValueItemUpdate &) const = default;
};

// One row of the translation grid of a list in one language.
struct ValueItemTranslationRow
{
    qint64 itemId = 0;
    QString code;
    std::optional<QString> name;
    std::optional<QString> complements;
    std::optional<QString> tradName; // null where not translated
    std::optional<QString> tradComplements;

    bool operator==(const ValueItemTranslationRow &) const = default;
};

// One changed row of the grid.
struct ValueItemTranslationEntry
{
    qint64 itemId = 0;
    QString name;
    QString complements;

    bool operator==(const ValueItemTranslationEntry &) const = default;
};

struct ValueItemTranslationSave
{
    qint64 langIdentifier = 0;
    QList<ValueItemTranslationEntry> entries;

    bool operator==(const ValueItemTranslationSave &) const = default;
};

QString toString(const ValueItemTrad &value);
QString toString(const ValueItem &value);
QString toString(const ValueItemTradUpdate &value);
QString toString(const ValueItemCreate &value);
QString toString(const ValueItemUpdate &value);
QString toString(const ValueItemTranslationRow &value);
QString toString(const ValueItemTranslationEntry &value);
QString toString(const ValueItemTranslationSave &value);

} // namespace zavo
