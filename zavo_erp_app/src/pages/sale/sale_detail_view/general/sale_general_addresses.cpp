// The cards of the header tab about places and taxes: the billing and
// delivery addresses, the choice of one of the customer's delivery
// addresses, the map of the delivery address and the tax panel.
#include "pages/sale/sale_detail_view/general/sale_general_view.h"

#include "components/tax_panel.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "l10n/tx.h"
#include "notifier/sale/sale_detail_change_notifier.h"
#include "pages/sale/sale_detail_view/general/sale_header_rules.h"
#include "pages/sale/sale_detail_view/sub_page/sale_delivery_address_page.h"
#include "pages/sale/sale_detail_view/sub_page/sale_tax_info_page.h"
#include "pages/document_editor/header/delivery_map_view.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"

#include <QGridLayout>
#include <QPointer>
#include <QTimer>

namespace zavo {

namespace sale_general_addresses_detail {

// Each pair fills one grid row, and a null second widget lets the first span both columns. With
// {{name, address1}, {country, nullptr}}, row 0 holds two cells and row 1 holds the country across
// the full width. Only the second widget may be null. The grid is returned without a parent, so
// the caller has to place it; here section() receives it.
QWidget *addressGrid(const QList<QPair<QWidget *, QWidget *>> &lines, int gap)
{
    auto *content = new QWidget;
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(gap);
    grid->setVerticalSpacing(gap);
    for (int row = 0; row < lines.size(); ++row) {
        grid->addWidget(lines[row].first, row, 0, 1, lines[row].second ? 1 : 2);
        if (lines[row].second)
            grid->addWidget(lines[row].second, row, 1);
    }
    // Equal stretch shares spare width evenly, so the columns line up whatever fields a row holds.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    return content;
}

} // namespace sale_general_addresses_detail

using namespace sale_general_addresses_detail;

// The customer's name is display only: it is read-only and disabled, and nothing here is connected
// to it. The address lines go through lockedTextField(), and the country through countryChosen(),
// because choosing one changes more than the id.
ZavoShadowContainer *SaleGeneralView::buildBillingAddressPart()
{
    const int gap = int(Scale::of(this).sf(12));
    auto *name = new ZavoTextForm(tx("Name", "Nom"), this);
    name->setObjectName(QStringLiteral("customerCompanyName"));
    name->setMaxLength(50);
    name->setReadOnly(true);
    name->setEnabled(false);
    // The key is the header field's name, the same string as the object name.
    controllers.insert(QStringLiteral("customerCompanyName"), name->lineEdit());
    const QString address = tx("Address", "Adresse");
    auto *country = selectorField(QStringLiteral("customerCountryId"),
                                  ETypeList::country,
                                  tx("Country", "Pays"),
                                  {},
                                  false,
                                  [this](const std::optional<ValueItem> &item) {
                                      countryChosen(item, false);
                                  });
    m_selectors << country;
    QWidget *content = addressGrid(
        {{name, lockedTextField(QStringLiteral("customerAddress1"), address + QStringLiteral(" 1"), 60)},
         {lockedTextField(QStringLiteral("customerAddress2"), address + QStringLiteral(" 2"), 60),
          lockedTextField(QStringLiteral("customerAddress3"), address + QStringLiteral(" 3"), 60)},
         {lockedTextField(QStringLiteral("customerZipCode"), tx("Zip code", "Code postal"), 15),
          lockedTextField(QStringLiteral("customerCity"), tx("City", "Ville"), 38)},
         {country, nullptr}},
        gap);
    ZavoShadowContainer *card = section(tx("Billing address", "Adresse de facturation"), content);
    card->setObjectName(QStringLiteral("billingAddressCard"));
    return card;
}

ZavoShadowContainer *SaleGeneralView::buildDeliveryAddressPart()
{
    const int gap = int(Scale::of(this).sf(12));
    const QString address = tx("Address", "Adresse");
    ZavoTextForm *address1 = lockedTextField(QStringLiteral("deliveryAddress1"), address + QStringLiteral(" 1"), 60);
    ZavoTextForm *zipCode = lockedTextField(QStringLiteral("deliveryZipCode"), tx("Zip code", "Code postal"), 15);
    ZavoTextForm *city = lockedTextField(QStringLiteral("deliveryCity"), tx("City", "Ville"), 38);
    // Only the parts the map looks up move it.
    for (ZavoTextForm *moving : {address1, zipCode, city})
        connect(moving, &ZavoTextForm::submitted, this, [this] { updateMapFromAddress(); });
    auto *country = selectorField(QStringLiteral("deliveryCountryId"),
                                  ETypeList::country,
                                  tx("Country", "Pays"),
                                  {},
                                  true,
                                  [this](const std::optional<ValueItem> &item) {
                                      countryChosen(item, true);
                                  });
    // The round passes no callback, unlike the country, which also has a code and a name to write
    // and a map to move.
    auto *round = selectorField(QStringLiteral("deliveryRoundId"),
                                ETypeList::customerDeliveryRound,
                                tx("Delivery round", "Tournée"),
                                {});
    m_selectors << country << round;
    QWidget *content = addressGrid(
        {{lockedTextField(QStringLiteral("deliveryName"), tx("Name", "Nom"), 38), address1},
         {lockedTextField(QStringLiteral("deliveryAddress2"), address + QStringLiteral(" 2"), 60),
          lockedTextField(QStringLiteral("deliveryAddress3"), address + QStringLiteral(" 3"), 60)},
         {zipCode, city},
         {country, round}},
        gap);
    ZavoShadowContainer *card = section(tx("Delivery address", "Adresse de livraison"), content);
    card->setObjectName(QStringLiteral("deliveryAddressCard"));
    // The button belongs to the card, and m_changeAddress is a further pointer to it, not an
    // owner.
    auto *change = new ZavoElevatedButton(QStringLiteral("Modifier"), card);
    change->setObjectName(QStringLiteral("changeDeliveryAddress"));
    connect(change, &QAbstractButton::clicked, this, [this] { displayDeliveryAddressPage(); });
    card->setHeaderTrailing(change);
    m_changeAddress = change;
    return card;
}

// The card is built first and then filled by the same refresh that runs after the tax page, so
// both paths show the provider's current state.
ZavoShadowContainer *SaleGeneralView::buildTaxPart()
{
    ZavoShadowContainer *card = buildTaxCard([this] { displayTaxInfoPage(); });
    refreshTaxPanel();
    return card;
}

// A missing tax profile is passed on as an empty optional, and the unread flag travels beside the
// VAT value, so the panel is told separately about a value that is absent and one that was not
// read.
void SaleGeneralView::refreshTaxPanel()
{
    const std::optional<TaxPanelProfile> profile
        = m_provider.taxProfile ? std::optional<TaxPanelProfile>(TaxPanelProfile::of(*m_provider.taxProfile))
                                : std::nullopt;
    showTaxPanel(m_provider.vatAppliance, m_provider.vatApplianceUnread, profile);
}

// Serves both country selectors; the flag picks the field names, so true writes
// "deliveryCountryId" and false "customerCountryId". An empty item clears the id, the code and the
// name together, which keeps the header from showing the name of a country it no longer refers to.
void SaleGeneralView::countryChosen(const std::optional<ValueItem> &item, bool delivery)
{
    const QString prefix = delivery ? QStringLiteral("delivery") : QStringLiteral("customer");
    valueOnChange(item ? FormValue(item->id) : FormValue(), prefix + QStringLiteral("CountryId"));
    // Code and name are written directly into the header rather than through valueOnChange(),
    // hence the checkState() call after them. Without an editable header both writes are skipped.
    if (SaleHeader *header = m_provider.editObject()) {
        std::optional<QString> code = item ? std::optional<QString>(item->code) : std::nullopt;
        std::optional<QString> name = item ? std::optional<QString>(item->name) : std::nullopt;
        (delivery ? header->deliveryCountryCode : header->customerCountryCode) = code;
        (delivery ? header->deliveryCountryName : header->customerCountryName) = name;
        m_provider.checkState();
    }
    // The map comes last because deliveryAddressParts() takes the country name from the header;
    // moved earlier, it would look up the previous country. The billing country has no influence
    // on the map.
    if (delivery)
        updateMapFromAddress();
}

// The view may be destroyed while the page is open, so the continuation goes through a QPointer.
// An empty result leaves the document as it was.
QFuture<void> SaleGeneralView::displayDeliveryAddressPage()
{
    QPointer<SaleGeneralView> self(this);
    return SaleDeliveryAddressPage::open(this, m_provider.customer)
        .then(this, [self](std::optional<CustomerAddress> address) {
            if (self && address)
                self->applyDeliveryAddress(*address);
        });
}

// Copies a chosen customer address into the document: the round and the address id through
// valueOnChange(), the address fields through writeDeliveryFields(), and the country's code and
// name directly. An address without country empties both, so nothing of the former country
// remains.
void SaleGeneralView::applyDeliveryAddress(const CustomerAddress &address)
{
    if (!m_provider.object())
        return;
    valueOnChange(FormValue(getCustomerDeliveryRound(address)), QStringLiteral("deliveryRoundId"));
    valueOnChange(FormValue(address.id), QStringLiteral("deliveryId"));
    writeDeliveryFields(address);
    if (SaleHeader *header = m_provider.editObject()) {
        header->deliveryCountryCode = address.country ? std::optional<QString>(address.country->code)
                                                      : std::nullopt;
        header->deliveryCountryName = address.country ? std::optional<QString>(address.country->name)
                                                      : std::nullopt;
    }
    // Called after the last direct write, so that the state is judged on the complete address.
    m_provider.checkState();
    // The lookup uses the chosen address itself, not the text in the fields, and leaves the
    // country out when the address has none.
    m_mapView->locateNow(SaleHeaderRules::geocodingParts(address.address1,
                                                         address.zipcode,
                                                         address.city,
                                                         address.country
                                                             ? std::optional<QString>(address.country->name)
                                                             : std::nullopt));
}

// The page works on the provider itself and hands back no result, so the panel is read again from
// the provider whenever it finishes, whether or not something was changed.
QFuture<void> SaleGeneralView::displayTaxInfoPage()
{
    QPointer<SaleGeneralView> self(this);
    return SaleTaxInfoPage::open(this, m_provider, m_readOnly).then(this, [self] {
        if (self)
            self->refreshTaxPanel();
    });
}

// The country name comes from the header and is left empty when there is no document;
// typedDeliveryParts() adds the rest.
QStringList SaleGeneralView::deliveryAddressParts() const
{
    const auto &header = m_provider.object();
    return typedDeliveryParts(header ? header->deliveryCountryName : std::nullopt);
}

// This and the three accessors below forward to the map view without a null check, so they may be
// called only once m_mapView has been created.
bool SaleGeneralView::showsMap() const
{
    return m_mapView->showsMap();
}

DeliveryPointLocator *SaleGeneralView::locator() const
{
    return m_mapView->locator();
}

ZavoTileMap *SaleGeneralView::map() const
{
    return m_mapView->map();
}

QWidget *SaleGeneralView::mapPlaceholder() const
{
    return m_mapView->placeholder();
}

} // namespace zavo
