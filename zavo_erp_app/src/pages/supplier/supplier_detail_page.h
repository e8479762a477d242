#pragma once

// The supplier sheet ("/supplier/detail", extra: the supplier's code): one
// notifier shared by its seven tabs, the header (code, legal form, company
// name), the "Action" menu with the history, save (the general tab's
// required fields checked, then one update carrying the whole supplier with
// its contacts, addresses and attribute values), delete, and the leave rule.
#include "notifier/supplier/supplier_detail_change_notifier.h"
#include "pages/partner/partner_sheet_page.h"
#include "pages/supplier/supplier_detail_view/supplier_contact_view.h"

namespace zavo {

class SupplierAccountingView;
class SupplierAttributeView;
class SupplierGeneralView;
class SupplierHeaderView;
class SupplierMiscellaneousView;

class SupplierDetailPage : public PartnerSheetPage
{
    Q_OBJECT
public:
    SupplierDetailPage(AppContext &context, QString code, QWidget *parent = nullptr);
    ~SupplierDetailPage() override;

    SupplierDetailChangeNotifier &notifier() { return m_notifier; }
    SupplierHeaderView *headerView() const { return m_header; }
    SupplierGeneralView *generalView() const { return m_general; }
    SupplierContactView *contactView() const { return m_contacts; }
    SupplierAccountingView *accountingView() const { return m_accounting; }
    SupplierAttributeView *specificAttributeView() const { return m_specific; }
    SupplierAttributeView *personalAttributeView() const { return m_personal; }
    SupplierMiscellaneousView *miscellaneousView() const { return m_miscellaneous; }

    void onSaveSupplier();
    void onDeleteSupplier();
    void showActions() override;

private:
    void load() override;
    void showSupplier(const Supplier &supplier);
    void buildTabs();
    void sendUpdate();

    SupplierDetailChangeNotifier m_notifier;
    SupplierHeaderView *m_header = nullptr;
    SupplierGeneralView *m_general = nullptr;
    SupplierContactView *m_contacts = nullptr;
    SupplierAccountingView *m_accounting = nullptr;
    SupplierAttributeView *m_specific = nullptr;
    SupplierAttributeView *m_personal = nullptr;
    SupplierMiscellaneousView *m_miscellaneous = nullptr;
};

} // namespace zavo
