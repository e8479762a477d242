/*
 * Runs the sheet of one customer: it loads the record by code, spreads it over tabs, and saves or
 * deletes it. load() hands the record to showCustomer(), which makes it the notifier's reference
 * before buildTabs() creates the views that share that notifier. A save passes through
 * tabsValid(), a question about orders if accounting fields changed, a confirmation in
 * askToSave(), and then sendUpdate(). The dialogs answer asynchronously, so each later step starts
 * in a continuation that first checks the page still exists. m_saving and the presence of a record
 * are tested before a save or a deletion begins.
 */
#include "pages/customer/customer_detail_page.h"

#include "components/files/zavo_document_management.h"
#include "components/record_sheet/record_sheet_frame.h"
#include "helpers/api_helpers.h"
#include "helpers/customer_attribute_helper.h"
#include "helpers/dialog_helper.h"
#include "helpers/user_rights.h"
#include "l10n/tx.h"
#include "models/side_bar_menus.h"
#include "notifier/app_context.h"
#include "notifier/providers/module_provider.h"
#include "pages/customer/customer_detail_view/customer_accounting_view.h"
#include "pages/customer/customer_detail_view/customer_b2b_view.h"
#include "pages/customer/customer_detail_view/customer_contact_view.h"
#include "pages/customer/customer_detail_view/customer_delivery_view.h"
#include "pages/customer/customer_detail_view/customer_general_view.h"
#include "pages/customer/customer_detail_view/customer_header_view.h"
#include "pages/customer/customer_detail_view/customer_miscellaneous_view.h"
#include "pages/customer/customer_detail_view/customer_specific_attribute_view.h"
#include "pages/customer/customer_detail_view/sub_page/customer_tariff_print.h"
#include "pages/partner/partner_sheet_flows.h"
#include "router/router.h"
#include "services/customer/customer_service.h"
#include "theme/components/action_menu.h"
#include "theme/components/zavo_elevated_button.h"

#include <QPointer>

