#pragma once

#include "components/data_list/columns/column_type.h"
#include "components/data_list/columns/zavo_column_catalogue.h"
#include "models/configuration/configuration.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QStringList>

#include <map>
#include <memory>

class QWidget;

namespace zavo {

using ColumnCatalogues = std::map<ColumnType, std::shared_ptr<const ZavoColumnCatalogueNames>>;

// The chosen columns of the eight configurable lists: per list key the ordered
// column names, starting from each catalogue's defaults and rewritten from the
// server's "<list>.columns" rows at every sign-in. Pages read their descriptors
// once when they are set up; changed() tells the settings page.
class ColumnsProvider : public QObject
{
    Q_OBJECT
public:
    // A list without a catalogue has no columns (and accepts no configuration).
    explicit ColumnsProvider(QWidget *context,
                             ColumnCatalogues catalogues = {},
                             QObject *parent = nullptr);

    // The descriptors of the list's stored names, in order; names the catalogue
    // no longer knows are skipped. Empty when the catalogue is not one of T.
    template<class T>
    QList<ZavoTableColumnConfig<T>> getColumns(ColumnType type, QWidget *context) const
    {
        QList<ZavoTableColumnConfig<T>> columns;
        const auto *catalogue = dynamic_cast<const ZavoColumnCatalogue<T> *>(catalogueOf(type));
        if (!catalogue)
            return columns;
        for (const QString &name : getColumnNames(configurationKey(type)))
            if (auto column = catalogue->getColumnByName(name, context))
                columns.append(std::move(*column));
        return columns;
    }

    // The stored names of a list key; empty for a key that is none of the eight.
    QStringList getColumnNames(const QString &key) const;
    // The eight list keys, in the order of ColumnType.
    QStringList keys() const;
    // Every name the list's catalogue offers, in catalogue order.
    QStringList allColumnNames(QWidget *context, ColumnType type) const
    {
        return allNames(context, type);
    }
    // The header label of a name, or the name itself when the catalogue lacks it.
    QString columnLabel(QWidget *context, ColumnType type, const QString &name) const;

    // Puts one key back to its defaults (other keys are left alone) and notifies.
    void resetToDefault(QWidget *context, const QString &key);
    // Rewrites all eight keys from the server's rows (an empty list after a
    // failed request): a key takes the row's names only when every name is one
    // of its catalogue's, else its defaults. Notifies once.
    void applyColumnsConfigurations(QWidget *context, const QList<Configuration> &rows);
    // The server's rows could not be read: every key goes back to its
    // defaults for the lists, and the stored choice stays unread until rows
    // are applied, so that nothing offers the defaults as what is stored.
    void applyUnreadColumnsConfigurations(QWidget *context);
    bool storedChoiceUnread() const { return m_storedChoiceUnread; }

signals:
    void changed();

private:
    const ZavoColumnCatalogueNames *catalogueOf(ColumnType type) const;
    std::optional<ColumnType> typeOfKey(const QString &key) const;
    QStringList defaultNames(QWidget *context, ColumnType type) const;
    QStringList allNames(QWidget *context, ColumnType type) const;
    std::optional<QStringList> validConfiguration(QWidget *context,
                                                  ColumnType type,
                                                  const Configuration &row,
                                                  bool keyOffered) const;
    void resetKeyToDefault(QWidget *context, ColumnType type);
    // The defaults are worked out at the first read: nothing reads them
    // before a list is opened, long after the first screen.
    QList<QPair<QString, QStringList>> &names() const;

    ColumnCatalogues m_catalogues;
    QPointer<QWidget> m_defaultsContext;
    mutable QList<QPair<QString, QStringList>> m_names; // list key -> names, in ColumnType order
    bool m_storedChoiceUnread = false;
};

} // namespace zavo
