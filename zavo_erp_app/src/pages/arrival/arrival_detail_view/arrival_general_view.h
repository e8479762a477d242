#pragma once
// The "General" tab of the arrival editor: the form of the purchase
// document's header. Left, top to bottom: general information and the order
// reference, the delivery address (with the credit note's origin on a credit
// note), the contact beside the map of the delivery address; right: the
// taxes and the reception information. Every edit goes into the editor's
// edit state; the editor's Save sends it. The tab is read-only while the
// document is invoiced or validated; the tax sheet then opens read-only.
#include "pages/document_editor/header/document_general_tab.h"
#include "models/supplier/supplier_address.h"

#include <QFuture>
#include <QList>
#include <QStringList>

#include <optional>

namespace zavo {

class ArrivalDetailChangeNotifier;
class ZavoTextForm;

class ArrivalGeneralView : public DocumentGeneralTab
{
    Q_OBJECT
public:
    explicit ArrivalGeneralView(ArrivalDetailChangeNotifier &notifier, QWidget *parent = nullptr);
    ~ArrivalGeneralView() override;

    // The first editable field of the form.
    ZavoTextForm *firstField() const { return m_name; }
    // Read-only while the document is invoiced or validated.
    void refreshLock() override;

    // "Modifier adresse": picks one of the supplier's addresses.
    QFuture<void> displayDeliveryAddressPage();
    // Writes a chosen supplier address into the document and maps it.
    void applyDeliveryAddress(const SupplierAddress &address);
    // The information button of the tax card.
    QFuture<void> displayTaxInfoPage();

    QStringList deliveryAddressParts() const override;
    QWidget *creditNoteCard() const;

private:
    QWidget *buildGeneralPart();
    QWidget *buildOrderReferencePart();
    QWidget *buildDeliveryAddressPart();
    QWidget *buildCreditNotePart();
    QWidget *buildContactPart();
    QWidget *buildTaxPart();
    QWidget *buildReceptionPart();
    // A header text written straight into the document ("" as none when `nullWhenEmpty`).
    ZavoTextForm *headerField(const QString &key, const QString &label, int maxLength);
    void writeHeaderText(const QString &key, const QString &text);

    void setHeaderControllers() override;
    void refreshGeneral() override;
    void refreshCreditNote() override;
    void refreshTaxPanel() override;
    void deliveryDateCommitted(const std::optional<QDateTime> &date);
    void countryChosen(const std::optional<ValueItem> &item);

    ArrivalDetailChangeNotifier &m_notifier;

    ZavoTextForm *m_name = nullptr;
    QList<QPair<QString, ZavoTextForm *>> m_headerFields; // "header", "receptionInfo", "remark"
    QWidget *m_creditNoteCard = nullptr;
};

} // namespace zavo
