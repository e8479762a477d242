#pragma once

// The customer creation wizard: three steps over one body ("Addresses",
// "Administrative", "Commercial"), each validated before the next; the last
// "Next" creates the customer and closes the dialog with it.
#include "models/customer/customer.h"
#include "pages/common/creation_wizard_page.h"

namespace zavo {

class CustomerNewAdministrativeView;
class CustomerNewChangeNotifier;
class CustomerNewCommercialView;
class CustomerNewGeneralView;

class CustomerNewPage : public CreationWizardPage
{
    Q_OBJECT
public:
    explicit CustomerNewPage(QWidget *parent = nullptr);
    ~CustomerNewPage() override;

    CustomerNewChangeNotifier &notifier() const { return *m_notifier; }
    CustomerNewGeneralView *generalView() const { return m_general; }
    CustomerNewAdministrativeView *administrativeView() const { return m_administrative; }
    CustomerNewCommercialView *commercialView() const { return m_commercial; }

protected:
    void create() override;

private:
    CustomerNewChangeNotifier *m_notifier = nullptr;
    CustomerNewGeneralView *m_general = nullptr;
    CustomerNewAdministrativeView *m_administrative = nullptr;
    CustomerNewCommercialView *m_commercial = nullptr;
};

} // namespace zavo
