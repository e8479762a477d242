#pragma once

// The editing model of one line of a sales document, behind every line form,
// dialog and fast-grid row. It keeps a working copy of the line, turns each
// committed field text into a value of it, derives the quantities that follow
// from the product's packaging, recomputes the net unit price and the amount,
// writes the results back into the fields and says (changed()) whether the
// line holds unsaved changes. It edits the line's own values; the status it
// sends says which layer they are for.
//
// Confirmation mode enters delivered values (the sell unit is the target
// quantity, the line goes as "C" or "R", a batch-managed product needs a lot).
// Tare mode enters weights gross of tare: the weight field holds the gross
// weight, boxes fill the tare from the packaging, and the net weight is sent
// with the tare. A stored weight is always net of its tare.
#include "components/line_editing/line_editor.h"
#include "components/line_editing/line_validation_error.h"
#include "models/product/product.h"
#include "models/sale/sale_detail.h"
#include "models/sale/sale_remainder.h"
#include "models/tariff/tariff_product.h"
#include "pages/sale/sale_detail_view/line_editing/sale_line_fields.h"
#include "pages/sale/sale_detail_view/line_editing/sale_line_payload.h"

#include <QFuture>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace zavo {

class SaleDetailChangeNotifier;

// The quantity the target-quantity field edits.
enum class SaleLineQuantity { box, weight, unit, volume };

class SaleLineEditor : public LineEditor
{
    Q_OBJECT
public:
    // A blank product line of the open document; nothing is computed or written.
    static std::unique_ptr<SaleLineEditor> forNew(bool confirmationMode,
                                                  SaleLineFields &fields,
                                                  SaleDetailChangeNotifier &notifier,
                                                  bool tareEnabled);
    // A saved line, its current layer copied into the working values.
    static std::unique_ptr<SaleLineEditor> forExisting(bool confirmationMode,
                                                       SaleLineFields &fields,
                                                       const SaleDetail &line,
                                                       SaleDetailChangeNotifier &notifier,
                                                       bool tareEnabled);

    SaleDetailChangeNotifier &notifier() const { return *m_notifier; }
    bool confirmationMode() const { return m_confirmationMode; }
    bool tareEnabled() const { return m_tareEnabled; }
    SaleLineFields &fields() const { return *m_fields; }
    SaleDetail &detail() { return m_detail; }
    const SaleDetail &detail() const { return m_detail; }
    const SaleDetail &savedDetail() const { return m_savedDetail; }
    const std::optional<Product> &product() const { return m_product; }
    const SaleLineFormatters &formatters() const { return m_formatters; }
    bool isComment() const { return m_isComment; }
    double netUnitPrice() const { return m_netUnitPrice; }
    double lineAmount() const { return m_lineAmount; }

    // A back-order prepared by the line views, sent with the next save.
    std::optional<SaleRemainder> pendingRemainder;
    // Price and discount kept while the line is free.
    std::optional<double> stashedPriceEntry;
    std::optional<double> stashedDiscount;

    bool awaitingProduct() const;
    // A fish product sold by weight: billed on the net weight, the waste aside.
    bool hasNetWeightBilling() const;
    SaleLineQuantity quantityField() const;
    std::optional<double> targetQuantity() const;
    const ZavoNumberTextInputFormatter &targetQuantityFormatter() const;
    double grossUnitPrice() const;
    bool isRemainderLine() const;
    bool needsResetBeforeTotal() const;

    // Entry handlers: each takes the committed text of its field.
    void onLabel1Submitted(const QString &text);
    void onLabel2Submitted(const QString &text);
    void onPreparation1Submitted(const QString &text);
    void setTargetQuantity(const QString &text);
    void onBoxSubmitted(const QString &text);
    void onUnitSubmitted(const QString &text);
    void onWeightSubmitted(const QString &text);
    void onTareSubmitted(const QString &text);
    void onGrossWeightSubmitted(const QString &text);
    void onPriceEntrySubmitted(const QString &text);
    void onGrossPriceSubmitted(const QString &text);
    void onDiscountSubmitted(const QString &text);

