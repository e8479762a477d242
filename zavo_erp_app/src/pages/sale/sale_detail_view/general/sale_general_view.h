#pragma once
// The header tab of the sale editor: one form over the document held by the
// editor's edit state. Its cards, top to bottom: general information
// (invoice and delivery dates, representative, segment, language, discount,
// the figured switch and the print chips), the credit note's origin (credit
// notes only), the order reference and the taxes; the billing and delivery
// addresses; the contact, the delivery information and the map of the
// delivery address. Every edit goes into the edit state; the editor's Save
// sends it. The whole tab is read-only while the document is invoiced.
#include "components/record_sheet/record_form_tab.h"
#include "models/customer/customer_address.h"

#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <optional>

class QAbstractButton;
class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace zavo {

class DeliveryMapView;
class DeliveryPointLocator;
class ModuleProvider;
class SaleDetailChangeNotifier;
class ZavoChip;
class ZavoDateFormField;
class ZavoDropdownButton;
class ZavoNumberForm;
class ZavoShadowContainer;
class ZavoSwitch;
class ZavoTaxPanel;
class ZavoTextForm;
class ZavoTextFormSelector;
class ZavoTileMap;
struct GeoPoint;

class SaleGeneralView : public RecordFormTab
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
    ZavoDateFormField *deliveryDateField() const { return m_deliveryDate; }
    // Read-only while the document is invoiced.
    void refreshLock();
    bool isReadOnly() const { return m_readOnly; }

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
    QStringList deliveryAddressParts() const;
    // Looks the delivery address up again once the edits pause.
    void updateMapFromAddress();
    DeliveryPointLocator *locator() const;
    ZavoTileMap *map() const;
    QWidget *mapPlaceholder() const;
    bool showsMap() const;

    ZavoShadowContainer *creditNoteCard() const { return m_creditNoteCard; }
    QStringList creditNoteTexts() const;
    QAbstractButton *changeAddressButton() const { return m_changeAddress; }
    QAbstractButton *taxInfoButton() const { return m_taxInfo; }
    ZavoDropdownButton *languageDropdown() const { return m_language; }
    ZavoSwitch *figuredSwitch() const { return m_figured; }
    QStringList printChipTexts() const;
    ZavoTaxPanel *taxPanel() const { return m_taxPanel; }

protected:
    void updateControllersValue() override;
    void showEvent(QShowEvent *event) override;

private:
    // Cards of the general part.
    ZavoShadowContainer *buildGeneralPart();
    QWidget *buildDocumentLanguageForm();
    ZavoShadowContainer *buildOrderReferencePart();
    ZavoShadowContainer *buildCreditNoteInfoPart();
    ZavoShadowContainer *buildContactPart();
    ZavoShadowContainer *buildDeliveryInfosPart();
    // Cards of the addresses, the map and the taxes.
    ZavoShadowContainer *buildBillingAddressPart();
    ZavoShadowContainer *buildDeliveryAddressPart();
    ZavoShadowContainer *buildMapPart();
    ZavoShadowContainer *buildTaxPart();

    void startUp();
    void setHeaderControllers();
    void refreshGeneral();
    void refreshCreditNote();
    void refreshTaxPanel();
    void deliveryDateReported(const std::optional<QDateTime> &date);
    void countryChosen(const std::optional<ValueItem> &item, bool delivery);
    ZavoTextForm *addressField(const QString &path, const QString &label, int maxLength);

    SaleDetailChangeNotifier &m_provider;
    const ModuleProvider *m_modules = nullptr;
    bool m_started = false;
    bool m_readOnly = false;

    QList<QPointer<ZavoTextForm>> m_fields;          // read-only while invoiced
    QList<QPointer<ZavoTextFormSelector>> m_selectors; // idem
    ZavoTextForm *m_orderReference = nullptr;
    ZavoTextForm *m_remark = nullptr;
    ZavoDateFormField *m_invoiceDate = nullptr;
    ZavoDateFormField *m_deliveryDate = nullptr;
    ZavoNumberForm *m_discount = nullptr;
    ZavoSwitch *m_figured = nullptr;
    ZavoDropdownButton *m_language = nullptr;
    QWidget *m_chips = nullptr;
    QList<ZavoChip *> m_chipList;
    ZavoShadowContainer *m_creditNoteCard = nullptr;
    QList<QLabel *> m_creditNoteValues;
    QAbstractButton *m_changeAddress = nullptr;
    QAbstractButton *m_taxInfo = nullptr;
    QVBoxLayout *m_taxHolder = nullptr;
    ZavoTaxPanel *m_taxPanel = nullptr;
    DeliveryMapView *m_mapView = nullptr;
};

} // namespace zavo
