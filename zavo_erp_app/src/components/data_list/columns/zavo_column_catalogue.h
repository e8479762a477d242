#pragma once

// The column catalogue of an entity: every column it offers under a short
// name ("code", "deliveryDate"...), its default choice, and the way back from
// a descriptor to its name. The column provider sees only the name side, so
// it can validate the server's choices without knowing the row type.
#include "components/data_list/columns/zavo_table_column_config.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

class QWidget;

namespace zavo {

class ZavoColumnCatalogueNames
{
public:
    virtual ~ZavoColumnCatalogueNames() = default;
    // Names of the default descriptors, in order; descriptors without a name are left out.
    virtual QStringList defaultColumnNames(QWidget *context) const = 0;
    // Names of every descriptor, in catalogue order.
    virtual QStringList allColumnNames(QWidget *context) const = 0;
    // The header label of the descriptor registered under the name, if any.
    virtual std::optional<QString> columnLabel(const QString &name, QWidget *context) const = 0;
};

template<class T>
class ZavoColumnCatalogue : public ZavoColumnCatalogueNames
{
public:
    using Column = ZavoTableColumnConfig<T>;

    virtual QList<Column> getDefaultColumns(QWidget *context) const = 0;
    virtual QList<Column> getAllColumns(QWidget *context) const = 0;
    // The name whose descriptor has the same key, if any.
    virtual std::optional<QString> getNameByColumn(const Column &column, QWidget *context) const = 0;
    virtual std::optional<Column> getColumnByName(const QString &name, QWidget *context) const = 0;

    QStringList defaultColumnNames(QWidget *context) const final
    {
        return namesOf(getDefaultColumns(context), context);
    }
    QStringList allColumnNames(QWidget *context) const final
    {
        return namesOf(getAllColumns(context), context);
    }
    std::optional<QString> columnLabel(const QString &name, QWidget *context) const final
    {
        if (auto column = getColumnByName(name, context))
            return column->label;
        return std::nullopt;
    }

private:
    QStringList namesOf(const QList<Column> &columns, QWidget *context) const
    {
        QStringList names;
        for (const Column &column : columns) {
            const QString name = getNameByColumn(column, context).value_or(QString());
            if (!name.isEmpty())
                names.append(name);
        }
        return names;
    }
};

// A catalogue written as a table: each entry a name and the builder of its
// descriptor (builders take the context, so fixed widths follow the screen),
// plus the default names. Entity catalogues are usually one of these.
template<class T>
class ZavoTableColumnCatalogue : public ZavoColumnCatalogue<T>
{
public:
    using Column = ZavoTableColumnConfig<T>;
    struct Entry
    {
        QString name;
        std::function<Column(QWidget *context)> build;
    };

    ZavoTableColumnCatalogue(QList<Entry> entries, QStringList defaultNames)
        : m_entries(std::move(entries))
        , m_defaultNames(std::move(defaultNames))
    {}

    QList<Column> getDefaultColumns(QWidget *context) const override
    {
        QList<Column> columns;
        for (const QString &name : m_defaultNames)
            if (auto column = getColumnByName(name, context))
                columns.append(std::move(*column));
        return columns;
    }

    QList<Column> getAllColumns(QWidget *context) const override
    {
        QList<Column> columns;
        for (const Entry &entry : m_entries)
            columns.append(entry.build(context));
        return columns;
    }

    std::optional<QString> getNameByColumn(const Column &column, QWidget *context) const override
    {
        for (const Entry &entry : m_entries)
            if (entry.build(context).key == column.key)
                return entry.name;
        return std::nullopt;
    }

    std::optional<Column> getColumnByName(const QString &name, QWidget *context) const override
    {
        for (const Entry &entry : m_entries)
            if (entry.name == name)
                return entry.build(context);
        return std::nullopt;
    }

private:
    QList<Entry> m_entries;
    QStringList m_defaultNames;
};

} // namespace zavo
