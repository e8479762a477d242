#pragma once

#include "pages/supplier/supplier_detail_view/supplier_sheet_tab.h"

#include <QMap>

class QLineEdit;

namespace zavo {

// The sheet's "General" tab: billing address, reception address (the main
// address of the supplier's list, edited in place), the main contact shown
// read only, commercial profile, notes and payment terms. It is the only tab
// whose required fields block the save.
class SupplierGeneralView : public SupplierSheetTab
{
    Q_OBJECT
public:
    explicit SupplierGeneralView(SupplierDetailChangeNotifier &notifier, QWidget *parent = nullptr);

    // The reception address: the first address flagged main; none without.
    static SupplierAddress *receptionAddress(Supplier &supplier);
    // The reception address, made (main, marked "CREATE") when there is none.
    static SupplierAddress &ensureReceptionAddress(Supplier &supplier);
    // Writes one field of the reception address when it differs from what
    // the address holds (an absent address holds nothing): only a real change
    // creates the address or marks it changed. True when something changed.
    static bool changeReceptionAddress(Supplier &supplier,
                                       const QString &field,
                                       const QString &text);
    static bool changeReceptionCountry(Supplier &supplier, std::optional<qint64> countryId);

    ZavoTextForm *receptionField(const QString &field) const { return m_reception.value(field); }

protected:
    void updateControllersValue() override;

private:
    QWidget *buildBilling();
    QWidget *buildReception();
    QWidget *buildMainContact();
    QWidget *buildProfile();
    QWidget *buildPreparation();
    QWidget *buildAccounting();
    void initReceptionControllers();

    QMap<QString, ZavoTextForm *> m_reception;
    QLineEdit *m_receptionCountryId = nullptr;
    QList<ZavoTextForm *> m_contactSummary;
};

} // namespace zavo
