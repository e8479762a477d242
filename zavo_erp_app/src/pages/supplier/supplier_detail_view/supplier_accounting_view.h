#pragma once

#include "pages/supplier/supplier_detail_view/supplier_sheet_tab.h"

#include <optional>

class QStackedLayout;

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

    // An account may be written: no length is set, or it has that length.
    static bool accountAccepted(const QString &text, std::optional<int> requiredLength);
    // The IBAN of the bank identity, none without a country: an IBAN always
    // starts with its country.
    static std::optional<QString> computedIban(const QString &countryCode,
                                               const QString &bank,
                                               const QString &counter,
                                               const QString &account,
                                               const QString &key);

    bool isInitialized() const { return m_initialized; }
    std::optional<int> accountLength() const { return m_accountLength; }
    void updateIban();

signals:
    void initialized();

protected:
    void updateControllersValue() override;

private:
    QWidget *buildTaxes();
    QWidget *buildBank();
    QWidget *buildAccounts();
    QWidget *accountField(const QString &path, const QString &label, const QString &filterKey);
    void loadAccountLength();
    void openSuppliersByAccount(const QString &filterKey, const QString &label, const QString &value);

    bool m_initialized = false;
    std::optional<int> m_accountLength;
    QStackedLayout *m_pages = nullptr;
};

} // namespace zavo
