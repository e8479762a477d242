#include "pages/supplier/supplier_new_page.h"

#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "notifier/supplier/supplier_new_change_notifier.h"
#include "pages/supplier/supplier_new_view/supplier_new_administrative_view.h"
#include "pages/supplier/supplier_new_view/supplier_new_commercial_view.h"
#include "pages/supplier/supplier_new_view/supplier_new_general_view.h"
#include "services/supplier/supplier_service.h"

#include <QPointer>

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
    if (!m_notifier->object()) {
        creationEnded(false);
        return;
    }
    const SupplierCreate body = m_notifier->object()->forCreation();
    QPointer<SupplierNewPage> self(this);
    SupplierService::createSupplier(body)
        .then(this, [self](const ZavoResponseDTO<Supplier> &envelope) {
            if (!self)
                return;
            ApiHelpers::readResponse(envelope, self.data(), false, true)
                .then(self.data(), [self](const std::optional<Supplier> &created) {
                    if (!self)
                        return;
                    self->creationEnded(created.has_value());
                    if (created)
                        DialogHelper::closeWith(self.data(), *created);
                });
        });
}

} // namespace zavo

#include "moc_supplier_new_page.cpp"
