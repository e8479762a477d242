// The cards of the arrival general tab, the choice of a supplier address,
// the map of the delivery address and the tax sheet.
#include "pages/arrival/arrival_detail_view/arrival_general_view.h"

#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/tax_panel.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "l10n/tx.h"
#include "notifier/arrival/arrival_detail_change_notifier.h"
#include "pages/arrival/arrival_detail_view/sub_page/arrival_delivery_address_page.h"
#include "pages/arrival/arrival_detail_view/sub_page/arrival_tax_info_page.h"
#include "pages/document_editor/header/delivery_map_view.h"
#include "pages/document_editor/header/document_header_texts.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace zavo {

namespace arrival_general_cards_detail {

QWidget *arrivalRows(const QList<QList<QPair<QWidget *, int>>> &lines, int gap)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(gap);
    for (const auto &line : lines) {
        auto *row = new QHBoxLayout;
        row->setSpacing(gap);
        for (const auto &[widget, stretch] : line)
            row->addWidget(widget, stretch);
        column->addLayout(row);
    }
    column->addStretch(1);
    return content;
}

QWidget *arrivalColumn(const QList<QWidget *> &widgets, int gap)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(gap);
    for (QWidget *widget : widgets)
        column->addWidget(widget);
    column->addStretch(1);
    return content;
}

} // namespace arrival_general_cards_detail

using namespace arrival_general_cards_detail;

ZavoTextForm *ArrivalGeneralView::headerField(const QString &key, const QString &label, int maxLength)
{
    auto *field = new ZavoTextForm(label, this);
    field->setObjectName(key);
    field->setMaxLength(maxLength);
    field->setSubmitOnFocusChange(true);
    field->setApplyValidators(false);
    connect(field, &ZavoTextForm::submitted, this, [this, key](const QString &text) { writeHeaderText(key, text); });
    m_headerFields.append({key, field});
    m_fields << field;
    return field;
}

QWidget *ArrivalGeneralView::buildGeneralPart()
{
    const int gap = int(Scale::of(this).sf(12));
    auto *code = new ZavoTextForm(QStringLiteral("Code"), this);
    code->setObjectName(QStringLiteral("headerChrono"));
    code->setReadOnly(true);
    code->setEnabled(false);
    controllers.insert(QStringLiteral("headerChrono"), code->lineEdit());
    m_name = headerField(QStringLiteral("header"), tx("Name", "Nom"), 10);

    m_invoiceDate = new ZavoDateFormField(this);
    m_invoiceDate->setObjectName(QStringLiteral("invoice.invoiceDate"));
    m_invoiceDate->setLabel(tx("Invoice date", "Date facture"));
    m_invoiceDate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_invoiceDate->setLocked(true);
    m_invoiceDate->setEnabled(false);
    m_deliveryDate = new ZavoDateFormField(this);
    m_deliveryDate->setObjectName(QStringLiteral("deliveryDate"));
    m_deliveryDate->setLabel(tx("Delivery date", "Date livraison"));
    m_deliveryDate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_deliveryDate->setShowErrorText(false);
    connect(m_deliveryDate, &ZavoDateFormField::dateCommitted, this,
            [this](const std::optional<QDateTime> &date) { deliveryDateCommitted(date); });

    m_chips = new QWidget(this);
    m_chips->setObjectName(QStringLiteral("printChips"));
    auto *chipRow = new QHBoxLayout(m_chips);
    chipRow->setContentsMargins(0, 0, 0, 0);
    chipRow->setSpacing(int(Scale::of(this).sf(6)));
    chipRow->addStretch(1);

    QWidget *content = arrivalRows({{{code, 1}, {m_name, 2}},
                                    {{m_invoiceDate, 1}, {m_deliveryDate, 1}},
                                    {{m_chips, 1}}},
                                   gap);
    ZavoShadowContainer *card = section(tx("General information", "Informations générales"), content);
    card->setObjectName(QStringLiteral("generalCard"));
    return card;
}

