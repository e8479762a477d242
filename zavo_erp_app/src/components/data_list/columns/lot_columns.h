#pragma once

// The columns a list of lots can show, under the names the "lot.columns"
// setting stores. Headers and cell texts are French in both languages.
#include "components/data_list/columns/zavo_column_catalogue.h"
#include "components/data_list/zavo_record_identity.h"
#include "models/stock/lot.h"

#include <QPair>
#include <QRgb>

namespace zavo {

class LotColumns : public ZavoTableColumnCatalogue<Lot>
{
public:
    using Column = ZavoTableColumnConfig<Lot>;

    LotColumns();

    static Column lotCode(QWidget *context);
    static Column date(QWidget *context);
    static Column supplierCode();
    static Column supplierLot();
    static Column productCode();
    static Column label1();
    static Column label2();
    static Column defaultBuyUnit(QWidget *context);
    static Column quantity(QWidget *context);
    static Column supplierCompanyName();
    static Column warehouse();
    static Column lotOrigin();
    static Column durationDate();
    static Column box(QWidget *context);
    static Column unit(QWidget *context);
    static Column weight(QWidget *context);
    static Column fiscalStatus(QWidget *context);
    static Column state(QWidget *context);
    static Column buyPrice(QWidget *context);

    // "1" Actif in green, "0" Soldé in grey, any other state itself in grey.
    static QPair<QString, QRgb> stateDisplay(const QString &state);
    static ZavoDataCell stateChip(const QString &state);

    // The texts of the cells that several columns share.
    static QString warehouseNames(const Lot &lot);
    static QString fiscalStatuses(const Lot &lot);
    static QString buyPriceText(double price);

    static QStringList defaultNames();
};

// A lot list may show one row per lot and warehouse, each row carrying the one
// stock row of its warehouse: a row is the same row again when both the lot
// and that warehouse match.
template<>
struct ZavoRecordIdentity<Lot>
{
    static std::optional<qint64> rowWarehouse(const Lot &lot)
    {
        if (!lot.stocks || lot.stocks->size() != 1)
            return std::nullopt;
        return lot.stocks->front().warehouseId;
    }
    static bool same(const Lot &a, const Lot &b)
    {
        if (a.id != 0 || b.id != 0)
            return a.id == b.id && rowWarehouse(a) == rowWarehouse(b);
        return a == b && rowWarehouse(a) == rowWarehouse(b);
    }
};

} // namespace zavo
