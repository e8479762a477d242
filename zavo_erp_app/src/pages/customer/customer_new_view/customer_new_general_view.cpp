#include "pages/customer/customer_new_view/customer_new_general_view.h"

#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_text_form.h"
#include "notifier/customer/customer_new_change_notifier.h"
#include "services/customer/customer_service.h"
#include "theme/components/zavo_shadow_container.h"

#include <QGridLayout>

namespace zavo {

namespace {

PartnerNewGeneralView::Domain customerNewGeneralDomain()
{
    PartnerNewGeneralView::Domain domain;
    domain.codeSetting = QStringLiteral("customer.code_input_type");
    domain.siretSearchName = QStringLiteral("customerNewSiretSearch");
    domain.searchReadsTypedFields = true;
    domain.hasCommercialName = true;
    domain.trimCodeForLookup = true;
    domain.mailFlags = {QStringLiteral("contact.emailQuote"),
                        QStringLiteral("contact.emailPurchaseOrder"),
                        QStringLiteral("contact.emailDeliveryNote"),
                        QStringLiteral("contact.emailInvoice"),
                        QStringLiteral("contact.emailInvoiceStatement"),
                        QStringLiteral("contact.emailAccountingStatement"),
                        QStringLiteral("contact.emailTariff")};
    domain.vatEnglish = "VAT appliance";
    domain.vatFrench = "Régime TVA";
    domain.taxProfileEnglish = "Tax profile";
    domain.taxProfileFrench = "Profil de taxe";
    domain.taxProfileList = ETypeList::taxCustomerProfile;
    domain.addressTitleEnglish = "Billing address";
    domain.taxesTitleEnglish = "Taxes and VAT";
    domain.taxesTitleFrench = "Taxes et TVA";
    domain.mailTitleEnglish = "Emails recipients :";
    return domain;
}

} // namespace

CustomerNewGeneralView::CustomerNewGeneralView(CustomerNewChangeNotifier &notifier, QWidget *parent)
    : PartnerNewGeneralView(notifier, QStringLiteral("customerNew"), customerNewGeneralDomain(), parent)
    , m_notifier(notifier)
{
    setObjectName(QStringLiteral("CustomerNewGeneralView"));
    buildForm();
}

QWidget *CustomerNewGeneralView::buildHeaderPart()
{
    m_header = new ZavoShadowContainer(this);
    auto *part = new QWidget;
    auto *grid = new QGridLayout(part);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addLayout(addSiretRow(part), 0, 0);
    grid->addWidget(addCodeField(), 0, 1);
    grid->addWidget(addSelector("legalFormId", "Legal form", "Forme", ETypeList::legalForm, true, true),
                    1,
                    0,
                    1,
                    2);
    grid->addWidget(
        addText("companyName", "Social name", "Raison sociale", 38, &WizardStepView::requiredValue),
        2,
        0);
    grid->addWidget(addText("commercialName", "Commercial name", "Raison commerciale", 38), 2, 1);
    m_header->setContent(part);
    m_header->setHeaderShown(false);
    return m_header;
}

QFuture<bool> CustomerNewGeneralView::isCodeTaken(const QString &code)
{
    return CustomerService::getCustomerByCode(code).then(
        this, [](const ZavoResponseDTO<Customer> &envelope) {
            return !envelope.error && envelope.response.has_value();
        });
}

QFuture<void> CustomerNewGeneralView::fillFromFirm(const GouvFirm &firm)
{
    return m_notifier.updateFromGouvModel(firm);
}

void CustomerNewGeneralView::setCountryCode(const std::optional<QString> &code)
{
    m_notifier.setCountryCode(code);
}

} // namespace zavo

#include "moc_customer_new_general_view.cpp"
