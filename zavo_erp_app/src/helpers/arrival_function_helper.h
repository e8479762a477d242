#pragma once

#include "components/data_list/search/search_filter_field.h"
#include "models/arrival/arrival_detail.h"
#include "models/arrival/arrival_header.h"
#include "models/common/line_error_result.h"
#include "models/json/zavo_date_time.h"
#include "models/sale/sale_enums.h"
#include "models/stock/lot.h"

#include <QFuture>
#include <QList>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace zavo {

class ArrivalDetailChangeNotifier;
struct Product;
struct UpdateArrivalDetail;

// The summary of the line being received, shown at the top of the
// traceability forms.
struct ArrivalTraceabilityLine
{
    QString productCode;
    std::optional<QString> label1;
    std::optional<QString> lotCode;
    std::optional<double> buyQuantity;
    std::optional<QString> buyUnitName;

    bool operator==(const ArrivalTraceabilityLine &) const = default;
};

// Actions on purchase documents that several pages start.
class ArrivalFunctionHelper
{
public:
    ArrivalFunctionHelper() = delete;

    // The new purchase document dialog: "New quote" for a quote, "New arrival"
    // for a confirmed document, "New order" otherwise. Completes with the
    // created document, or none when the dialog was closed without creating one.
    static QFuture<std::optional<ArrivalHeader>> newOrder(QWidget *context, OrderStatusEnum status);
    static QString newOrderTitle(OrderStatusEnum status);

    // Appends the arrivals list's filter fields: status, origin, supplier,
    // product, amounts, invoice number and dates, order reference.
    static QFuture<void> initArrivalFilters(std::shared_ptr<QList<SearchFilterField>> fields);

    // The document being edited is a quote (its status letter is "Q").
    static bool isQuote(const QString &documentStatus) { return documentStatus == u"Q"; }
    // The open document is a quote ("Q") / validated ("V"); false while none is loaded.
    static bool isQuote(const ArrivalDetailChangeNotifier &editState);
    static bool isValidated(const ArrivalDetailChangeNotifier &editState);

    // The values of a line's current layer: the quote snapshot while the
    // line is a quote ("Q"), the order snapshot while it is ordered ("N"),
    // its own values otherwise. A missing snapshot gives missing values,
    // except for the product code and the first label, which fall back to
    // the line's own. The getters that take `status` read the layer it names
    // ("Q", "N", "C" for the line's own); any other text leaves the choice to
    // the line's status. No getter rounds, and the weight is the stored one
    // (net: the tare is never taken off again).
    static QString getArrivalDetailProductCode(const ArrivalDetail &line, const QString &status = {});
    static std::optional<QString> getArrivalDetailLabel1(const ArrivalDetail &line,
                                                         const QString &status = {});
    static std::optional<QString> getArrivalDetailLabel2(const ArrivalDetail &line);
    static std::optional<QString> getArrivalDetailSupplierLot(const ArrivalDetail &line);
    // A quote has no lot: "".
    static std::optional<QString> getArrivalDetailLotCode(const ArrivalDetail &line,
                                                          const QString &status = {});
    static std::optional<QString> getArrivalDetailFiscalStatus(const ArrivalDetail &line);
    static std::optional<double> getArrivalDetailBox(const ArrivalDetail &line);
    static std::optional<double> getArrivalDetailUnit(const ArrivalDetail &line);
    static std::optional<double> getArrivalDetailWeight(const ArrivalDetail &line);
    static std::optional<double> getArrivalDetailTare(const ArrivalDetail &line);
    static std::optional<double> getArrivalDetailVolume(const ArrivalDetail &line);
    // The quantity in the measure of the line's own buy unit base ("W", "B",
    // "U", "V"); none for another base or without product snapshot.
    static std::optional<double> getArrivalDetailBuyQuantity(const ArrivalDetail &line,
                                                             const QString &status = {});
    static std::optional<qint64> getArrivalDetailBuyQuantityDecimal(const ArrivalDetail &line);
    static std::optional<double> getArrivalDetailPriceEntry(const ArrivalDetail &line);
    static std::optional<double> getArrivalDetailDiscount(const ArrivalDetail &line);
    // The entered price less its discount percentage.
    static std::optional<double> getArrivalDetailNetPrice(const ArrivalDetail &line,
                                                          const QString &status = {});
    static std::optional<qint64> getArrivalDetailPriceDecimal(const ArrivalDetail &line);
    static bool getArrivalDetailIsFree(const ArrivalDetail &line);
    static std::optional<double> getArrivalDetailVatRate(const ArrivalDetail &line);
    static std::optional<double> getArrivalDetailAmountExcludingVat(const ArrivalDetail &line);
    static std::optional<double> getArrivalDetailPriceExcludingVat(const ArrivalDetail &line);
    static std::optional<double> getArrivalDetailPriceExcludingVatAndTax(const ArrivalDetail &line);
    static std::optional<double> getArrivalDetailPriceExcludingVatIncludingTax(
        const ArrivalDetail &line);

    // A new, unsaved line of the open document for the product: priced from
    // the supplier's first reference (else the base tariff), with its order
    // snapshot, product snapshot and a blank lot carrying the product's
    // attributes. None while no document is loaded or when the product lacks
    // a buy, order or sell unit.
    static std::optional<ArrivalDetail> arrivalDetailFromProduct(
        const ArrivalDetailChangeNotifier &editState, const Product &product);