QWidget *ArrivalGeneralView::buildOrderReferencePart()
{
    const int gap = int(Scale::of(this).sf(12));
    auto *reference = new ZavoTextForm(tx("Order reference", "Référence commande"), this);
    reference->setObjectName(QStringLiteral("orderReference"));
    reference->setMaxLength(50);
    reference->setSubmitOnFocusChange(true);
    reference->setApplyValidators(false);
    controllers.insert(QStringLiteral("orderReference"), reference->lineEdit());
    connect(reference, &ZavoTextForm::submitted, this, [this](const QString &text) {
        valueOnChange(textOrNull(text), QStringLiteral("orderReference"));
    });
    m_fields << reference;
    auto *invoice = new ZavoTextForm(tx("Invoice N.", "Facture N."), this);
    invoice->setObjectName(QStringLiteral("invoice.invoiceReference"));
    invoice->setReadOnly(true);
    invoice->setEnabled(false);
    controllers.insert(QStringLiteral("invoice.invoiceReference"), invoice->lineEdit());
    ZavoShadowContainer *card = section(tx("Order reference", "Référence commande"),
                                        arrivalColumn({reference, invoice}, gap));
    card->setObjectName(QStringLiteral("orderReferenceCard"));
    return card;
}

QWidget *ArrivalGeneralView::buildDeliveryAddressPart()
{
    const int gap = int(Scale::of(this).sf(12));
    const auto field = [this](const char *path, const QString &label, int maxLength) {
        ZavoTextForm *form = textField(QString::fromLatin1(path), label, maxLength);
        m_fields << form;
        return form;
    };
    auto *change = new ZavoElevatedButton(QStringLiteral("Modifier adresse"), this);
    change->setObjectName(QStringLiteral("changeDeliveryAddress"));
    connect(change, &QAbstractButton::clicked, this, [this] { displayDeliveryAddressPage(); });
    m_changeAddress = change;
    ZavoTextForm *name = field("deliveryName", tx("Name", "Nom"), 38);
    ZavoTextForm *address1 = field("deliveryAddress1", tx("Address 1", "Adresse 1"), 60);
    ZavoTextForm *address2 = field("deliveryAddress2", tx("Address 2", "Adresse 2"), 60);
    ZavoTextForm *address3 = field("deliveryAddress3", tx("Address 3", "Adresse 3"), 60);
    ZavoTextForm *zipCode = field("deliveryZipCode", tx("Zip code", "Code postal"), 15);
    ZavoTextForm *city = field("deliveryCity", tx("City", "Ville"), 38);
    // Only the parts the map looks up move it.
    for (ZavoTextForm *moving : {address1, zipCode, city})
        connect(moving, &ZavoTextForm::submitted, this, [this] { updateMapFromAddress(); });
    auto *country = selectorField(QStringLiteral("deliveryCountryId"),
                                  ETypeList::country,
                                  tx("Country", "Pays"),
                                  {},
                                  false,
                                  [this](const std::optional<ValueItem> &item) { countryChosen(item); });
    m_selectors << country;

    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(gap);
    row->addWidget(arrivalColumn({change}, gap), 1);
    row->addWidget(arrivalColumn({name}, gap), 1);
    row->addWidget(arrivalColumn({address1, address2, address3}, gap), 1);
    row->addWidget(arrivalColumn({zipCode, city, country}, gap), 1);
    ZavoShadowContainer *card = section(tx("Delivery address", "Adresse de livraison"), content);
    card->setObjectName(QStringLiteral("deliveryAddressCard"));
    return card;
}

QWidget *ArrivalGeneralView::buildCreditNotePart()
{
    const int gap = int(Scale::of(this).sf(8));
    const QString labels[] = {tx("Credit note type", "Type d'avoir"),
                              tx("Reason", "Motif"),
                              tx("Origin document", "Document d'origine"),
                              tx("Origin invoice", "Facture d'origine")};
    QList<QWidget *> lines;
    for (const QString &text : labels) {
        auto *line = new QWidget(this);
        auto *row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(new QLabel(text, line), 1);
        auto *value = new QLabel(line);
        QFont bold = value->font();
        bold.setBold(true);
        value->setFont(bold);
        value->setMinimumWidth(1);
        row->addWidget(value, 2);
        m_creditNoteValues << value;
        lines << line;
    }
    ZavoShadowContainer *card = section(tx("Credit note information", "Informations de l'avoir"),
                                        arrivalColumn(lines, gap));
    card->setObjectName(QStringLiteral("creditNoteCard"));
    card->hide();
    return card;
}

