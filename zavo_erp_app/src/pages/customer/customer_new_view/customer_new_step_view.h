#pragma once

// The later steps of the customer creation wizard: the partner wizard step
// over the wizard's customer body.
#include "notifier/customer/customer_new_change_notifier.h"
#include "pages/partner/partner_new_step_view.h"

namespace zavo {

using CustomerNotesField = WizardNotesField;

class CustomerNewStepView : public PartnerNewStepView
{
public:
    CustomerNewStepView(CustomerNewChangeNotifier &notifier, QWidget *parent = nullptr)
        : PartnerNewStepView(notifier, QStringLiteral("customerNew"), parent)
        , m_customerNotifier(notifier)
    {}

    CustomerNewChangeNotifier *provider() const { return &m_customerNotifier; }

protected:
    CustomerNewChangeNotifier &notifier() { return m_customerNotifier; }
    const CustomerNewChangeNotifier &notifier() const { return m_customerNotifier; }

private:
    CustomerNewChangeNotifier &m_customerNotifier;
};

} // namespace zavo
