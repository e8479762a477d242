#pragma once
// The header tab of the sale editor: one form over the document held by the
// editor's edit state. Its cards, top to bottom: general information
// (invoice and delivery dates, representative, segment, language, discount,
// the figured switch and the print chips), the credit note's origin (credit
// notes only), the order reference and the taxes; the billing and delivery
// addresses; the contact, the delivery information and the map of the
// delivery address. Every edit goes into the edit state; the editor's Save
// sends it. The whole tab is read-only while the document is invoiced.
#include "pages/document_editor/header/document_general_tab.h"
#include "models/customer/customer_address.h"

#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QStringList>

#include <optional>

class QStackedWidget;

namespace zavo {

class DeliveryPointLocator;
class ModuleProvider;
class ReadFailurePanel;
class SaleDetailChangeNotifier;
class ZavoDropdownButton;
class ZavoShadowContainer;
class ZavoSwitch;
class ZavoTextForm;
class ZavoTileMap;
struct GeoPoint;

class SaleGeneralView : public DocumentGeneralTab
{
    Q_OBJECT
public:
    // `modules` decides whether the document language is offered (the
    // supply-input module); without it the language is not shown.
    explicit SaleGeneralView(SaleDetailChangeNotifier &provider,
                             const ModuleProvider *modules = nullptr,
                             QWidget *parent = nullptr);
    ~SaleGeneralView() override;

    // The first text field of the form.
    ZavoTextForm *firstField() const { return m_orderReference; }
    // Read-only while the document is invoiced.
    void refreshLock() override;

    // The delivery date to keep when the user picks `chosen`: the delivery
    // address's rule for that weekday may refuse it or ask first.
    QFuture<QDateTime> checkDeliveryDateValidity(const std::optional<QDateTime> &previous,
                                                 const QDateTime &chosen);
    // The round a delivery address brings for the document's delivery date.
    std::optional<qint64> getCustomerDeliveryRound(const CustomerAddress &address) const;

    // The "Modifier" button: picks one of the customer's delivery addresses.
    QFuture<void> displayDeliveryAddressPage();
    // Writes a chosen delivery address into the document and places it on the map.
    void applyDeliveryAddress(const CustomerAddress &address);
    // The tax card's information button.
    QFuture<void> displayTaxInfoPage();

    // Address 1, zip code and city as typed, and the country name.
    QStringList deliveryAddressParts() const override;
    DeliveryPointLocator *locator() const;
    ZavoTileMap *map() const;
    QWidget *mapPlaceholder() const;
    bool showsMap() const;

    ZavoShadowContainer *creditNoteCard() const { return m_creditNoteCard; }
    ZavoDropdownButton *languageDropdown() const { return m_language; }
    ReadFailurePanel *languagesUnread() const { return m_languagesUnread; }
    ZavoSwitch *figuredSwitch() const { return m_figured; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Cards of the general part.
    ZavoShadowContainer *buildGeneralPart();
    QWidget *buildDocumentLanguageForm();
    void showLanguageEntries();
    void showDocumentLanguage();
    ZavoShadowContainer *buildOrderReferencePart();
    ZavoShadowContainer *buildCreditNoteInfoPart();
    ZavoShadowContainer *buildContactPart();
    ZavoShadowContainer *buildDeliveryInfosPart();
    // Cards of the addresses, the map and the taxes.
    ZavoShadowContainer *buildBillingAddressPart();
    ZavoShadowContainer *buildDeliveryAddressPart();
    ZavoShadowContainer *buildTaxPart();

    void startUp();
    void setHeaderControllers() override;
    void refreshGeneral() override;
    void refreshCreditNote() override;
    void refreshTaxPanel() override;
    void deliveryDateReported(const std::optional<QDateTime> &date);
    void countryChosen(const std::optional<ValueItem> &item, bool delivery);

    SaleDetailChangeNotifier &m_provider;
    const ModuleProvider *m_modules = nullptr;
    bool m_started = false;

    ZavoTextForm *m_orderReference = nullptr;
    ZavoTextForm *m_remark = nullptr;
    ZavoSwitch *m_figured = nullptr;
    ZavoDropdownButton *m_language = nullptr;
    ReadFailurePanel *m_languagesUnread = nullptr;
    ZavoShadowContainer *m_creditNoteCard = nullptr;
};

} // namespace zavo
