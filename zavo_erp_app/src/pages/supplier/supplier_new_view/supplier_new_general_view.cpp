#include "pages/supplier/supplier_new_view/supplier_new_general_view.h"

#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_text_form.h"
#include "notifier/supplier/supplier_new_change_notifier.h"
#include "services/supplier/supplier_service.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace zavo {

namespace {

PartnerNewGeneralView::Domain supplierNewGeneralDomain()
{
    PartnerNewGeneralView::Domain domain;
    domain.codeSetting = QStringLiteral("supplier.code_input_type");
    domain.siretSearchName = QStringLiteral("supplierNewSiretSearch");
    domain.sayCodeInUse = true;
    domain.notesBesideContact = true;
    domain.mailFlags = {QStringLiteral("contact.emailQuote"),
                        QStringLiteral("contact.emailPurchaseOrder"),
                        QStringLiteral("contact.emailDeliveryNote"),
                        QStringLiteral("contact.emailInvoice"),
                        QStringLiteral("contact.emailInvoiceStatement"),
                        QStringLiteral("contact.emailAccountingStatement")};
    domain.vatEnglish = "Régime TVA";
    domain.vatFrench = "Régime TVA";
    domain.taxProfileEnglish = "Profile de tax";
    domain.taxProfileFrench = "Profile de tax";
    domain.taxProfileList = ETypeList::taxSupplierProfile;
    domain.addressTitleEnglish = "Invoice address";
    domain.taxesTitleEnglish = "Tax et TVA";
    domain.taxesTitleFrench = "Tax et TVA";
    domain.mailTitleEnglish = "Mails recipients :";
    return domain;
}

} // namespace

SupplierNewGeneralView::SupplierNewGeneralView(SupplierNewChangeNotifier &notifier, QWidget *parent)
    : PartnerNewGeneralView(notifier, QStringLiteral("supplierNew"), supplierNewGeneralDomain(), parent)
    , m_notifier(notifier)
{
    setObjectName(QStringLiteral("SupplierNewGeneralView"));
    buildForm();
}

QWidget *SupplierNewGeneralView::buildHeaderPart()
{
    auto *part = new QWidget(this);
    auto *grid = new QGridLayout(part);
    grid->setContentsMargins(0, 0, 0, 0);
    QLayout *siretRow = addSiretRow(part);
    ZavoTextForm *code = addCodeField();
    ZavoTextFormSelector *legalForm
        = addSelector("legalFormId", "Legal form", "Forme", ETypeList::legalForm, true, true);
    auto *codeRow = new QHBoxLayout;
    codeRow->addWidget(code, 40);
    codeRow->addWidget(legalForm, 60);
    grid->addLayout(siretRow, 0, 0);
    grid->addLayout(codeRow, 1, 0);
    grid->addWidget(
        addText("companyName", "Social name", "Raison sociale", 38, &WizardStepView::requiredValue),
        2,
        0);
    return part;
}

QFuture<bool> SupplierNewGeneralView::isCodeTaken(const QString &code)
{
    return SupplierService::getSupplierByCode(code).then(
        this, [](const ZavoResponseDTO<Supplier> &envelope) {
            return !envelope.error && envelope.response.has_value();
        });
}

QFuture<void> SupplierNewGeneralView::fillFromFirm(const GouvFirm &firm)
{
    return m_notifier.updateFromGouvModel(firm);
}

void SupplierNewGeneralView::setCountryCode(const std::optional<QString> &code)
{
    m_notifier.setCountryCode(code);
}

} // namespace zavo

#include "moc_supplier_new_general_view.cpp"
