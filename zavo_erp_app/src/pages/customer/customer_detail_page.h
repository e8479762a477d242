#pragma once

// The customer sheet ("/customer/detail", extra: the customer's code): one
// notifier shared by every tab, the header (code, legal form, commercial and
// company names), the "Action" menu, save (every form tab checked, then the
// question about related orders when accounting values changed, then one
// update request carrying the whole customer), delete, and the leave rule.
#include "notifier/customer/customer_detail_change_notifier.h"
#include "pages/customer/customer_detail_view/customer_contact_view.h"
#include "pages/partner/partner_sheet_page.h"

namespace zavo {

class CustomerAccountingView;
class CustomerB2bView;
class CustomerDeliveryView;
class CustomerGeneralView;
class CustomerHeaderView;
class CustomerSpecificAttributeView;

class CustomerDetailPage : public PartnerSheetPage
{
    Q_OBJECT
public:
    CustomerDetailPage(AppContext &context, QString code, QWidget *parent = nullptr);
    ~CustomerDetailPage() override;

    CustomerDetailChangeNotifier &notifier() { return m_notifier; }
    CustomerGeneralView *generalView() const { return m_general; }
    CustomerDeliveryView *deliveryView() const { return m_delivery; }
    CustomerContactView *contactView() const { return m_contacts; }
    CustomerAccountingView *accountingView() const { return m_accounting; }
    // Null without the B2B module.
    CustomerB2bView *b2bView() const { return m_b2b; }

    // The names of the accounting fields that differ from the loaded customer,
    // in the order the question lists them.
    QStringList changedAccountingFields() const;

    void onSaveCustomer();
    void onDeleteCustomer();
    void showActions() override;

private:
    void load() override;
    void showCustomer(const Customer &customer);
    void buildTabs();
    bool tabsValid();
    void askToSave(bool updateOrders);
    void sendUpdate(bool updateOrders);
    void showTariffPrint(bool mail);

    CustomerDetailChangeNotifier m_notifier;
    CustomerHeaderView *m_header = nullptr;
    CustomerGeneralView *m_general = nullptr;
    CustomerDeliveryView *m_delivery = nullptr;
    CustomerContactView *m_contacts = nullptr;
    CustomerAccountingView *m_accounting = nullptr;
    CustomerSpecificAttributeView *m_attributes = nullptr;
    CustomerB2bView *m_b2b = nullptr;
    QStringList m_invalidLabels; // of the last check of the tabs
};

} // namespace zavo
