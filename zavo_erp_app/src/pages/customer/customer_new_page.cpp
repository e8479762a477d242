/*
 * Builds the three step views over one notifier, so that they all edit the same customer body, and
 * sends that body to the service when create() is called.
 */
#include "pages/customer/customer_new_page.h"

#include "notifier/customer/customer_new_change_notifier.h"
#include "pages/common/wizard_creation.h"
#include "pages/customer/customer_new_view/customer_new_administrative_view.h"
#include "pages/customer/customer_new_view/customer_new_commercial_view.h"
#include "pages/customer/customer_new_view/customer_new_general_view.h"
#include "services/customer/customer_service.h"

namespace zavo {

CustomerNewPage::CustomerNewPage(QWidget *parent)
    : CreationWizardPage(QStringLiteral("customerNew"), parent)
    , m_notifier(new CustomerNewChangeNotifier(this))
{
    setObjectName(QStringLiteral("CustomerNewPage"));
    // The notifier is made in the initializer list because the views take it by reference.
    m_general = new CustomerNewGeneralView(*m_notifier);
    m_administrative = new CustomerNewAdministrativeView(*m_notifier);
    m_commercial = new CustomerNewCommercialView(*m_notifier);
    setSteps(m_general, m_administrative, m_commercial);
}

CustomerNewPage::~CustomerNewPage() = default;

void CustomerNewPage::create()
{
    // With no body there is nothing to send, but the attempt is still ended, as a failure.
    if (!m_notifier->object()) {
        creationEnded(false);
        return;
    }
    endCreationWith(this,
                    CustomerService::createCustomer(m_notifier->object()->forCreation()),
                    [this](bool created) { creationEnded(created); });
}

} // namespace zavo

#include "moc_customer_new_page.cpp"
