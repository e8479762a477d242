// The cards of the arrival general tab, the choice of a supplier address,
// the map of the delivery address and the tax sheet.
#include "pages/arrival/arrival_detail_view/arrival_general_view.h"

#include "components/zavo_line_edit.h"
#include "components/tax_panel.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_date_form_field.h"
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
#include <QVBoxLayout>

namespace zavo {

namespace arrival_general_cards_detail {

// Builds one horizontal row for each inner list, where a pair holds a widget and its stretch.
// {{code, 1}, {name, 2}} shares the width about 1 to 2. The result has no parent yet, so the
// caller must place it in a card or a layout that takes ownership.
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
        // Joining the column, which already belongs to content, also makes the row's widgets
        // children of content.
        column->addLayout(row);
    }
    // Takes up the spare height, so the rows stay together at the top when the card is taller than
    // they need.
    column->addStretch(1);
    return content;
}

// The single-column counterpart of arrivalRows(), under the same ownership rule: the widgets
// become children of the returned widget, which itself still needs a parent.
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

// Creates an editable header field whose key serves both as object name and as the target of
// writeHeaderText(). A key that does not match what that method expects would send the text to the
// wrong place, so the two must be changed together.
ZavoTextForm *ArrivalGeneralView::headerField(const QString &key, const QString &label, int maxLength)
{
    auto *field = new ZavoTextForm(label, this);
    field->setObjectName(key);
    field->setMaxLength(maxLength);
    // The text is submitted when the field loses the focus too, so a value is written without
    // Enter being pressed.
    field->setSubmitOnFocusChange(true);
    field->setApplyValidators(false);
    connect(field, &ZavoTextForm::submitted, this, [this, key](const QString &text) { writeHeaderText(key, text); });
    // The field is recorded twice: with its key in m_headerFields, and without it in m_fields.
    m_headerFields.append({key, field});
    m_fields << field;
    return field;
}

QWidget *ArrivalGeneralView::buildGeneralPart()
{
    const int gap = int(Scale::of(this).sf(12));
    auto *code = new ZavoTextForm(QStringLiteral("Code"), this);
    code->setObjectName(QStringLiteral("headerChrono"));
    // Shown only: the field can be neither edited nor focused, and no submitted signal is
    // connected, so it writes nothing back to the header.
    code->setReadOnly(true);
    code->setEnabled(false);
    controllers.insert(QStringLiteral("headerChrono"), code->lineEdit());
    m_name = headerField(QStringLiteral("header"), tx("Name", "Nom"), 10);

    // Must run before the next lines, which use m_invoiceDate and m_deliveryDate.
    buildDateFields();
    m_invoiceDate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_deliveryDate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // Only the delivery date gets a handler here; the invoice date is given no more than its
    // display format.
    connect(m_deliveryDate, &ZavoDateFormField::dateCommitted, this,
            [this](const std::optional<QDateTime> &date) { deliveryDateCommitted(date); });

    // Three rows: code and name at 1 to 2, the two dates at equal width, then the print chips over
    // the full width.
    QWidget *content = arrivalRows({{{code, 1}, {m_name, 2}},
                                    {{m_invoiceDate, 1}, {m_deliveryDate, 1}},
                                    {{buildPrintChips(), 1}}},
                                   gap);
    ZavoShadowContainer *card = section(tx("General information", "Informations générales"), content);
    card->setObjectName(QStringLiteral("generalCard"));
    return card;
}

// Pairs an editable order reference with a locked invoice number. Both line edits are registered
// in controllers under the same string as their object name, but only the order reference is
// connected to valueOnChange().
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