QWidget *ArrivalGeneralView::buildContactPart()
{
    const int gap = int(Scale::of(this).sf(12));
    auto *title = selectorField(QStringLiteral("contactTitleId"), ETypeList::title, tx("Title", "Titre"), {});
    m_selectors << title;
    const auto field = [this](const char *path, const QString &label) {
        ZavoTextForm *form = textField(QString::fromLatin1(path), label, 50);
        m_fields << form;
        return form;
    };
    ZavoTextForm *lastname = field("contactLastname", tx("Lastname", "Nom"));
    ZavoTextForm *firstname = field("contactFirstname", tx("Firstname", "Prénom"));
    ZavoTextForm *phone = field("contactPhone", tx("Phone", "Téléphone"));
    ZavoTextForm *mobile = field("contactMobilePhone", tx("Mobile phone", "Mobile"));
    ZavoTextForm *email = field("contactEmail", QStringLiteral("Email"));
    QWidget *content = arrivalRows({{{title, 1}, {lastname, 1}, {firstname, 1}},
                                    {{phone, 1}, {mobile, 1}},
                                    {{email, 1}}},
                                   gap);
    ZavoShadowContainer *card = section(QStringLiteral("Contact"), content);
    card->setObjectName(QStringLiteral("contactCard"));
    return card;
}

QWidget *ArrivalGeneralView::buildMapPart()
{
    m_mapView = new DeliveryMapView(this);
    ZavoShadowContainer *card = section(tx("Map", "Carte"), m_mapView);
    card->setObjectName(QStringLiteral("mapCard"));
    card->setHeaderShown(false);
    return card;
}

QWidget *ArrivalGeneralView::buildTaxPart()
{
    auto *content = new QWidget(this);
    m_taxHolder = new QVBoxLayout(content);
    m_taxHolder->setContentsMargins(0, 0, 0, 0);
    ZavoShadowContainer *card = section(QStringLiteral("Taxes"), content);
    card->setObjectName(QStringLiteral("taxCard"));
    auto *info = new QToolButton(card);
    info->setObjectName(QStringLiteral("taxInformation"));
    info->setText(QStringLiteral("i"));
    info->setToolTip(tx("Tax information", "Informations sur les taxes"));
    info->setAutoRaise(true);
    connect(info, &QAbstractButton::clicked, this, [this] { displayTaxInfoPage(); });
    card->setHeaderTrailing(info);
    m_taxInfo = info;
    refreshTaxPanel();
    return card;
}

QWidget *ArrivalGeneralView::buildReceptionPart()
{
    const int gap = int(Scale::of(this).sf(12));
    ZavoTextForm *info = headerField(QStringLiteral("receptionInfo"),
                                     tx("Reception information", "Informations de réception"),
                                     100);
    ZavoTextForm *remark = headerField(QStringLiteral("remark"), tx("Notes", "Remarque(s)"), 400);
    m_discount = new ZavoNumberForm(tx("Discount", "Remise"), this);
    m_discount->setObjectName(QStringLiteral("discount"));
    m_discount->setFormatter(std::make_shared<const ZavoNumberTextInputFormatter>(
        2, ZavoNumberFormatterOptions{}.integerDigits(7)));
    m_discount->setSubmitOnFocusChange(true);
    connect(m_discount, &ZavoTextForm::submitted, this, [this](const QString &text) {
        const std::optional<double> value = m_discount->formatter().formatToDouble(text, true);
        valueOnChange(value ? FormValue(*value) : FormValue(), QStringLiteral("discount"));
    });
    ZavoShadowContainer *card = section(tx("Reception information", "Informations réception"),
                                        arrivalColumn({info, remark, m_discount}, gap));
    card->setObjectName(QStringLiteral("receptionCard"));
    return card;
}

