#include "pages/supplier/supplier_detail_view/supplier_general_view.h"

#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "l10n/tx.h"
#include "models/common/sub_list_action.h"
#include "theme/components/zavo_shadow_container.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zavo {

namespace {

QString *receptionText(SupplierAddress &address, const QString &field)
{
    if (field == QLatin1String("name"))
        return &address.name;
    if (field == QLatin1String("address1"))
        return &address.address1;
    if (field == QLatin1String("address2"))
        return &address.address2;
    if (field == QLatin1String("address3"))
        return &address.address3;
    if (field == QLatin1String("zipcode"))
        return &address.zipcode;
    if (field == QLatin1String("city"))
        return &address.city;
    return nullptr;
}

struct SupplierReceptionField
{
    const char *field;
    const char *english;
    const char *french;
    int maxLength;
};

const SupplierReceptionField kSupplierReceptionFields[] = {
    {"name", "Company name", "Nom société", 60},
    {"address1", "Address 1", "Adresse 1", 60},
    {"address2", "Address 2", "Adresse 2", 60},
    {"address3", "Address 3", "Adresse 3", 60},
    {"zipcode", "Zip code", "Code postal", 15},
    {"city", "City", "Ville", 38},
};

} // namespace

SupplierGeneralView::SupplierGeneralView(SupplierDetailChangeNotifier &notifier, QWidget *parent)
    : SupplierSheetTab(notifier, parent)
{
    setObjectName(QStringLiteral("SupplierGeneralView"));
    // Built in this order, the focus chain runs as the user reads.
    QWidget *billing = section(tx("Billing", "Facturation"), buildBilling());
    QWidget *reception = section(tx("Reception address", "Adresse de réception"), buildReception());
    QWidget *contact = section(tx("Main contact", "Contact principal"), buildMainContact());
    QWidget *profile = section(tx("Commercial profile", "Profil commercial"), buildProfile());
    layOutGeneralTab(billing,
                     reception,
                     contact,
                     profile,
                     {section(tx("Preparation", "Préparation"), buildPreparation()),
                      section(tx("Accounting", "Comptabilité"), buildAccounting())});
    initFormViewPage(&m_notifier);
    initReceptionControllers();
}

QWidget *SupplierGeneralView::buildBilling()
{
    const BillingAddress address = billingAddress();
    chainEnter(address.country->codeField(), QStringLiteral("familyId"));
    return panelColumn({address.address1,
                        address.address2,
                        address.address3,
                        address.postalRow,
                        address.country});
}
QWidget *SupplierGeneralView::buildReception()
{
    for (const SupplierReceptionField &entry : kSupplierReceptionFields) {
        const QString field = QString::fromLatin1(entry.field);
        auto *edit = new ZavoTextForm(tx(entry.english, entry.french), this);
        edit->setObjectName(QStringLiteral("reception_") + field);
        edit->setMaxLength(entry.maxLength);
        edit->setSubmitOnFocusChange(true);
        edit->setApplyValidators(false);
        edit->setShowErrorText(false);
        connect(edit, &ZavoTextForm::submitted, this, [this, field](const QString &text) {
            Supplier *edited = editedSupplier();
            if (edited && changeReceptionAddress(*edited, field, text))
                m_notifier.checkState();
        });
        m_reception.insert(field, edit);
    }
    m_receptionCountryId = new QLineEdit(this);
    m_receptionCountryId->hide();
    ZavoTextFormSelectorOptions options;
    options.label = tx("Country", "Pays");
    options.listType = ETypeList::country;
    options.idController = m_receptionCountryId;
    options.onItemSubmitted = [this](const std::optional<ValueItem> &item) {
        Supplier *edited = editedSupplier();
        if (edited
            && changeReceptionCountry(*edited, item ? std::optional(item->id) : std::nullopt))
            m_notifier.checkState();
    };
    auto *country = new ZavoTextFormSelector(options, this);
    country->setObjectName(QStringLiteral("reception_countryId"));
    connect(m_receptionCountryId, &QLineEdit::textChanged, country, [country] {
        country->idControllerChanged();
    });
    return panelColumn({m_reception.value(QStringLiteral("name")),
                          m_reception.value(QStringLiteral("address1")),
                          m_reception.value(QStringLiteral("address2")),
                          m_reception.value(QStringLiteral("address3")),
                          panelRow({{m_reception.value(QStringLiteral("zipcode")), 1},
                                    {m_reception.value(QStringLiteral("city")), 2}}),
                          country});
}