    // Hands the field's text to its handler; fields without one do nothing.
    void commitField(LineField &field);
    // Commits the first field (in the fields' order) that holds the focus.
    void commitFocusedField();

    // Builds the line from the product. A product lacking one of its default
    // units is refused: the text to show comes back and nothing changes.
    std::optional<QString> attachProduct(const Product &product,
                                         const std::optional<TariffProduct> &tariffProduct,
                                         std::optional<double> lastSoldPrice = std::nullopt);
    void startComment(const QString &text);
    void applyLot(const Lot &lot,
                  const std::optional<TariffProduct> &tariffProduct,
                  bool replaceProduct);
    void clearLot();
    void applyNetWeightBillingDefault();
    void toggleNetWeightInvoicing();
    void toggleIsFree();
    // The customer's tariff price of the product attached in this editing.
    std::optional<double> computeTariffPrice() const;
    void applyGrossUnitPrice(double price);
    void recompute();
    void syncFields();
    void syncComputedFields();
    void revert();

    bool isLotRequired() const;
    bool isLotRequiredAndEmpty() const;
    QList<LineValidationError> validate() const;
    // The message of a refused quantity ("quantity_required", "priced_quantity_required").
    QString quantityRefusal(const LineValidationError &error) const;
    // The field a refusal sends the focus to (the quantity typed first for a
    // quantity); null when it names none.
    LineField *fieldInError(const LineValidationError &error) const;
    // The quantity the line is priced on (the weight and its waste for goods bought by weight).
    double pricedQuantity() const;
    SaleLinePayload derivePayload() const;
    // Creates or updates the line; does not validate. A product line without
    // product is never sent. The future is cancelled when the editor goes.
    QFuture<LineSaveResult> save();

    // A new ordered product line of the document, still without product.
    static SaleDetail blankLine(qint64 headerId);

    // The refusal of a product lacking a default unit.
    static QString missingUnitsMessage();
    // The refusal of a product line without product.
    static QString missingProductMessage();

private:
    SaleLineEditor(bool confirmationMode,
                   SaleLineFields &fields,
                   SaleDetailChangeNotifier &notifier,
                   bool tareEnabled,
                   SaleDetail line);

    void loadExisting();
    bool customerInvoicesOnNetWeight() const;
    bool onQuote() const;
    QString pricedUnitName() const;
    QList<double> quantitySnapshot() const;
    void showQuantity(LineField &field, double value, const ZavoNumberTextInputFormatter &formatter);
    void storeText(std::optional<QString> &member, const QString &text);
    void storeAmount(std::optional<double> &member, const QString &text);
    // The weight the packaging gives (net); in tare mode the field holds the gross.
    void showPackagedWeight(double netWeight);
    // The gross weight never below the net one; the field shows the raised value.
    double grossAtLeast(double gross, double weight);
    // The quantity the line is priced on, where the one typed does not give
    // it: a bottle's volume from its pieces, the pieces of a piece product
    // from a typed weight.
    void followPricedUnit(bool weightTyped);
    // After a quantity entry: the amounts again, dirty when a quantity moved.
    void settleQuantities(const QList<double> &before);
    double wasteBetween(double gross, double weight) const;
    double weighed(double weight) const;
    // In tare mode, the working weight less its tare.
    double netWeight() const;
    const SaleDetailExtension *extension() const;

    SaleDetailChangeNotifier *m_notifier;
    bool m_confirmationMode;
    bool m_tareEnabled;
    SaleLineFields *m_fields;
    SaleDetail m_detail;
    SaleDetail m_savedDetail;
    std::optional<Product> m_product;
    SaleLineFormatters m_formatters;
    bool m_isComment = false;
    double m_netUnitPrice = 0;
    double m_lineAmount = 0;
};

} // namespace zavo
