#include "pages/customer/customer_new_page.h"

#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "notifier/customer/customer_new_change_notifier.h"
#include "pages/customer/customer_new_view/customer_new_administrative_view.h"
#include "pages/customer/customer_new_view/customer_new_commercial_view.h"
#include "pages/customer/customer_new_view/customer_new_general_view.h"
#include "services/customer/customer_service.h"

#include <QPointer>

namespace zavo {

CustomerNewPage::CustomerNewPage(QWidget *parent)
    : CreationWizardPage(QStringLiteral("customerNew"), parent)
    , m_notifier(new CustomerNewChangeNotifier(this))
{
    setObjectName(QStringLiteral("CustomerNewPage"));
    m_general = new CustomerNewGeneralView(*m_notifier);
    m_administrative = new CustomerNewAdministrativeView(*m_notifier);
    m_commercial = new CustomerNewCommercialView(*m_notifier);
    setSteps(m_general, m_administrative, m_commercial);
}

CustomerNewPage::~CustomerNewPage() = default;

CustomerNewStepView *CustomerNewPage::stepView(int index) const
{
    switch (index) {
    case 0:
        return m_general;
    case 1:
        return m_administrative;
    default:
        return m_commercial;
    }
}

void CustomerNewPage::create()
{
    if (!m_notifier->object()) {
        creationEnded(false);
        return;
    }
    const CustomerCreate body = m_notifier->object()->forCreation();
    QPointer<CustomerNewPage> self(this);
    CustomerService::createCustomer(body)
        .then(this, [self](const ZavoResponseDTO<Customer> &envelope) {
            ApiHelpers::readResponse(envelope, self.data(), false, true)
                .then(self.data(), [self](const std::optional<Customer> &created) {
                    if (!self)
                        return;
                    self->creationEnded(created.has_value());
                    if (created)
                        DialogHelper::closeWith(self.data(), *created);
                });
        });
}

} // namespace zavo

#include "moc_customer_new_page.cpp"
