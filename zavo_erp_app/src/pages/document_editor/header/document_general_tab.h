#pragma once
// The form both header tabs (sales and purchases) are built on: the fields
// locked while the document is closed, the invoice and delivery dates, the
// discount, the print chips, the credit note's origin lines, the map of the
// delivery address and the tax card. Each tab lays its own cards out and
// writes its own document.
#include "components/record_sheet/record_form_tab.h"
#include "models/value_list/value_item.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>

class QAbstractButton;
class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QLayout;
class QVBoxLayout;

namespace zavo {

class DeliveryMapView;
class ZavoChip;
class ZavoDateFormField;
class ZavoDateTime;
class ZavoNumberForm;
class ZavoShadowContainer;
class ZavoTaxPanel;
class ZavoTextForm;
class ZavoTextFormSelector;
struct TaxPanelProfile;

class DocumentGeneralTab : public RecordFormTab
{
public:
    using RecordFormTab::RecordFormTab;
    ~DocumentGeneralTab() override;

    bool isReadOnly() const { return m_readOnly; }
    ZavoDateFormField *deliveryDateField() const { return m_deliveryDate; }
    ZavoNumberForm *discountField() const { return m_discount; }
    QAbstractButton *changeAddressButton() const { return m_changeAddress; }
    QAbstractButton *taxInfoButton() const { return m_taxInfo; }
    ZavoTaxPanel *taxPanel() const { return m_taxPanel; }
    DeliveryMapView *mapView() const { return m_mapView; }
    QStringList creditNoteTexts() const;
    QStringList printChipTexts() const;

    // Address 1, zip code and city as typed, and the country name.
    virtual QStringList deliveryAddressParts() const = 0;
    // Locks or frees the fields for the document's state (an invoiced
    // document is read-only).
    virtual void refreshLock() = 0;
    // Looks the delivery address up again once the edits pause.
    void updateMapFromAddress();

protected:
    // Refreshes the header texts, the general card, the credit note card, the
    // taxes and the lock, in that order.
    void updateControllersValue() final;
    virtual void setHeaderControllers() = 0;
    virtual void refreshGeneral() = 0;
    virtual void refreshCreditNote() = 0;
    virtual void refreshTaxPanel() = 0;

    // Fills the tab with a scroll area over the cards laid out in `content`.
    void setScrolledBody(QLayout *content, const QString &bodyName);
    // A card, or a row or column of them, and its share of the space; or,
    // made by space(), an empty share.
    struct CardItem
    {
        CardItem(QWidget *widget, int stretch = 0)
            : widget(widget)
            , stretch(stretch)
        {}
        CardItem(QLayout *layout, int stretch = 0)
            : layout(layout)
            , stretch(stretch)
        {}
        static CardItem space(int share)
        {
            return CardItem(static_cast<QWidget *>(nullptr), share);
        }

        QWidget *widget = nullptr;
        QLayout *layout = nullptr;
        int stretch = 0;
    };
    // The items side by side, or one under the other, `gap` apart.
    static QHBoxLayout *cardRow(int gap, const QList<CardItem> &items);
    static QVBoxLayout *cardColumn(int gap, const QList<CardItem> &items);
    static void fillCardBox(QBoxLayout *box, int gap, const QList<CardItem> &items);

    // A text field bound to `path` that the lock makes read-only.
    ZavoTextForm *lockedTextField(const QString &path, const QString &label, int maxLength);
    // Sets m_readOnly and locks or frees the text fields, the selectors, the
    // delivery date and the discount.
    void lockFields(bool readOnly);
    // Writes a picked customer or supplier address into the delivery fields.
    template<class Address>
    void writeDeliveryFields(const Address &address)
    {
        valueOnChange(FormValue(address.name), QStringLiteral("deliveryName"));
        valueOnChange(FormValue(address.address1), QStringLiteral("deliveryAddress1"));
        valueOnChange(FormValue(address.address2), QStringLiteral("deliveryAddress2"));
        valueOnChange(FormValue(address.address3), QStringLiteral("deliveryAddress3"));
        valueOnChange(FormValue(address.zipcode), QStringLiteral("deliveryZipCode"));
        valueOnChange(FormValue(address.city), QStringLiteral("deliveryCity"));
        valueOnChange(FormValue(address.countryId), QStringLiteral("deliveryCountryId"));
    }
    // Address 1, zip code and city as typed, with `countryName`.
    QStringList typedDeliveryParts(const std::optional<QString> &countryName) const;

    // The locked invoice date and the delivery date, both named as the
    // document's keys.
    void buildDateFields();
    void showDates(const std::optional<ZavoDateTime> &delivery, const std::optional<ZavoDateTime> &invoiceDate);
    // The discount written as "discount", none when blank.
    void buildDiscountField(const QString &label);
    void showDiscount(const std::optional<double> &discount);

    // The row the print chips go in, "printChips".
    QWidget *buildPrintChips();
    void showPrintChips(const QStringList &chips);

    // One line per credit note detail: its label (followed by `labelSuffix`)
    // and its bold value.
    QList<QWidget *> buildCreditNoteLines(const QString &labelSuffix, int labelStretch, int valueStretch);
    // Each text elided in its line, whole in its tool tip.
    void showCreditNoteTexts(const QStringList &texts);

    ZavoShadowContainer *buildMapCard();
    // The "Taxes" card; its information button runs `openInfo`.
    ZavoShadowContainer *buildTaxCard(std::function<void()> openInfo);
    // Replaces the tax panel only when the VAT or the profile changed; regimes
    // that could not be read (`vatUnread`) are said so in the VAT's place.
    void showTaxPanel(const std::optional<ValueItem> &vat,
                      bool vatUnread,
                      const std::optional<TaxPanelProfile> &profile);

    bool m_readOnly = false;
    QList<QPointer<ZavoTextForm>> m_fields;            // read-only when locked
    QList<QPointer<ZavoTextFormSelector>> m_selectors; // idem
    ZavoDateFormField *m_invoiceDate = nullptr;
    ZavoDateFormField *m_deliveryDate = nullptr;
    ZavoNumberForm *m_discount = nullptr;
    QWidget *m_chips = nullptr;
    QList<ZavoChip *> m_chipList;
    QList<QLabel *> m_creditNoteValues;
    QAbstractButton *m_changeAddress = nullptr;
    QAbstractButton *m_taxInfo = nullptr;
    QVBoxLayout *m_taxHolder = nullptr;
    ZavoTaxPanel *m_taxPanel = nullptr;
    DeliveryMapView *m_mapView = nullptr;
};

} // namespace zavo
