#pragma once

// The breakdowns of one dated tax-rate entry: per pair of accounting charges
// (third party, product), a purchase and a sale account. Shown inside the
// tax-rate dialog's "Ventilations" dialog, which Escape closes.
#include "components/data_list/zavo_data_list.h"
#include "models/accounting/tax_extended_accounting_breakdown.h"
#include "models/accounting/tax_extended_accounting_breakdown_filter.h"
#include "models/zavo_dto/zavo_response_dto.h"
#include "pages/accounting/breakdown_list_page.h"

#include <optional>

namespace zavo {

class TaxExtendedAccountingBreakdownPage : public BreakdownListPage<TaxExtendedAccountingBreakdown>
{
    Q_OBJECT
public:
    explicit TaxExtendedAccountingBreakdownPage(qint64 taxEntryId, QWidget *parent = nullptr);
    ~TaxExtendedAccountingBreakdownPage() override;

    qint64 taxEntryId() const { return m_filter.taxEntryId; }

    void onAdd() override;
    void onUpdate() override;
    void onDeleteRecord(qint64 id);

protected:
    void select(const std::optional<TaxExtendedAccountingBreakdown> &record) override;
    void onDelete() override;
    void closePage() override;
    int editingEntryField() const override { return 2; }
    int submitEscapeField() const override { return 3; }

private:
    void addFields();
    QFuture<std::optional<ZavoList<TaxExtendedAccountingBreakdown>>> load(
        const ZavoFilterMap &filters);
    TaxExtendedAccountingBreakdownUpdate updateFromForm(qint64 id) const;

    TaxExtendedAccountingBreakdownFilter m_filter;
};

// The tax-rate dialog's "Ventilations": the page in a dialog a click outside closes.
void openTaxRateBreakdowns(QWidget *context, qint64 taxEntryId);

} // namespace zavo