namespace zavo {

namespace {

// One accounting field whose change raises the question about related orders: the path the
// notifier knows it by, and its name in both languages.
struct AccountingField
{
    const char *path;
    const char *english;
    const char *french;
};

// Adding a row here is enough for a field to be checked and named in the question. The order of
// the rows is the order of the names.
const AccountingField kAccountingFields[] = {
    {"accountingAccount", "Accounting account", "Compte comptable"},
    {"depositAccountingAccount", "Deposit accounting account", "Compte comptable consigne"},
    {"accountingChargeId", "Accounting charge", "Charge comptable"},
};

} // namespace

CustomerDetailPage::CustomerDetailPage(AppContext &context, QString code, QWidget *parent)
    : PartnerSheetPage(context, std::move(code), parent)
{
    setObjectName(QStringLiteral("CustomerDetailPage"));
    m_header = new CustomerHeaderView(m_notifier);
    // The header shares the notifier with the tabs made later, and the two callbacks are the
    // frame's way into saving and deleting.
    buildFrame(m_notifier,
               m_header,
               QStringLiteral("customerActions"),
               {[this] { onSaveCustomer(); }, [this] { onDeleteCustomer(); }});
    // Dereferences m_frame, so it has to follow buildFrame().
    UserRights::limitSheet(*m_frame, UserRights::kCustomer);
}

CustomerDetailPage::~CustomerDetailPage() = default;

void CustomerDetailPage::load()
{
    // A sheet that cannot open says why before it closes.
    loadRecord<Customer>(CustomerService::getCustomerByCode(m_code),
                         tx("Customer not found", "Client introuvable"),
                         [this](const Customer &customer) { showCustomer(customer); });
}

// Prepares a copy of the loaded record and opens the editor on it. Changes made to the copy before
// updateBaseObject() belong to the reference and do not count as edits; the same changes made
// afterwards would.
void CustomerDetailPage::showCustomer(const Customer &loaded)
{
    Customer customer = loaded;
    // Attributes without a value get an empty one to edit before the record
    // becomes the reference, so that opening the sheet changes nothing.
    if (customer.customerAttributeModels)
        for (CustomerAttributeModel &model : *customer.customerAttributeModels)
            CustomerAttributeHelper::ensureValues(model);
    // Marks count from the loaded state.
    for (auto *list : {&customer.contacts})
        if (*list)
            for (CustomerContact &contact : **list)
                contact.action.clear();
    if (customer.addresses)
        for (CustomerAddress &address : *customer.addresses)
            address.action.clear();
    // Must come before buildTabs(), which takes the customer's id from the notifier for the
    // documents tab.
    m_notifier.updateBaseObject(customer);
    // A customer without a country gives an empty code.
    m_notifier.setCountryCode(customer.country ? customer.country->code : QString());
    buildTabs();
    m_frame->showEditor();
}

// Creates the views and adds them to the frame in display order. Form tabs bring their own
// validation; documents and the portal tab are added without it.
void CustomerDetailPage::buildTabs()
{
    m_general = new CustomerGeneralView(m_notifier);
    m_delivery = new CustomerDeliveryView(m_notifier);
    m_contacts = new CustomerContactView(m_notifier, QStringLiteral("CustomerContactView"));
    m_accounting = new CustomerAccountingView(m_notifier);
    m_attributes = new CustomerSpecificAttributeView(m_notifier);
    // Falls back to 0 without a record; showCustomer() has set one by the time it calls this.
    const qint64 id = m_notifier.object() ? m_notifier.object()->id : 0;
    auto *documents = new ZavoDocumentManagement(QStringLiteral("CUSTOMER"), id, true);
    auto *miscellaneous = new CustomerMiscellaneousView(m_notifier);

    // The labels in the order of the tabs below.
    const bool b2bOrderSite = m_context.modules().isActive(ModuleCode::b2b);
    const QStringList labels = customerSheetTabLabels(b2bOrderSite);
    // Each added tab takes the next label, so the addTab() calls must follow the order of
    // customerSheetTabLabels(). Documents takes index 5, miscellaneous 6 and the portal tab, when
    // there is one, 7. A new tab needs its label at the same position, or the later titles shift.
    qsizetype next = 0;
    // The counter is captured by reference and used during this method only. The inner functions
    // hold just the view pointer, so the frame can keep them after the method returns.
    const auto formTab = [&labels, &next](CustomerSheetTab *view) {
        return RecordSheetTab{labels[next++],
                              view,
                              [view] { return view->validateTab(); },
                              [view] { return view->firstInvalidField(); }};
    };
    m_frame->addTab(formTab(m_general));
    m_frame->addTab(formTab(m_delivery));
    m_frame->addTab(formTab(m_contacts));
    m_frame->addTab(formTab(m_accounting));
    m_frame->addTab(formTab(m_attributes));
    m_frame->addTab(RecordSheetTab{labels[next++], documents, {}, {}});
    m_frame->addTab(formTab(miscellaneous));
    // Like the documents, the portal tab saves on its own, outside the sheet.
    if (b2bOrderSite) {
        m_b2b = new CustomerB2bView(m_notifier);
        // The frame keeps these functions, so they check that the view still exists before asking
        // it anything.
        QPointer<CustomerB2bView> b2b(m_b2b);
        m_frame->addTab(RecordSheetTab{labels[next++], m_b2b, {}, {},
                                       [b2b] { return b2b && b2b->hasUnsavedAccess(); },
                                       [b2b] {
                                           if (b2b)
                                               b2b->saveAccess();
                                       }});
        // The portal tab's edits are outside the record, so the frame has to be told to look at
        // its save state again.
        connect(m_b2b, &CustomerB2bView::accessEdited, m_frame, &RecordSheetFrame::refreshSave);
    }
}

// Validates the header and each form tab, and gathers the names of the invalid fields in
// m_invalidLabels for the error dialog.
bool CustomerDetailPage::tabsValid()
{
    bool valid = m_header->validateTab();
    // Assigned, not appended, so names from an earlier attempt are gone.
    m_invalidLabels = m_header->invalidFieldLabels();
    // Views that are not a CustomerSheetTab, such as the documents, are skipped by the cast.
    for (int index = 0; index < m_frame->tabCount(); ++index)
        if (auto *tab = dynamic_cast<CustomerSheetTab *>(m_frame->tabView(index))) {
            // validateTab() stands on the left so that it runs even after a failure. With delivery
            // and accounting both invalid, both are validated and both add their labels; the other
            // way round, the check would stop calling tabs after delivery.
            valid = tab->validateTab() && valid;
            m_invalidLabels += tab->invalidFieldLabels();
        }
    return valid;
}

// Returns the names in the current language, ready to be joined into the question. An empty list
// means that the question is not needed.
QStringList CustomerDetailPage::changedAccountingFields() const
{
    QStringList changed;
    for (const AccountingField &field : kAccountingFields)
        if (m_notifier.isFieldChanged(QString::fromLatin1(field.path)))
            changed << tx(field.english, field.french);
    return changed;
}

// Decides which dialogs come before the update. Invalid fields end the attempt with an error,
// changed accounting fields add the question about orders, and each remaining path leads to
// askToSave().
void CustomerDetailPage::onSaveCustomer()
{
    if (m_saving || !m_notifier.object())
        return;
    if (!tabsValid()) {
        QPointer<CustomerDetailPage> self(this);
        DialogHelper::error(this,
                            RecordFormTab::namingFields(tx("Required fields are missing or invalid.",
                                                           "Des champs obligatoires sont manquants ou invalides."),
                                                        m_invalidLabels),
                            tx("Unable to save", "Impossible de sauvegarder"))
            .then(this, [self] {
                // The first invalid tab is shown; a header field only when the tabs are valid.
                if (!self || !self->m_frame->validateTabs())
                    return;
                if (!self->m_header->validateTab())
                    if (QWidget *field = self->m_header->firstInvalidField())
                        field->setFocus(Qt::OtherFocusReason);
            });
        return;
    }
    const QStringList changed = changedAccountingFields();
    // With no accounting field changed there is nothing to carry over to orders, so the update is
    // asked for with the flag off.
    if (changed.isEmpty()) {
        askToSave(false);
        return;
    }
    // With the account and the charge changed, the first line ends in "Accounting account,
    // Accounting charge".
    const QString question
        = tx("The following accounting fields have been changed",
             "Les champs comptables suivants ont été modifiés")
          + QStringLiteral(": ") + changed.join(QStringLiteral(", ")) + QStringLiteral("\n\n")
          + tx("Do you want to update the related orders with these new accounting values?",
               "Voulez-vous mettre à jour les commandes associées avec ces nouvelles valeurs "
               "comptables ?");
    ConfirmOptions options;
    options.cancelText = tx("No", "Non");
    options.confirmText = tx("Yes", "Oui");
    QPointer<CustomerDetailPage> self(this);
    DialogHelper::confirm(this, question, tx("Update", "Modifier"), options)
        .then(this, [self](std::optional<bool> answer) {
            // Closing this dialog without an answer counts as No. Either way the save goes on to
            // its own confirmation, so No here leaves the orders alone but does not cancel the
            // save.
            if (self)
                self->askToSave(answer.value_or(false));
        });
}

// Last confirmation before sending; updateOrders is just carried through. Anything but a yes,
// including no answer, sends nothing and leaves the edits in the sheet.
void CustomerDetailPage::askToSave(bool updateOrders)
{
    QPointer<CustomerDetailPage> self(this);
    DialogHelper::confirm(this,
                          tx("Save changes ?", "Sauvegarder les modifications ?"),
                          tx("Save", "Sauvegarder"),
                          ConfirmOptions{.autofocusConfirm = true})
        .then(this, [self, updateOrders](std::optional<bool> answer) {
            if (self && answer.value_or(false))
                self->sendUpdate(updateOrders);
        });
}

void CustomerDetailPage::sendUpdate(bool updateOrders)
{
    // Checked again because time has passed in the dialogs since onSaveCustomer() made the same
    // test.
    if (m_saving || !m_notifier.object())
        return;
    // The body is built once here and copied into the request function, so edits made after this
    // point are not part of this update.
    const CustomerUpdate body = CustomerUpdate::fromCustomer(*m_notifier.object(), updateOrders);
    partner_sheet::sendUpdate<Customer>(this,
                                        m_frame,
                                        m_saving,
                                        [body] { return CustomerService::updateCustomer(body); },
                                        [this](const Customer &saved) {
                                            // The record returned by the server becomes the new
                                            // reference, so later changes are counted from it.
                                            m_notifier.updateBaseObject(saved);
                                            // The parameter hides the signal of the same name,
                                            // hence the explicit this.
                                            emit this->saved();
                                        });
}

void CustomerDetailPage::onDeleteCustomer()
{
    if (!m_notifier.object() || m_saving)
        return;
    // Copied out so that the deletion, which waits for a confirmation, still targets this customer
    // whatever the notifier holds by then.
    const qint64 id = m_notifier.object()->id;
    partner_sheet::confirmDeletion(this,
                                   m_frame,
                                   tx("Delete customer ?", "Supprimer le client ?"),
                                   [id] { return CustomerService::deleteCustomer(id); });
}

// Builds the menu afresh on each call and anchors it to m_action. The two tariff entries differ
// only in the flag they pass to showTariffPrint().
void CustomerDetailPage::showActions()
{
    QList<ActionItem> items;
    const auto entry = [](const QString &title, std::function<void()> action) {
        ActionItem item;
        item.title = title;
        item.action = std::move(action);
        return item;
    };
    items.append(entry(tx("Send tariff by mail", "Envoyer le tarif par mail"),
                       [this] { showTariffPrint(true); }));
    items.append(entry(tx("Print tariff", "Imprimer le tarif"), [this] { showTariffPrint(false); }));
    items.append(entry(tx("Customer history", "Historique client"), [this] {
        // Read when the entry is chosen, not when the menu is built. Without a record the history
        // is asked for with no id.
        const auto &customer = m_notifier.object();
        RecordSheetFrame::showHistory(this,
                                      tx("Customer history", "Historique client"),
                                      customer ? std::optional(customer->id) : std::nullopt,
                                      AuditScopes::customer());
    }));
    auto *menu = ZavoActionMenu::showFor(m_action, items);
    // showFor() may return null, in which case there is no menu to name.
    if (menu)
        menu->setObjectName(QStringLiteral("customerActionMenu"));
}

// Does nothing until a customer is loaded. The tariff is opened with the record as it stands in
// the notifier.
void CustomerDetailPage::showTariffPrint(bool mail)
{
    if (m_notifier.object())
        openCustomerTariffPrint(this, *m_notifier.object(), mail);
}

} // namespace zavo

#include "moc_customer_detail_page.cpp"
