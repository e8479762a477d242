#pragma once

// "/lot/traceability": for one lot, where it came from, where it lies and
// where it went. A searchable lot list on the left; on the right the chosen
// lot's identity, its stock per warehouse, the documents that brought it in
// and those that took it out, each opening its own document.
#include "components/data_list/columns/zavo_table_column_config.h"
#include "components/data_list/zavo_data_list.h"
#include "models/stock/lot.h"
#include "models/stock/lot_filter.h"
#include "pages/lot/lot_history_line.h"

#include <QMap>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace zavo {

class ZavoChip;
class ZavoDateFormField;
class ZavoElevatedButton;
class ZavoTextForm;

class LotTraceabilityPage : public QWidget
{
    Q_OBJECT
public:
    explicit LotTraceabilityPage(QWidget *parent = nullptr);
    ~LotTraceabilityPage() override;

    static LotFilter initialFilter();

    const std::optional<Lot> &selectedLot() const { return m_lot; }
    const QList<LotHistoryEntry> &shownSales() const { return m_shownSales; }
    ZavoDataList<Lot> *list() const { return m_list; }
    ZavoDataListController<Lot> &controller() const { return *m_controller; }
    ZavoTextForm *field(const QString &key) const { return m_fields.value(key); }
    ZavoTextForm *salesSearch() const { return m_salesSearch; }
    ZavoElevatedButton *documentButton() const { return m_documentButton; }
    QList<LotHistoryLine *> entryLines() const;
    QList<LotHistoryLine *> exitLines() const;

    void onLotSelected(const QString &lotCode);
    void searchSales();
    void openEntry(const LotHistoryEntry &entry);
    void openSale(qint64 headerId);
    void openTraceabilityDocument();

private:
    QWidget *buildListPart();
    QWidget *buildDetailPart();
    QList<ZavoDataColumn> headerCells();
    void showLot(const Lot &lot);
    void refreshRightSide();
    void refreshSales();
    static void clear(QVBoxLayout *layout);

    LotFilter m_filter;
    ZavoFilterMap m_filters;
    std::unique_ptr<ZavoDataListController<Lot>> m_controller;
    QList<ZavoTableColumnConfig<Lot>> m_columns;
    ZavoDataList<Lot> *m_list = nullptr;
    std::optional<Lot> m_lot;
    QString m_askedLotCode;
    QList<LotHistoryEntry> m_shownSales;
    QMap<QString, ZavoTextForm *> m_fields;
    ZavoDateFormField *m_arrivalDate = nullptr;
    ZavoTextForm *m_salesSearch = nullptr;
    ZavoElevatedButton *m_documentButton = nullptr;
    ZavoChip *m_totalChip = nullptr;
    QWidget *m_warehouseHeader = nullptr;
    QVBoxLayout *m_warehouses = nullptr;
    QLabel *m_entriesTitle = nullptr;
    QVBoxLayout *m_entries = nullptr;
    QLabel *m_exitsTitle = nullptr;
    QWidget *m_salesSearchRow = nullptr;
    QVBoxLayout *m_exits = nullptr;
};

} // namespace zavo