// The fields are bound to the header by their path strings through lockedTextField(). Choosing
// another address in the dialog overwrites them by way of applyDeliveryAddress().
QWidget *ArrivalGeneralView::buildDeliveryAddressPart()
{
    const int gap = int(Scale::of(this).sf(12));
    const auto field = [this](const char *path, const QString &label, int maxLength) {
        return lockedTextField(QString::fromLatin1(path), label, maxLength);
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
    // The country has no submitted signal in the loop above; it moves the map through
    // countryChosen() instead.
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
    // Four columns with the same stretch: the button, the name, the three address lines, then zip
    // code, city and country.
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
    ZavoShadowContainer *card = section(tx("Credit note information", "Informations de l'avoir"),
                                        arrivalColumn(buildCreditNoteLines(QString(), 1, 2), gap));
    card->setObjectName(QStringLiteral("creditNoteCard"));
    // The card starts hidden, so it has to be shown explicitly when it is wanted.
    card->hide();
    return card;
}

// The contact fields share one length limit of 50, set in the small helper below. Each row divides
// its width on its own: thirds in the first, halves in the second, and the email across the whole
// third.
QWidget *ArrivalGeneralView::buildContactPart()
{
    const int gap = int(Scale::of(this).sf(12));
    auto *title = selectorField(QStringLiteral("contactTitleId"), ETypeList::title, tx("Title", "Titre"), {});
    m_selectors << title;
    const auto field = [this](const char *path, const QString &label) {
        return lockedTextField(QString::fromLatin1(path), label, 50);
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

QWidget *ArrivalGeneralView::buildTaxPart()
{
    ZavoShadowContainer *card = buildTaxCard([this] { displayTaxInfoPage(); });
    // The panel is filled once right away, after buildTaxCard() has built it; later changes reach
    // it only through another call of refreshTaxPanel().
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
    // Has to come before the card is put together, because m_discount is placed in the column
    // below.
    buildDiscountField(tx("Discount", "Remise"));
    ZavoShadowContainer *card = section(tx("Reception information", "Informations réception"),
                                        arrivalColumn({info, remark, m_discount}, gap));
    card->setObjectName(QStringLiteral("receptionCard"));
    return card;
}

// Passes on the notifier's present VAT and supplier tax data. Without a supplier profile an empty
// optional is handed over instead of a default profile.
void ArrivalGeneralView::refreshTaxPanel()
{
    const std::optional<TaxPanelProfile> profile
        = m_notifier.supplierTaxProfile
              ? std::optional<TaxPanelProfile>(TaxPanelProfile::of(*m_notifier.supplierTaxProfile))
              : std::nullopt;
    showTaxPanel(m_notifier.vatAppliance, m_notifier.vatApplianceUnread, profile);
}

// Stores a country as three values: the id through valueOnChange(), the code and the name directly
// in the header. No choice clears all three, so that no old name stays beside an empty id.
void ArrivalGeneralView::countryChosen(const std::optional<ValueItem> &item)
{
    valueOnChange(item ? FormValue(item->id) : FormValue(), QStringLiteral("deliveryCountryId"));
    if (ArrivalHeader *header = m_notifier.editObject()) {
        header->deliveryCountryCode = item ? std::optional<QString>(item->code) : std::nullopt;
        header->deliveryCountryName = item ? std::optional<QString>(item->name) : std::nullopt;
        // The code and the name were written past valueOnChange(), so the notifier is told to
        // check its state again.
        m_notifier.checkState();
    }
    // Comes last because deliveryAddressParts() reads the country name from the header; called
    // earlier, the map would look up the previous country.
    updateMapFromAddress();
}

QFuture<void> ArrivalGeneralView::displayDeliveryAddressPage()
{
    // The page stays open for as long as the user likes, so the view is checked again before the
    // chosen address is applied. Closing the page without a choice changes nothing.
    QPointer<ArrivalGeneralView> self(this);
    return ArrivalDeliveryAddressPage::open(this, m_notifier.supplier)
        .then(this, [self](std::optional<SupplierAddress> address) {
            if (self && address)
                self->applyDeliveryAddress(*address);
        });
}

void ArrivalGeneralView::applyDeliveryAddress(const SupplierAddress &address)
{
    // Without a loaded header there is nothing to write to, so neither the fields nor the map are
    // touched.
    if (!m_notifier.object())
        return;
    writeDeliveryFields(address);
    // Worked out once and used twice, for the header and for the map, so both get the same name.
    // An address without a country gives an empty value, which also clears the old one.
    const std::optional<QString> countryName = address.country ? std::optional<QString>(address.country->name)
                                                               : std::nullopt;
    if (ArrivalHeader *header = m_notifier.editObject()) {
        header->deliveryCountryCode = address.country ? std::optional<QString>(address.country->code)
                                                      : std::nullopt;
        header->deliveryCountryName = countryName;
    }
    // Called after the last direct write to the header, so that a single check covers the fields
    // and the country together.
    m_notifier.checkState();
    // The map is given the parts of the chosen address itself, not the text of the fields. Name,
    // address 2 and address 3 are left out, as they are for typed changes.
    m_mapView->locateNow(
        DocumentHeaderTexts::geocodingParts(address.address1, address.zipcode, address.city, countryName));
}

// The tax panel is refreshed each time the page is closed, whether or not something was changed
// there. The read-only state of the view is passed on to the page.
QFuture<void> ArrivalGeneralView::displayTaxInfoPage()
{
    QPointer<ArrivalGeneralView> self(this);
    return ArrivalTaxInfoPage::open(this, m_notifier, m_readOnly).then(this, [self] {
        if (self)
            self->refreshTaxPanel();
    });
}

// Street, zip code and city come from the typed fields, but the country name comes from the
// header, where countryChosen() and applyDeliveryAddress() keep it. Without a header the country
// is left out.
QStringList ArrivalGeneralView::deliveryAddressParts() const
{
    const auto &header = m_notifier.object();
    return typedDeliveryParts(header ? header->deliveryCountryName : std::nullopt);
}

} // namespace zavo
