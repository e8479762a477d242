/*
 * Assembles the wizard from three step views that all write to one notifier, which this page owns.
 * The base page runs the steps and calls create() at the end; the outcome goes back through
 * creationEnded().
 */
#include "pages/supplier/supplier_new_page.h"

#include "notifier/supplier/supplier_new_change_notifier.h"
#include "pages/common/wizard_creation.h"
#include "pages/supplier/supplier_new_view/supplier_new_administrative_view.h"
#include "pages/supplier/supplier_new_view/supplier_new_commercial_view.h"
#include "pages/supplier/supplier_new_view/supplier_new_general_view.h"
#include "services/supplier/supplier_service.h"

namespace zavo {

SupplierNewPage::SupplierNewPage(QWidget *parent)
    : CreationWizardPage(QStringLiteral("supplierNew"), parent)
    , m_notifier(new SupplierNewChangeNotifier(this))
{
    setObjectName(QStringLiteral("SupplierNewPage"));
    m_general = new SupplierNewGeneralView(*m_notifier);
    m_administrative = new SupplierNewAdministrativeView(*m_notifier);
    m_commercial = new SupplierNewCommercialView(*m_notifier);
    setSteps(m_general, m_administrative, m_commercial);
}

SupplierNewPage::~SupplierNewPage() = default;

void SupplierNewPage::create()
{
    // Without a body nothing is sent, and the wizard is told that the creation failed.
    if (!m_notifier->object()) {
        creationEnded(false);
        return;
    }
    // The body goes through forCreation() first; the request's result then reaches creationEnded()
    // as a plain yes or no.
    endCreationWith(this,
                    SupplierService::createSupplier(m_notifier->object()->forCreation()),
                    [this](bool created) { creationEnded(created); });
}

} // namespace zavo

#include "moc_supplier_new_page.cpp"
