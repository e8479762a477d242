#include "pages/supplier/supplier_detail_page.h"

#include "components/files/zavo_document_management.h"
#include "components/record_sheet/record_sheet_frame.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "helpers/user_rights.h"
#include "l10n/tx.h"
#include "models/side_bar_menus.h"
#include "notifier/app_context.h"
#include "pages/partner/partner_sheet_flows.h"
#include "pages/supplier/supplier_detail_view/supplier_accounting_view.h"
#include "pages/supplier/supplier_detail_view/supplier_attribute_views.h"
#include "pages/supplier/supplier_detail_view/supplier_contact_view.h"
#include "pages/supplier/supplier_detail_view/supplier_general_view.h"
#include "pages/supplier/supplier_detail_view/supplier_header_view.h"
#include "pages/supplier/supplier_detail_view/supplier_miscellaneous_view.h"
#include "services/supplier/supplier_service.h"
#include "theme/components/action_menu.h"
#include "theme/components/zavo_elevated_button.h"

#include <QPointer>

namespace zavo {

SupplierDetailPage::SupplierDetailPage(AppContext &context, QString code, QWidget *parent)
    : PartnerSheetPage(context, std::move(code), parent)
{
    setObjectName(QStringLiteral("SupplierDetailPage"));
    m_header = new SupplierHeaderView(m_notifier);
    buildFrame(m_notifier,
               m_header,
               QStringLiteral("supplierActions"),
               {[this] { onSaveSupplier(); }, [this] { onDeleteSupplier(); }});
    UserRights::limitSheet(*m_frame, UserRights::kSupplier);
}

SupplierDetailPage::~SupplierDetailPage() = default;

void SupplierDetailPage::load()
{
    // A sheet that cannot open says why before it closes.
    loadRecord<Supplier>(SupplierService::getSupplierByCode(m_code),
                         tx("Supplier not found", "Fournisseur introuvable"),
                         [this](const Supplier &supplier) { showSupplier(supplier); });
}

void SupplierDetailPage::showSupplier(const Supplier &loaded)
{
    // Every value record the tabs edit exists before the record becomes the
    // reference: opening the sheet changes nothing.
    m_notifier.updateBaseObject(SupplierDetailChangeNotifier::prepared(loaded));
    m_notifier.setCountryCode(loaded.country ? loaded.country->code : QString());
    buildTabs();
    m_frame->showEditor();
}

void SupplierDetailPage::buildTabs()
{
    m_general = new SupplierGeneralView(m_notifier);
    m_contacts = new SupplierContactView(m_notifier, QStringLiteral("SupplierContactView"));
    m_accounting = new SupplierAccountingView(m_notifier);
    m_specific = new SupplierAttributeView(m_notifier, true);
    m_personal = new SupplierAttributeView(m_notifier, false);
    const qint64 id = m_notifier.object() ? m_notifier.object()->id : 0;
    auto *documents = new ZavoDocumentManagement(QStringLiteral("SUPPLIER"), id, true);
    m_miscellaneous = new SupplierMiscellaneousView(m_notifier);

    // Only the general tab's form can block a save; the labels follow the tabs' order.
    const QStringList labels = supplierSheetTabLabels();
    SupplierGeneralView *general = m_general;
    m_frame->addTab(RecordSheetTab{labels[0],
                                   general,
                                   [general] { return general->validateTab(); },
                                   [general] { return general->firstInvalidField(); }});
    const QList<QWidget *> others{m_contacts, m_accounting, m_specific, m_personal, documents, m_miscellaneous};
    for (qsizetype i = 0; i < others.size(); ++i)
        m_frame->addTab(RecordSheetTab{labels[i + 1], others[i], {}, {}});
}

void SupplierDetailPage::onSaveSupplier()
{
    if (m_saving || !m_notifier.object())
        return;
    if (!m_general->validateTab()) {
        QPointer<SupplierDetailPage> self(this);
        DialogHelper::error(
            this,
            RecordFormTab::namingFields(tx("Required fields are missing or invalid.",
                                           "Des champs obligatoires sont manquants ou invalides."),
                                        m_general->invalidFieldLabels()),
            tx("Unable to save", "Impossible de sauvegarder"))
            .then(this, [self] {
                // The general tab shows, its first failed field focused.
                if (self)
                    self->m_frame->validateTabs();
            });
        return;
    }
    QPointer<SupplierDetailPage> self(this);
    DialogHelper::confirm(this,
                          tx("Save changes ?", "Sauvegarder les modifications ?"),
                          tx("Save", "Sauvegarder"),
                          ConfirmOptions{.autofocusConfirm = true})
        .then(this, [self](std::optional<bool> answer) {
            if (self && answer.value_or(false))
                self->sendUpdate();
        });
}

void SupplierDetailPage::sendUpdate()
{
    if (m_saving || !m_notifier.object())
        return;
    const SupplierUpdate body = SupplierUpdate::fromSupplier(*m_notifier.object());
    partner_sheet::sendUpdate<Supplier>(this,
                                        m_frame,
                                        m_saving,
                                        [body] { return SupplierService::updateSupplier(body); },
                                        [this](const Supplier &saved) {
                                            m_notifier.updateBaseObject(
                                                SupplierDetailChangeNotifier::prepared(saved));
                                            emit this->saved();
                                        });
}

void SupplierDetailPage::onDeleteSupplier()
{
    if (!m_notifier.object() || m_saving)
        return;
    const qint64 id = m_notifier.object()->id;
    partner_sheet::confirmDeletion(this,
                                   m_frame,
                                   tx("Delete supplier ?", "Supprimer le fournisseur ?"),
                                   [id] { return SupplierService::deleteSupplier(id); });
}

void SupplierDetailPage::showActions()
{
    ActionItem history;
    history.title = tx("Supplier history", "Historique fournisseur");
    history.action = [this] {
        const auto &supplier = m_notifier.object();
        RecordSheetFrame::showHistory(this,
                                      tx("Supplier history", "Historique fournisseur"),
                                      supplier ? std::optional(supplier->id) : std::nullopt,
                                      AuditScopes::supplier());
    };
    if (auto *menu = ZavoActionMenu::showFor(m_action, {history}))
        menu->setObjectName(QStringLiteral("supplierActionMenu"));
}

} // namespace zavo

#include "moc_supplier_detail_page.cpp"
