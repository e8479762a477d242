#pragma once
// The "General" tab of the arrival editor: the form of the purchase
// document's header. Left, top to bottom: general information and the order
// reference, the delivery address (with the credit note's origin on a credit
// note), the contact beside the map of the delivery address; right: the
// taxes and the reception information. Every edit goes into the editor's
// edit state; the editor's Save sends it. The tab is read-only while the
// document is invoiced or validated; the tax sheet then opens read-only.
#include "components/record_sheet/record_form_tab.h"
#include "models/supplier/supplier_address.h"

#include <QFuture>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <optional>

class QAbstractButton;
class QLabel;
class QVBoxLayout;

namespace zavo {

class ArrivalDetailChangeNotifier;
class DeliveryMapView;
class ZavoChip;
class ZavoDateFormField;
class ZavoNumberForm;
class ZavoTaxPanel;
class ZavoTextForm;
class ZavoTextFormSelector;

class ArrivalGeneralView : public RecordFormTab
{
    Q_OBJECT
public:
    explicit ArrivalGeneralView(ArrivalDetailChangeNotifier &notifier, QWidget *parent = nullptr);
    ~ArrivalGeneralView() override;

    // The first editable field of the form.
    ZavoTextForm *firstField() const { return m_name; }
    // Read-only while the document is invoiced or validated.
    void refreshLock();
    bool isReadOnly() const { return m_readOnly; }

    // "Modifier adresse": picks one of the supplier's addresses.
    QFuture<void> displayDeliveryAddressPage();
    // Writes a chosen supplier address into the document and maps it.
    void applyDeliveryAddress(const SupplierAddress &address);
    // The information button of the tax card.
    QFuture<void> displayTaxInfoPage();

    // Address 1, zip code and city as typed, and the country name.
    QStringList deliveryAddressParts() const;
    void updateMapFromAddress();
    DeliveryMapView *mapView() const { return m_mapView; }

    ZavoDateFormField *deliveryDateField() const { return m_deliveryDate; }
    ZavoNumberForm *discountField() const { return m_discount; }
    QWidget *creditNoteCard() const;
    QStringList creditNoteTexts() const;
    QStringList printChipTexts() const;
    QAbstractButton *changeAddressButton() const { return m_changeAddress; }
    QAbstractButton *taxInfoButton() const { return m_taxInfo; }
    ZavoTaxPanel *taxPanel() const { return m_taxPanel; }

protected:
    void updateControllersValue() override;

private:
    QWidget *buildGeneralPart();
    QWidget *buildOrderReferencePart();
    QWidget *buildDeliveryAddressPart();
    QWidget *buildCreditNotePart();
    QWidget *buildContactPart();
    QWidget *buildMapPart();
    QWidget *buildTaxPart();
    QWidget *buildReceptionPart();
    // A header text written straight into the document ("" as none when `nullWhenEmpty`).
    ZavoTextForm *headerField(const QString &key, const QString &label, int maxLength);
    void writeHeaderText(const QString &key, const QString &text);

    void setHeaderControllers();
    void refreshGeneral();
    void refreshCreditNote();
    void refreshTaxPanel();
    void deliveryDateCommitted(const std::optional<QDateTime> &date);
    void countryChosen(const std::optional<ValueItem> &item);

    ArrivalDetailChangeNotifier &m_notifier;
    bool m_readOnly = false;

    QList<QPointer<ZavoTextForm>> m_fields;            // read-only when locked
    QList<QPointer<ZavoTextFormSelector>> m_selectors; // idem
    ZavoTextForm *m_name = nullptr;
    QList<QPair<QString, ZavoTextForm *>> m_headerFields; // "header", "receptionInfo", "remark"
    ZavoDateFormField *m_invoiceDate = nullptr;
    ZavoDateFormField *m_deliveryDate = nullptr;
    ZavoNumberForm *m_discount = nullptr;
    QWidget *m_chips = nullptr;
    QList<ZavoChip *> m_chipList;
    QWidget *m_creditNoteCard = nullptr;
    QList<QLabel *> m_creditNoteValues;
    QAbstractButton *m_changeAddress = nullptr;
    QAbstractButton *m_taxInfo = nullptr;
    QVBoxLayout *m_taxHolder = nullptr;
    ZavoTaxPanel *m_taxPanel = nullptr;
    DeliveryMapView *m_mapView = nullptr;
};

} // namespace zavo
