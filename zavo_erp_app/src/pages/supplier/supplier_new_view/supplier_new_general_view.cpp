/*
 * Adapts the partner wizard's first step to suppliers. A Domain value carries the code look-up,
 * the setting name, the lists and the texts, while buildHeaderPart() supplies the part of the form
 * that is specific to suppliers. The constructor hands the Domain to the base class and then has
 * the form built.
 */
#include "pages/supplier/supplier_new_view/supplier_new_general_view.h"

#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_text_form.h"
#include "notifier/supplier/supplier_new_change_notifier.h"
#include "services/supplier/supplier_service.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace zavo {

namespace {

// Collects what the shared step needs to know about suppliers; members not set here keep the
// defaults of Domain.
PartnerNewGeneralView::Domain supplierNewGeneralDomain()
{
    PartnerNewGeneralView::Domain domain;
    // A code counts as taken when the look-up by that code finds a supplier.
    domain.isCodeTaken = [](const QString &code) {
        return PartnerNewGeneralView::foundIn(SupplierService::getSupplierByCode(code));
    };
    domain.codeSetting = QStringLiteral("supplier.code_input_type");
    domain.sayCodeInUse = true;
    domain.notesBesideContact = true;
    domain.vat = {"Régime TVA", "Régime TVA"};
    domain.taxProfile = {"Profile de tax", "Profile de tax"};
    domain.taxProfileList = ETypeList::taxSupplierProfile;
    domain.addressTitle = "Invoice address";
    domain.taxesTitle = {"Tax et TVA", "Tax et TVA"};
    // Shown when the numbering could not be read, since a supplier then cannot be created.
    domain.numberingUnread
        = {"The numbering of suppliers could not be read: no supplier can be created.",
           "La numérotation des fournisseurs n'a pas pu être lue : aucun "
           "fournisseur ne peut être créé."};
    domain.mailTitle = "Mails recipients :";
    return domain;
}

} // namespace

SupplierNewGeneralView::SupplierNewGeneralView(SupplierNewChangeNotifier &notifier, QWidget *parent)
    : PartnerNewGeneralView(notifier, QStringLiteral("supplierNew"), supplierNewGeneralDomain(), parent)
{
    setObjectName(QStringLiteral("SupplierNewGeneralView"));
    // Called from this constructor and not left to the base one: while the base class is being
    // constructed, a virtual call would not reach the buildHeaderPart() below.
    buildForm();
}

// Stacks three rows in a single grid column: the SIRET row, the code beside the legal form, and
// the company name.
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
    // Shares the row 40 to 60, so of 500 free pixels the code gets about 200 and the legal form
    // 300.
    codeRow->addWidget(code, 40);
    codeRow->addWidget(legalForm, 60);
    grid->addLayout(siretRow, 0, 0);
    grid->addLayout(codeRow, 1, 0);
    // The name is checked by requiredValue, so an empty one does not pass the step.
    grid->addWidget(
        addText("companyName", "Social name", "Raison sociale", 38, &WizardStepView::requiredValue),
        2,
        0);
    return part;
}

} // namespace zavo

#include "moc_supplier_new_general_view.cpp"
