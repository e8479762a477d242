#pragma once

#include "pages/supplier/supplier_detail_view/supplier_sheet_tab.h"

#include <optional>


namespace zavo {

// The sheet's "Accounting" tab: tax profile and intra-community VAT, bank
// details with the IBAN computed from them, the accounting accounts (of the
// configured length, each with the list of suppliers sharing it), the
// accounting allocation and the VAT regime.
class SupplierAccountingView : public SupplierSheetTab
{
    Q_OBJECT
public:
    explicit SupplierAccountingView(SupplierDetailChangeNotifier &notifier,
                                    QWidget *parent = nullptr);

    bool isInitialized() const { return m_initialized; }
    std::optional<int> accountLength() const { return requiredAccountLength(); }
    void updateIban();

signals:
    void initialized();

protected:
    void updateControllersValue() override;

private:
    QWidget *buildTaxes();
    QWidget *buildAccounts();
    void openSuppliersByAccount(const QString &filterKey, const QString &label, const QString &value);

    bool m_initialized = false;
};

} // namespace zavo
