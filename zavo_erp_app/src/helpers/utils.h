#pragma once

#include <QMap>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace zavo {

enum class ZavoSortState;

// Sort map of a list page: sort key -> "ASC" or "DESC"; at most one entry.
using SortMap = QMap<QString, QString>;

class Utils
{
public:
    Utils() = delete;

    // A header click: the column goes none -> "ASC" -> "DESC" -> none; any other
    // column is cleared. onSort is called with the key every time.
    static void applySort(const QString &sortKey, SortMap &sortBy,
                          const std::function<void(const QString &)> &onSort);

    // The direction of sortKey in the map: "ASC", "DESC", anything else none.
    static ZavoSortState sortStateOf(const QString &sortKey, const SortMap &sortBy);

    // A clickable header: the label, a gap of 4 (sw) and the sort icon of the
    // key; a click runs applySort on the shared map (kept alive by the header).
    static QWidget *getSortableColumnText(QWidget *parent, const QString &label, const QString &sortKey,
                                          std::shared_ptr<SortMap> sortBy,
                                          std::function<void(const QString &)> onSort);

    // The IBAN (ISO 13616, mod 97-10 check digits) of the bank details, without
    // spaces: country + check digits + bank + branch + account + key, as given.
    static QString generateIban(const QString &accountNumber, const QString &bankCode,
                                const QString &countryCode, const QString &branchCode,
                                const QString &key);
};

} // namespace zavo
