#pragma once

// One side ("sales", or the purchase side for any other text) of the VAT-line
// accounting breakdowns: the records of that side, sortable on the client,
// over the entry of a quadruple and this side's account and discount
// account. One server record carries both sides: Add completes the other
// side of an existing quadruple, Delete removes this side or, when nothing
// else remains, the record.
#include "components/data_list/zavo_data_list.h"
#include "helpers/utils.h"
#include "models/accounting/vat_line_accounting_breakdown.h"
#include "models/accounting/vat_line_accounting_breakdown_filter.h"
#include "models/zavo_dto/zavo_response_dto.h"
#include "pages/accounting/breakdown_list_page.h"

#include <memory>
#include <optional>

namespace zavo {

class VatLineAccountingBreakdownListPage : public BreakdownListPage<VatLineAccountingBreakdown>
{
    Q_OBJECT
public:
    explicit VatLineAccountingBreakdownListPage(const QString &side, QWidget *parent = nullptr);
    ~VatLineAccountingBreakdownListPage() override;

    bool isSalesSide() const { return m_sales; }
    const SortMap &sortMap() const { return *m_sortBy; }

    // The cell texts of a row, in column order; sorting reads them too.
    QStringList rowTexts(const VatLineAccountingBreakdown &record) const;
    // The side's rows of an answer, sorted by the page's sort map.
    QList<VatLineAccountingBreakdown> keptRows(const QList<VatLineAccountingBreakdown> &rows) const;

    void onAdd() override;
    void onUpdate() override;
    void onDeleteRecord(const VatLineAccountingBreakdown &record);
    void onSort(const QString &sortKey);

protected:
    void select(const std::optional<VatLineAccountingBreakdown> &record) override;
    void onDelete() override;
    void closePage() override;
    int editingEntryField() const override { return 4; }
    int submitEscapeField() const override { return 4; }

private:
    void addFields();
    QList<ZavoDataColumn> columns() const;
    QFuture<std::optional<ZavoList<VatLineAccountingBreakdown>>> load(const ZavoFilterMap &filters);
    // This side's account and discount account from the form, into `body`.
    void takeSideAccounts(VatLineAccountingBreakdownUpdate &body) const;
    void afterDelete();

    bool m_sales = false;
    VatLineAccountingBreakdownFilter m_filter;
    std::shared_ptr<SortMap> m_sortBy;
};

} // namespace zavo
