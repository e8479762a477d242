#pragma once

// The form of one conditional price: code and name, the price rule (type,
// priority, condition type, value, validity), the customer side and the
// product side. A new record is created; an existing one is updated or
// deleted. The dialog closes once the server has taken the request; a refusal
// is shown and the form stays as it was.
#include "models/tariff/tariff_conditional_price.h"
#include "models/value_list/e_type_list.h"
#include "models/zavo_dto/zavo_response_dto.h"
#include "helpers/typed_data_guard.h"
#include "pages/tariff/tariff_conditional_labels.h"

#include <QFuture>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace zavo {

class TariffChoiceField;
class ZavoDateFormField;
class ZavoElevatedButton;
class ZavoNumberForm;
class ZavoNumberTextInputFormatter;
class ZavoTextForm;
class ZavoTextFormSelector;

// The editable part of a conditional price, as the form holds it.
struct TariffConditionalDraft
{
    QString code;
    QString name;
    std::optional<QString> type;
    std::optional<int> priority;
    std::optional<QString> priceType;
    std::optional<double> value;
    std::optional<ZavoDateTime> validFrom;
    std::optional<ZavoDateTime> validTo;
    std::optional<QString> customerType;
    std::optional<qint64> customerSideId;
    QString customerSideText;
    std::optional<qint64> customerFamilyId;
    std::optional<QString> productType;
    std::optional<qint64> productSideId;
    QString productSideText;
    std::optional<qint64> productCategoryId;
    std::optional<qint64> productFamilyId;

    // The working copy of an existing record.
    static TariffConditionalDraft fromRecord(const TariffConditionalPrice &record);
    // The bodies; none while a side or the value is missing.
    std::optional<TariffConditionalPriceCreate> create() const;
    std::optional<TariffConditionalPriceUpdate> update(const TariffConditionalPrice &record) const;

    bool operator==(const TariffConditionalDraft &) const = default;
};

class TariffConditionalPriceView : public QWidget, public DialogEdits
{
    Q_OBJECT
public:
    explicit TariffConditionalPriceView(std::optional<TariffConditionalPrice> record,
                                        QWidget *parent = nullptr);

    bool isNew() const { return !m_record.has_value(); }
    const TariffConditionalDraft &draft() const { return m_draft; }
    // The working copy differs from what the form opened with (asked by the
    // dialog's guard once the field being typed in has committed).
    bool holdsEdits() const override { return !(m_draft == m_opened); }
    // The price types offered for the chosen type, in menu order.
    static QStringList offeredPriceTypes(const std::optional<QString> &type);
    // The rule of the value typed for a price type.
    static std::shared_ptr<const ZavoNumberTextInputFormatter> valueFormatOf(
        const std::optional<QString> &priceType);

    void setType(const std::optional<QString> &type);
    void setPriceType(const std::optional<QString> &priceType);
    void setCustomerType(const std::optional<QString> &type);
    void setProductType(const std::optional<QString> &type);
    void chooseCustomer(const Customer &customer);
    void chooseProduct(const Product &product);

    void onNewConditionalPrice();
    void onUpdateConditionalPrice();
    void onDeleteConditionalPrice();
    void showTariffAudit();

    ZavoTextForm *codeField() const { return m_code; }
    ZavoTextForm *nameField() const { return m_name; }
    TariffChoiceField *typeField() const { return m_type; }
    ZavoNumberForm *priorityField() const { return m_priority; }
    TariffChoiceField *priceTypeField() const { return m_priceType; }
    ZavoNumberForm *valueField() const { return m_value; }
    ZavoDateFormField *fromField() const { return m_from; }
    ZavoDateFormField *toField() const { return m_to; }
    TariffChoiceField *customerTypeField() const { return m_customerType; }
    TariffChoiceField *productTypeField() const { return m_productType; }
    QWidget *customerSide() const { return m_customerSide; }
    QWidget *productSide() const { return m_productSide; }
    ZavoElevatedButton *saveButton() const { return m_save; }
    ZavoElevatedButton *deleteButton() const { return m_delete; }
    ZavoElevatedButton *historyButton() const { return m_history; }

signals:
    void answered(bool ok);

protected:
    bool event(QEvent *event) override;

private:
    QWidget *buildPricePart();
    // The card of one side of the condition, customers' or products': its
    // application type and the part under it that the type chooses.
    struct ApplicationPart
    {
        QString title;
        QString typeLabel;
        CodeLabels types;
        QString name;
        std::optional<QString> chosen;
        TariffChoiceField *TariffConditionalPriceView::*type;
        QWidget *TariffConditionalPriceView::*side;
        void (TariffConditionalPriceView::*setType)(const std::optional<QString> &);
    };
    QWidget *buildApplicationPart(const ApplicationPart &part);
    QWidget *buildCustomerPart();
    QWidget *buildProductPart();
    void buildCustomerSelectionPart();
    void buildProductSelectionPart();
    // A side's fields are made again when its type changes, after the rest of
    // the form: Tab still goes from each type through its side's fields, then
    // on to what follows the side.
    void chainSideStops();
    ZavoTextFormSelector *selector(QWidget *parent,
                                   const QString &label,
                                   ETypeList kind,
                                   std::optional<qint64> id,
                                   std::optional<qint64> parentId,
                                   bool needsParent,
                                   std::function<void(const std::optional<ValueItem> &)> chosen,
                                   bool required = false);
    bool validateFields();
    void refreshPrice();
    void send(QFuture<ZavoResponseDTO<TariffConditionalPrice>> call);
    void sendDeletion(qint64 id);
    // The answer to a save or a deletion: done, the dialog closes.
    void finishSend(bool done);
    void onCustomerSelection();
    void onProductSelection();

    std::optional<TariffConditionalPrice> m_record;
    TariffConditionalDraft m_draft;
    TariffConditionalDraft m_opened; // the draft as the form opened
    std::shared_ptr<const ZavoNumberTextInputFormatter> m_valueFormat;
    std::shared_ptr<const ZavoNumberTextInputFormatter> m_priorityFormat;
    bool m_sending = false;

    ZavoTextForm *m_code = nullptr;
    ZavoTextForm *m_name = nullptr;
    TariffChoiceField *m_type = nullptr;
    ZavoNumberForm *m_priority = nullptr;
    TariffChoiceField *m_priceType = nullptr;
    ZavoNumberForm *m_value = nullptr;
    QWidget *m_valueRow = nullptr;
    QLabel *m_valueLabel = nullptr;
    ZavoDateFormField *m_from = nullptr;
    ZavoDateFormField *m_to = nullptr;
    TariffChoiceField *m_customerType = nullptr;
    TariffChoiceField *m_productType = nullptr;
    QWidget *m_customerSide = nullptr;
    QWidget *m_productSide = nullptr;
    ZavoTextFormSelector *m_productFamily = nullptr; // of a family's or sub-family's side
    ZavoTextFormSelector *m_productSubFamily = nullptr;
    ZavoElevatedButton *m_save = nullptr;
    ZavoElevatedButton *m_delete = nullptr;
    ZavoElevatedButton *m_history = nullptr;
};

} // namespace zavo
