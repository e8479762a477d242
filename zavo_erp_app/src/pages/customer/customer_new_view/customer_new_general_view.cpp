/*
 * Adapts the shared partner general step to customers. A Domain value carries the customer
 * lookups, switches and labels to the base, which builds the form, while this class supplies only
 * the header block with the SIRET, code, legal form and names.
 */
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
    // A code counts as taken when the customer lookup for it finds something.
    domain.isCodeTaken = [](const QString &code) {
        return PartnerNewGeneralView::foundIn(CustomerService::getCustomerByCode(code));
    };
    domain.codeSetting = QStringLiteral("customer.code_input_type");
    domain.searchReadsTypedFields = true;
    domain.hasCommercialName = true;
    domain.trimCodeForLookup = true;
    domain.mailsTariff = true;
    // Paired labels are English first, then French; the address and mail titles have a single
    // text.
    domain.vat = {"VAT appliance", "Régime TVA"};
    domain.taxProfile = {"Tax profile", "Profil de taxe"};
    domain.taxProfileList = ETypeList::taxCustomerProfile;
    domain.addressTitle = "Billing address";
    domain.taxesTitle = {"Taxes and VAT", "Taxes et TVA"};
    domain.numberingUnread
        = {"The numbering of customers could not be read: no customer can be created.",
           "La numérotation des clients n'a pas pu être lue : aucun client ne peut "
           "être créé."};
    domain.mailTitle = "Emails recipients :";
    return domain;
}

} // namespace

CustomerNewGeneralView::CustomerNewGeneralView(CustomerNewChangeNotifier &notifier, QWidget *parent)
    : PartnerNewGeneralView(notifier, QStringLiteral("customerNew"), customerNewGeneralDomain(), parent)
{
    setObjectName(QStringLiteral("CustomerNewGeneralView"));
    // Started here and not by the base constructor, during which the buildHeaderPart() below could
    // not yet be reached.
    buildForm();
}

QWidget *CustomerNewGeneralView::buildHeaderPart()
{
    m_header = new ZavoShadowContainer(this);
    auto *part = new QWidget;
    auto *grid = new QGridLayout(part);
    grid->setContentsMargins(0, 0, 0, 0);
    // Two columns: SIRET and code on top, the legal form across both, then the two names.
    grid->addLayout(addSiretRow(part), 0, 0);
    grid->addWidget(addCodeField(), 0, 1);
    grid->addWidget(addSelector("legalFormId", "Legal form", "Forme", ETypeList::legalForm, true, true),
                    1,
                    0,
                    1,
                    2);
    // Both names are limited to 38 characters, but only the company name gets the required-value
    // check.
    grid->addWidget(
        addText("companyName", "Social name", "Raison sociale", 38, &WizardStepView::requiredValue),
        2,
        0);
    grid->addWidget(addText("commercialName", "Commercial name", "Raison commerciale", 38), 2, 1);
    m_header->setContent(part);
    m_header->setHeaderShown(false);
    return m_header;
}

} // namespace zavo

#include "moc_customer_new_general_view.cpp"