void SupplierGeneralView::initReceptionControllers()
{
    Supplier *edited = editedSupplier();
    const SupplierAddress *address = edited ? receptionAddress(*edited) : nullptr;
    for (const SupplierReceptionField &entry : kSupplierReceptionFields) {
        const QString field = QString::fromLatin1(entry.field);
        QString text;
        if (address)
            text = *receptionText(const_cast<SupplierAddress &>(*address), field);
        m_reception.value(field)->setText(text);
    }
    m_receptionCountryId->setText(address && address->countryId
                                      ? QString::number(*address->countryId)
                                      : QString());
}

SupplierAddress *SupplierGeneralView::receptionAddress(Supplier &supplier)
{
    if (!supplier.addresses)
        return nullptr;
    for (SupplierAddress &address : *supplier.addresses)
        if (address.mainAddress)
            return &address;
    return nullptr;
}

SupplierAddress &SupplierGeneralView::ensureReceptionAddress(Supplier &supplier)
{
    if (SupplierAddress *address = receptionAddress(supplier))
        return *address;
    if (!supplier.addresses)
        supplier.addresses = QList<SupplierAddress>();
    SupplierAddress address = SupplierAddress::create();
    address.action = subList::kCreate;
    supplier.addresses->append(address);
    return supplier.addresses->last();
}

bool SupplierGeneralView::changeReceptionAddress(Supplier &supplier,
                                                 const QString &field,
                                                 const QString &text)
{
    SupplierAddress *existing = receptionAddress(supplier);
    SupplierAddress probe;
    QString *current = receptionText(existing ? *existing : probe, field);
    if (!current || *current == text)
        return false;
    SupplierAddress &address = ensureReceptionAddress(supplier);
    *receptionText(address, field) = text;
    subList::markChanged(address);
    return true;
}

bool SupplierGeneralView::changeReceptionCountry(Supplier &supplier,
                                                 std::optional<qint64> countryId)
{
    SupplierAddress *existing = receptionAddress(supplier);
    if ((existing ? existing->countryId : std::nullopt) == countryId)
        return false;
    SupplierAddress &address = ensureReceptionAddress(supplier);
    address.countryId = countryId;
    subList::markChanged(address);
    return true;
}

QWidget *SupplierGeneralView::buildMainContact()
{
    m_contactSummary = contactSummaryFields(true);
    m_contactSummary[1]->setObjectName(QStringLiteral("mainContactLastname"));
    m_contactSummary[2]->setObjectName(QStringLiteral("mainContactFirstname"));
    auto *names = panelRow({{m_contactSummary[1], 0}, {m_contactSummary[2], 0}});
    return panelColumn(
        {m_contactSummary[0], names, m_contactSummary[3], m_contactSummary[4], m_contactSummary[5]});
}

QWidget *SupplierGeneralView::buildProfile()
{
    auto *family = selectorField(QStringLiteral("familyId"),
                                 ETypeList::supplierFamily,
                                 tx("Family", "Famille"),
                                 {.add = true, .edit = true, .remove = true},
                                 true);
    focusNodes.insert(QStringLiteral("familyId"), family->codeField()->lineEdit());
    chainEnter(family->codeField(), QStringLiteral("paymentConditionId"));
    auto *subFamily = selectorField(QStringLiteral("subFamilyId"),
                                    ETypeList::supplierSubFamily,
                                    tx("Subfamily", "Sous-famille"),
                                    {.add = true, .edit = true, .remove = true});
    auto *group = selectorField(QStringLiteral("groupId"),
                                ETypeList::supplierGroup,
                                tx("Group", "Groupe"),
                                {.add = true, .edit = true, .remove = true});
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    auto *language = selectorField(QStringLiteral("languageId"),
                                   ETypeList::language,
                                   tx("Language", "Langue"),
                                   {.add = true, .edit = true});
    auto *vat = selectorField(QStringLiteral("vatApplianceId"),
                              ETypeList::vatThirdPartyAppliance,
                              QStringLiteral("Régime TVA"),
                              {},
                              true);
    focusNodes.insert(QStringLiteral("vatApplianceId"), vat->codeField()->lineEdit());
    return panelColumn({family, subFamily, group, line, language, vat});
}

QWidget *SupplierGeneralView::buildPreparation()
{
    auto *notes = textField(QStringLiteral("internalNotes"), tx("Notes", "Remarque(s)"), 1000);
    notes->setMaxLines(5);
    return panelColumn({notes});
}

QWidget *SupplierGeneralView::buildAccounting()
{
    auto *terms = paymentTermsField();
    return panelColumn({terms});
}

void SupplierGeneralView::updateControllersValue()
{
    const Supplier *current = supplier();
    showTexts(m_contactSummary, contactSummaryTexts(current ? current->mainContact() : nullptr, true));
}

} // namespace zavo

#include "moc_supplier_general_view.cpp"
