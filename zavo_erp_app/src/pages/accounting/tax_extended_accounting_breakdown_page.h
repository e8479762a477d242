#pragma once

// The breakdowns of one dated tax-rate entry: per pair of accounting charges
// (third party, product), a purchase and a sale account. Shown inside the
// tax-rate dialog's "Ventilations" dialog, which Escape closes.
#include "components/data_list/zavo_data_list.h"
#include "models/accounting/tax_extended_accounting_breakdown.h"
#include "models/accounting/tax_extended_accounting_breakdown_filter.h"
#include "models/zavo_dto/zavo_response_dto.h"
#include "pages/accounting/breakdown_entry_frame.h"

#include <memory>
#include <optional>

namespace zavo {

class TaxExtendedAccountingBreakdownPage : public BreakdownEntryFrame
{
    Q_OBJECT
public:
    explicit TaxExtendedAccountingBreakdownPage(qint64 taxEntryId, QWidget *parent = nullptr);
    ~TaxExtendedAccountingBreakdownPage() override;

    qint64 taxEntryId() const { return m_filter.taxEntryId; }
    ZavoDataList<TaxExtendedAccountingBreakdown> *list() const { return m_list; }
    ZavoDataListController<TaxExtendedAccountingBreakdown> *controller() const
    {
        return m_controller.get();
    }
    const std::optional<TaxExtendedAccountingBreakdown> &currentRecord() const { return m_current; }

    void onAdd();
    void onUpdate();
    void onDeleteRecord(qint64 id);

protected:
    void onSubmit() override;
    void onDelete() override;
    void clearHighlight() override;
    void focusSearch() override;
    bool searchHasFocus() const override;
    void closePage() override;
    int editingEntryField() const override { return 2; }
    int submitEscapeField() const override { return 3; }

private:
    void addFields();
    QFuture<std::optional<ZavoList<TaxExtendedAccountingBreakdown>>> load(const ZavoFilterMap &filters);
    void select(const std::optional<TaxExtendedAccountingBreakdown> &record);
    TaxExtendedAccountingBreakdownUpdate updateFromForm(qint64 id) const;
    void sendAndReload(QFuture<ZavoResponseDTO<TaxExtendedAccountingBreakdown>> call);

    std::optional<TaxExtendedAccountingBreakdown> m_current;
    std::optional<ZavoList<TaxExtendedAccountingBreakdown>> m_lastAnswer;
    TaxExtendedAccountingBreakdownFilter m_filter;
    std::unique_ptr<ZavoDataListController<TaxExtendedAccountingBreakdown>> m_controller;
    ZavoDataList<TaxExtendedAccountingBreakdown> *m_list = nullptr;
};

// The tax-rate dialog's "Ventilations": the page in a dialog a click outside closes.
void openTaxRateBreakdowns(QWidget *context, qint64 taxEntryId);

} // namespace zavo
