#pragma once

// The supplier sheet's tabs: the partner sheet tab over the sheet's supplier
// notifier.
#include "notifier/supplier/supplier_detail_change_notifier.h"
#include "pages/partner/partner_sheet_tab.h"

namespace zavo {

class SupplierSheetTab : public PartnerSheetTab
{
public:
    SupplierSheetTab(SupplierDetailChangeNotifier &notifier, QWidget *parent = nullptr)
        : PartnerSheetTab(notifier, parent)
        , m_notifier(notifier)
    {}

    SupplierDetailChangeNotifier *provider() const { return &m_notifier; }

protected:
    // The supplier being edited; null while none is loaded.
    Supplier *editedSupplier() { return m_notifier.editObject(); }
    const Supplier *supplier() const
    {
        return m_notifier.object() ? &*m_notifier.object() : nullptr;
    }

    QString countryCode() const override { return m_notifier.countryCode(); }
    void setCountryCode(const QString &code) override { m_notifier.setCountryCode(code); }

    SupplierDetailChangeNotifier &m_notifier;
};

} // namespace zavo
