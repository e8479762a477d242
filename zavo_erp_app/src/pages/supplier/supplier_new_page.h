#pragma once

// The new-supplier wizard: three steps over one body ("Adresses",
// "Administratif", "Commercial"), each validated before the next; the last
// "Suivant" creates the supplier (its company address as the main address,
// its contact when named and reachable) and closes the dialog with it.
#include "models/supplier/supplier.h"
#include "pages/common/creation_wizard_page.h"

namespace zavo {

class SupplierNewAdministrativeView;
class SupplierNewChangeNotifier;
class SupplierNewCommercialView;
class SupplierNewGeneralView;

class SupplierNewPage : public CreationWizardPage
{
    Q_OBJECT
public:
    explicit SupplierNewPage(QWidget *parent = nullptr);
    ~SupplierNewPage() override;

    SupplierNewChangeNotifier &notifier() const { return *m_notifier; }
    SupplierNewGeneralView *generalView() const { return m_general; }
    SupplierNewAdministrativeView *administrativeView() const { return m_administrative; }
    SupplierNewCommercialView *commercialView() const { return m_commercial; }

protected:
    void create() override;

private:
    SupplierNewChangeNotifier *m_notifier = nullptr;
    SupplierNewGeneralView *m_general = nullptr;
    SupplierNewAdministrativeView *m_administrative = nullptr;
    SupplierNewCommercialView *m_commercial = nullptr;
};

} // namespace zavo
