#pragma once

// The later steps of the new-supplier wizard: the partner wizard step over
// the wizard's supplier body.
#include "notifier/supplier/supplier_new_change_notifier.h"
#include "pages/partner/partner_new_step_view.h"

namespace zavo {

class SupplierNewStepView : public PartnerNewStepView
{
public:
    SupplierNewStepView(SupplierNewChangeNotifier &notifier, QWidget *parent = nullptr)
        : PartnerNewStepView(notifier, QStringLiteral("supplierNew"), parent)
        , m_supplierNotifier(notifier)
    {}

protected:
    SupplierNewChangeNotifier &notifier() { return m_supplierNotifier; }
    const SupplierNewChangeNotifier &notifier() const { return m_supplierNotifier; }

private:
    SupplierNewChangeNotifier &m_supplierNotifier;
};

} // namespace zavo