    // The body that receives a line as it stands: the ordered quantities,
    // price, discount and fiscal status for an "N" line, its own values
    // otherwise; the stored weight (already net) with the line's own tare.
    static UpdateArrivalDetail confirmationBody(const ArrivalDetail &line);
    // The summary of a line for a status (the line's own when empty).
    static ArrivalTraceabilityLine traceabilityLine(const ArrivalDetail &line,
                                                    const QString &status = {});
    // The line's lot attributes of one model ("FISH", "MEAT"), in lot order.
    static QList<LotAttribute> lotAttributesOfModel(const ArrivalDetail &line,
                                                    const QString &modelCode);
    // Copies the answered values of a traceability form into the line's lot
    // attributes of the same code and model (the open text stays).
    static void applyTraceabilityAnswers(ArrivalDetail &line, const QList<LotAttribute> &answers);
    // A seafood line of wild catch ("SAUVAGE") or a meat line being
    // confirmed asks its traceability form first.
    static bool needsTraceabilityForm(const ArrivalDetail &line, const QString &status);

    // The seafood or meat form (model "FISH" or "MEAT") in its dialog, given
    // the line's attributes of that model and the summary; completes with
    // the answered attributes, or none when dismissed. The pages install it
    // at start-up; without it no form can be answered and the trigger stops.
    using TraceabilityForm = std::function<QFuture<std::optional<QList<LotAttribute>>>(
        QWidget *context,
        const QString &modelCode,
        const QList<LotAttribute> &attributes,
        const ArrivalTraceabilityLine &summary)>;
    static void setTraceabilityForm(TraceabilityForm form);

    // The traceability trigger for a line about to take `status`: opens the
    // seafood or meat form when needed and keeps its answers on the line.
    // True to go on, false when the form was dismissed.
    static QFuture<bool> onCheckProductDefinitionCodeAction(QWidget *context,
                                                            ArrivalDetail &line,
                                                            const QString &status,
                                                            const QString &valueStatus = {});
    static QFuture<bool> productFishAction(QWidget *context,
                                           ArrivalDetail &line,
                                           const ArrivalTraceabilityLine &summary);
    static QFuture<bool> productMeatAction(QWidget *context,
                                           ArrivalDetail &line,
                                           const ArrivalTraceabilityLine &summary);

    // Confirms one line; none on success.
    static QFuture<std::optional<LineErrorResult>> onConfirmDetail(QWidget *context,
                                                                   const ArrivalDetail &line);
    // Asks the traceability forms of every line first (a dismissed form ends
    // the batch before anything is sent), then confirms the lines one by one
    // behind the progress dialog. True when every line was confirmed.
    static QFuture<bool> confirmDetails(QWidget *context, QList<ArrivalDetail> lines);
    // Deletes one line; none on success.
    static QFuture<std::optional<LineErrorResult>> onDeleteDetail(QWidget *context,
                                                                  const ArrivalDetail &line);
    // Deletes the lines one by one behind the progress dialog (the caller
    // has asked). True when every deletion succeeded.
    static QFuture<bool> deleteDetails(QWidget *context, const QList<ArrivalDetail> &lines);
    // The information sheets of the line editor, opened as dialogs.
    static void displayStockInfo(QWidget *context,
                                 qint64 productId,
                                 const QString &productCode,
                                 const std::optional<QString> &label1);
    static void displayLotInfo(QWidget *context, qint64 lotId, bool attributesEditable);
    static QFuture<void> displayLineErrorResult(QWidget *context,
                                                const QList<LineErrorResult> &errors);
    // A warning toast when both dates are known and the delivery is not after
    // the last inventory that counted the stock; completes at once.
    static QFuture<void> warnCheckLastInventoryDate(QWidget *context,
                                                    const std::optional<ZavoDateTime> &lastInventoryDate,
                                                    const std::optional<ZavoDateTime> &deliveryDate);
    // Asks whether the entry in progress is to be dropped: true only on yes.
    static QFuture<bool> warnReset(QWidget *context);
    // The warning's subtitle, both dates as "HH:mm dd/MM/yyyy".
    static QString lastInventoryWarningDetail(const ZavoDateTime &lastInventoryDate,
                                              const ZavoDateTime &deliveryDate);

    // The new supplier credit note dialog ("New credit note"); the created
    // document is opened in the arrival editor like a new order.
    static QFuture<std::optional<ArrivalHeader>> newCreditNote(QWidget *context);
    // Opens a created document at "/arrival/detail" while `context` is still
    // shown; completes with the header once the editor is left (at once when
    // nothing is opened).
    static QFuture<std::optional<ArrivalHeader>> openCreated(QWidget *context,
                                                             std::optional<ArrivalHeader> header);
    // The last inventory that counted the stock of the line's warehouse: of
    // its lot (its product when managed by batch), ordered ("N") or received
    // ("C"); none for a quote line. Another `status` lets the line's own decide.
    static std::optional<ZavoDateTime> getLastInventoryDate(const ArrivalDetail &line,
                                                            const QString &status);
};

} // namespace zavo
