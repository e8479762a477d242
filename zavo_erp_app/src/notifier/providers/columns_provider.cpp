/*
 * Keeps the ordered column names of each configurable list and checks them against that list's
 * catalogue. The name table is filled with defaults on first access; applying server rows then
 * overwrites each slot with either a fully valid choice or the defaults. Slots are reached by the
 * number of the ColumnType, while outside callers use string keys that are translated first.
 * Changes are signalled after all slots are written.
 */
#include "notifier/providers/columns_provider.h"

#include <QSet>

namespace zavo {

ColumnsProvider::ColumnsProvider(QWidget *context, ColumnCatalogues catalogues, QObject *parent)
    : QObject(parent)
    , m_catalogues(std::move(catalogues))
    , m_defaultsContext(context)
{}

QList<QPair<QString, QStringList>> &ColumnsProvider::names() const
{
    // An empty table means it was never filled. Appending in kColumnTypes order must give each
    // list the position int(type), since the writers index the table by that number; a different
    // order would store one list's columns under another's key.
    if (m_names.isEmpty())
        for (ColumnType type : kColumnTypes)
            m_names.append({configurationKey(type), defaultNames(m_defaultsContext, type)});
    return m_names;
}

const ZavoColumnCatalogueNames *ColumnsProvider::catalogueOf(ColumnType type) const
{
    const auto found = m_catalogues.find(type);
    // The pointer is borrowed from the map, which keeps the catalogue alive; callers must handle
    // null for a list without one.
    return found == m_catalogues.end() ? nullptr : found->second.get();
}

std::optional<ColumnType> ColumnsProvider::typeOfKey(const QString &key) const
{
    for (ColumnType type : kColumnTypes)
        if (configurationKey(type) == key)
            return type;
    return std::nullopt;
}

QStringList ColumnsProvider::defaultNames(QWidget *context, ColumnType type) const
{
    const ZavoColumnCatalogueNames *catalogue = catalogueOf(type);
    return catalogue ? catalogue->defaultColumnNames(context) : QStringList();
}

QStringList ColumnsProvider::allNames(QWidget *context, ColumnType type) const
{
    const ZavoColumnCatalogueNames *catalogue = catalogueOf(type);
    return catalogue ? catalogue->allColumnNames(context) : QStringList();
}

QString ColumnsProvider::columnLabel(QWidget *context, ColumnType type, const QString &name) const
{
    const ZavoColumnCatalogueNames *catalogue = catalogueOf(type);
    const std::optional<QString> label = catalogue ? catalogue->columnLabel(name, context)
                                                   : std::nullopt;
    return label.value_or(name);
}

QStringList ColumnsProvider::getColumnNames(const QString &key) const
{
    for (const auto &[listKey, listNames] : names())
        if (listKey == key)
            return listNames;
    return {};
}

QStringList ColumnsProvider::keys() const
{
    QStringList keys;
    for (const auto &entry : names())
        keys.append(entry.first);
    return keys;
}

void ColumnsProvider::resetKeyToDefault(QWidget *context, ColumnType type)
{
    names()[int(type)].second = defaultNames(context, type);
}

void ColumnsProvider::resetToDefault(QWidget *context, const QString &key)
{
    // An unknown key resets nothing, yet the signal is still sent.
    if (const auto type = typeOfKey(key))
        resetKeyToDefault(context, *type);
    emit changed();
}

std::optional<QStringList> ColumnsProvider::validConfiguration(QWidget *context,
                                                               ColumnType type,
                                                               const Configuration &row,
                                                               bool keyOffered) const
{
    // A key the server did not send, or one with no value, is no choice at all, so the caller
    // falls back to the defaults.
    if (!keyOffered || !row.value || row.value->isEmpty())
        return std::nullopt;
    QStringList chosen = row.value->split(QLatin1Char(','));
    for (QString &name : chosen)
        name = name.trimmed();
    // Exact names, case included; an empty piece matches no name.
    const QStringList offered = allNames(context, type);
    // One unknown name rejects the whole row rather than being skipped. If the catalogue offers
    // "code" and "label", then "label, code" gives label then code, while "label,Code" gives the
    // defaults. Order and repeated names are kept as sent.
    for (const QString &name : chosen)
        if (!offered.contains(name))
            return std::nullopt;
    return chosen;
}

void ColumnsProvider::applyColumnsConfigurations(QWidget *context, const QList<Configuration> &rows)
{
    QSet<QString> offeredKeys;
    for (const Configuration &row : rows)
        if (row.key.contains(QStringLiteral(".columns")))
            offeredKeys.insert(row.key);
    // Every list is rewritten, including those absent from the rows, so a choice left from an
    // earlier sign-in cannot survive.
    for (ColumnType type : kColumnTypes) {
        const QString key = configurationKey(type);
        Configuration blank; // identifier 0, this key, value ""
        blank.key = key;
        blank.value = QString();
        const Configuration row = Configuration::get(rows, key).value_or(blank);
        if (auto chosen = validConfiguration(context, type, row, offeredKeys.contains(key)))
            names()[int(type)].second = std::move(*chosen);
        else
            resetKeyToDefault(context, type);
    }
    m_storedChoiceUnread = false;
    emit changed();
}

void ColumnsProvider::applyUnreadColumnsConfigurations(QWidget *context)
{
    for (ColumnType type : kColumnTypes)
        resetKeyToDefault(context, type);
    // Set before the signal, so a listener that reacts to it already sees that these defaults are
    // not the stored choice.
    m_storedChoiceUnread = true;
    emit changed();
}

} // namespace zavo

#include "moc_columns_provider.cpp"