void ArrivalGeneralView::refreshTaxPanel()
{
    if (!m_taxHolder)
        return;
    const std::optional<QString> vat = m_notifier.vatAppliance
                                           ? std::optional<QString>(m_notifier.vatAppliance->name)
                                           : std::nullopt;
    const std::optional<TaxPanelProfile> profile
        = m_notifier.supplierTaxProfile
              ? std::optional<TaxPanelProfile>(TaxPanelProfile::of(*m_notifier.supplierTaxProfile))
              : std::nullopt;
    if (m_taxPanel && m_taxPanel->property("vat").toString() == vat.value_or(QString())
        && m_taxPanel->property("profile").toString() == (profile ? profile->name : QString()))
        return;
    delete m_taxPanel;
    m_taxPanel = new ZavoTaxPanel(vat, profile);
    m_taxPanel->setObjectName(QStringLiteral("taxPanel"));
    m_taxPanel->setProperty("vat", vat.value_or(QString()));
    m_taxPanel->setProperty("profile", profile ? profile->name : QString());
    m_taxHolder->addWidget(m_taxPanel);
}

void ArrivalGeneralView::countryChosen(const std::optional<ValueItem> &item)
{
    valueOnChange(item ? FormValue(item->id) : FormValue(), QStringLiteral("deliveryCountryId"));
    if (ArrivalHeader *header = m_notifier.editObject()) {
        header->deliveryCountryCode = item ? std::optional<QString>(item->code) : std::nullopt;
        header->deliveryCountryName = item ? std::optional<QString>(item->name) : std::nullopt;
        m_notifier.checkState();
    }
    updateMapFromAddress();
}

QFuture<void> ArrivalGeneralView::displayDeliveryAddressPage()
{
    QPointer<ArrivalGeneralView> self(this);
    return ArrivalDeliveryAddressPage::open(this, m_notifier.supplier)
        .then(this, [self](std::optional<SupplierAddress> address) {
            if (self && address)
                self->applyDeliveryAddress(*address);
        });
}

void ArrivalGeneralView::applyDeliveryAddress(const SupplierAddress &address)
{
    if (!m_notifier.object())
        return;
    valueOnChange(FormValue(address.name), QStringLiteral("deliveryName"));
    valueOnChange(FormValue(address.address1), QStringLiteral("deliveryAddress1"));
    valueOnChange(FormValue(address.address2), QStringLiteral("deliveryAddress2"));
    valueOnChange(FormValue(address.address3), QStringLiteral("deliveryAddress3"));
    valueOnChange(FormValue(address.zipcode), QStringLiteral("deliveryZipCode"));
    valueOnChange(FormValue(address.city), QStringLiteral("deliveryCity"));
    valueOnChange(FormValue(address.countryId), QStringLiteral("deliveryCountryId"));
    const std::optional<QString> countryName = address.country ? std::optional<QString>(address.country->name)
                                                               : std::nullopt;
    if (ArrivalHeader *header = m_notifier.editObject()) {
        header->deliveryCountryCode = address.country ? std::optional<QString>(address.country->code)
                                                      : std::nullopt;
        header->deliveryCountryName = countryName;
    }
    m_notifier.checkState();
    m_mapView->locateNow(
        DocumentHeaderTexts::geocodingParts(address.address1, address.zipcode, address.city, countryName));
}

QFuture<void> ArrivalGeneralView::displayTaxInfoPage()
{
    QPointer<ArrivalGeneralView> self(this);
    return ArrivalTaxInfoPage::open(this, m_notifier, m_readOnly).then(this, [self] {
        if (self)
            self->refreshTaxPanel();
    });
}

QStringList ArrivalGeneralView::deliveryAddressParts() const
{
    const auto text = [this](const char *path) {
        QLineEdit *edit = controllers.value(QString::fromLatin1(path));
        return edit ? edit->text() : QString();
    };
    const auto &header = m_notifier.object();
    return DocumentHeaderTexts::geocodingParts(text("deliveryAddress1"),
                                               text("deliveryZipCode"),
                                               text("deliveryCity"),
                                               header ? header->deliveryCountryName : std::nullopt);
}

void ArrivalGeneralView::updateMapFromAddress()
{
    m_mapView->locate(deliveryAddressParts());
}

} // namespace zavo
