/*
 * Reads the values of a sale line from the record that is active for its status, and runs the
 * reset and delete actions on one line. Getters other than the lot one go through saleLineValue,
 * which picks the quote snapshot, the order snapshot or the line itself, so a getter mainly names
 * a field and its fallback. The two actions ask for confirmation where needed, send the change
 * under the loading overlay and complete with true only when it was made. They outlive the call
 * that starts them, so the widget is held through a QPointer and tested again before anything is
 * sent.
 */
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/discount_range.h"
#include "helpers/document_line_fields.h"
#include "helpers/sale_function_helper.h"
#include "l10n/tx.h"
#include "services/sale/sale_service.h"

#include <QPointer>
#include <QWidget>

namespace zavo {

namespace {

// The quote and order layers are the snapshots quoteDetail and orderDetail hanging from the line;
// own is the line's own fields.
enum class SaleLineLayer { quote, order, own };

// An explicit "Q", "N" or "C" names the layer; any other text leaves the
// choice to the line's status.
SaleLineLayer saleLineLayerOf(const SaleDetail &line, const QString &status = {})
{
    if (status == u"Q")
        return SaleLineLayer::quote;
    if (status == u"N")
        return SaleLineLayer::order;
    if (status == u"C")
        return SaleLineLayer::own;
    // Without a usable override the line decides. On a line with status "N", passing "C" reads the
    // line's own fields, while passing "R" or nothing reads the order snapshot.
    if (line.status == u"Q")
        return SaleLineLayer::quote;
    if (line.status == u"N")
        return SaleLineLayer::order;
    // Everything but "Q" and "N" ends here, so "R" and an empty status read the line itself.
    return SaleLineLayer::own;
}

// The member of the active layer; a missing snapshot gives nothing. The
// three records name the shared fields alike, so one accessor serves them.
template<class Read>
auto saleLineValue(const SaleDetail &line, Read read, const QString &status = {})
    -> decltype(read(line))
{
    switch (saleLineLayerOf(line, status)) {
    case SaleLineLayer::quote:
        if (line.quoteDetail)
            return read(*line.quoteDetail);
        // An absent snapshot gives an empty result and not the line's own value, so a caller can
        // tell the two apart. Getters that want the line's value instead add that fallback
        // themselves.
        return {};
    case SaleLineLayer::order:
        if (line.orderDetail)
            return read(*line.orderDetail);
        return {};
    case SaleLineLayer::own:
        break;
    }
    return read(line);
}

// An empty value stays empty and does not become 0.
std::optional<double> saleLineRoundedToCents(std::optional<double> value)
{
    if (!value)
        return value;
    // Rounding goes through text with two decimals: 12.3456 becomes "12.35", then 12.35. Both
    // conversions use the C locale, so a decimal comma in the user's settings cannot break the way
    // back.
    return QString::number(*value, 'f', 2).toDouble();
}

std::optional<QString> saleLineWithOwnFallback(std::optional<QString> layered,
                                               const std::optional<QString> &own)
{
    // Only an absent value falls back. A snapshot that holds an empty string counts as a value and
    // is returned as it is.
    if (layered)
        return layered;
    return own;
}

} // namespace

QString SaleFunctionHelper::getSaleDetailProductCode(const SaleDetail &line)
{
    // The explicit return type makes an absent snapshot come out as an empty optional, which the
    // test below needs.
    const auto code = saleLineValue(line, [](const auto &layer) -> std::optional<QString> {
        return layer.productCode;
    });
    return code && !code->isEmpty() ? *code : line.productCode; // a snapshot keeps "" for none
}

std::optional<QString> SaleFunctionHelper::getSaleDetailLabel1(const SaleDetail &line)
{
    // When the active snapshot has no label, or there is no snapshot, the line's own label is
    // used. The second label and both preparation instructions follow the same rule.
    return saleLineWithOwnFallback(saleLineValue(line, [](const auto &l) { return l.label1; }),
                                   line.label1);
}

std::optional<QString> SaleFunctionHelper::getSaleDetailLabel2(const SaleDetail &line)
{
    return saleLineWithOwnFallback(saleLineValue(line, [](const auto &l) { return l.label2; }),
                                   line.label2);
}

std::optional<QString> SaleFunctionHelper::getSaleDetailPreparationInstructions1(
    const SaleDetail &line)
{
    return saleLineWithOwnFallback(
        saleLineValue(line, [](const auto &l) { return l.preparationInstructions1; }),
        line.preparationInstructions1);
}

std::optional<QString> SaleFunctionHelper::getSaleDetailPreparationInstructions2(
    const SaleDetail &line)
{
    return saleLineWithOwnFallback(
        saleLineValue(line, [](const auto &l) { return l.preparationInstructions2; }),
        line.preparationInstructions2);
}

std::optional<SaleDetailExtension> SaleFunctionHelper::getSaleDetailExtension(const SaleDetail &line)
{
    auto layered = saleLineValue(line, [](const auto &l) { return l.detailExtension; });
    // The fallback is for the extension as a whole: a snapshot's extension is returned even if
    // some of its fields are empty, and those are not filled in from the line's.
    return layered ? layered : line.detailExtension;
}

std::optional<Lot> SaleFunctionHelper::getSaleDetailLot(const SaleDetail &line)
{
    // The lot does not go through saleLineValue because each layer has its own rule here: none for
    // a quote, a fallback for an order.
    switch (saleLineLayerOf(line)) {
    case SaleLineLayer::quote:
        // This holds even when the line itself carries a lot.
        return std::nullopt; // a quote names no lot
    case SaleLineLayer::order:
        // Both an absent order snapshot and a snapshot without a lot lead to the line's own lot.
        if (line.orderDetail && line.orderDetail->lot)
            return line.orderDetail->lot;
        return line.lot;
    case SaleLineLayer::own:
        break;
    }
    return line.lot;
}

bool SaleFunctionHelper::getSaleDetailIsFree(const SaleDetail &line)
{
    // A quote or order line without its snapshot counts as not free, even if the line's own flag
    // is set.
    return saleLineValue(line, [](const auto &l) -> std::optional<bool> { return l.isFree; })
        .value_or(false);
}

std::optional<QString> SaleFunctionHelper::getSaleDetailSellUnitName(const SaleDetail &line)
{
    // This reads the extension of the active layer without the fallback of getSaleDetailExtension,
    // so a layer without an extension gives no unit name.
    const auto extension = saleLineValue(line, [](const auto &l) { return l.detailExtension; });
    return extension ? extension->defaultSellUnitName : std::nullopt;
}

std::optional<double> SaleFunctionHelper::getSaleDetailSellQuantity(const SaleDetail &line,
                                                                   const QString &status)
{
    // The sell unit is the line's own, whatever layer is read.
    if (!line.detailExtension)
        return std::nullopt;
    // The base code selects which quantity field is read, then the layer decides from which
    // record. With base "U", status "Q", 12 units in the quote snapshot and 10 on the line, the
    // result is 12.
    const QString &base = line.detailExtension->defaultSellUnitBase;
    if (base == u"B")
        return saleLineValue(line, [](const auto &l) { return l.box; }, status);
    if (base == u"U")
        return saleLineValue(line, [](const auto &l) { return l.unit; }, status);
    if (base == u"W")
        return saleLineValue(line, [](const auto &l) { return l.weight; }, status);
    if (base == u"V")
        return saleLineValue(line, [](const auto &l) { return l.volume; }, status);
    // An empty or unknown base gives no quantity, so callers must handle none even when the line
    // has an extension.
    return std::nullopt;
}

// Follows the selection of getSaleDetailSellQuantity but reads the matching "Decimal" fields. It
// takes no override, so the layer comes from the line's status alone. A base code added to one of
// the two methods has to be added to the other to keep them paired.
std::optional<qint64> SaleFunctionHelper::getSaleDetailSellQuantityDecimal(const SaleDetail &line)
{
    if (!line.detailExtension)
        return std::nullopt;
    const QString &base = line.detailExtension->defaultSellUnitBase;
    if (base == u"B")
        return saleLineValue(line, [](const auto &l) { return l.boxDecimal; });
    if (base == u"U")
        return saleLineValue(line, [](const auto &l) { return l.unitDecimal; });
    if (base == u"W")
        return saleLineValue(line, [](const auto &l) { return l.weightDecimal; });
    if (base == u"V")
        return saleLineValue(line, [](const auto &l) { return l.volumeDecimal; });
    return std::nullopt;
}

std::optional<double> SaleFunctionHelper::getSaleDetailTare(const SaleDetail &line)
{
    // For a quote or order line without its snapshot this gives none, not the line's own tare. The
    // plain quantity and price getters that follow behave the same way.
    return saleLineValue(line, [](const auto &l) { return l.tare; });
}

std::optional<double> SaleFunctionHelper::getSaleDetailBox(const SaleDetail &line)
{
    return saleLineValue(line, [](const auto &l) { return l.box; });
}

std::optional<qint64> SaleFunctionHelper::getSaleDetailBoxDecimal(const SaleDetail &line)
{
    return saleLineValue(line, [](const auto &l) { return l.boxDecimal; });
}

std::optional<double> SaleFunctionHelper::getSaleDetailUnit(const SaleDetail &line)
{
    return saleLineValue(line, [](const auto &l) { return l.unit; });
}

std::optional<qint64> SaleFunctionHelper::getSaleDetailUnitDecimal(const SaleDetail &line)
{
    return saleLineValue(line, [](const auto &l) { return l.unitDecimal; });
}

std::optional<qint64> SaleFunctionHelper::getSaleDetailWeightDecimal(const SaleDetail &line)
{
    return saleLineValue(line, [](const auto &l) { return l.weightDecimal; });
}

std::optional<double> SaleFunctionHelper::getSaleDetailWeight(const SaleDetail &line)
{
    return saleLineValue(line, [](const auto &l) { return l.weight; });
}

std::optional<double> SaleFunctionHelper::getSaleDetailWaste(const SaleDetail &line)
{
    return saleLineValue(line, [](const auto &l) { return l.waste; });
}

std::optional<double> SaleFunctionHelper::getSaleDetailVolume(const SaleDetail &line)
{
    return saleLineValue(line, [](const auto &l) { return l.volume; });
}

std::optional<double> SaleFunctionHelper::getSaleDetailPriceEntry(const SaleDetail &line)
{
    // This is the price before the discount; getSaleDetailNetPrice starts from the same field.
    return saleLineValue(line, [](const auto &l) { return l.priceEntry; });
}

std::optional<double> SaleFunctionHelper::getSaleDetailNetPrice(const SaleDetail &line,
                                                               const QString &status)
{
    // Price and discount are read with the same status, so they come from one layer and a quote's
    // price is never combined with the line's own discount.
    const auto price = saleLineValue(line, [](const auto &l) { return l.priceEntry; }, status);
    if (!price)
        return std::nullopt;
    const auto discount = saleLineValue(line, [](const auto &l) { return l.discount; }, status);
    // No discount leaves the price unchanged, whereas no price gives no result at all.
    if (!discount)
        return price;
    // The discount is a percentage: a price of 20 with a discount of 15 gives 20 - 0.15 * 20 = 17.
    // Neither the discount nor the result is rounded here.
    return *price - *discount / 100.0 * *price;
}

std::optional<qint64> SaleFunctionHelper::getSaleDetailPriceDecimal(const SaleDetail &line)
{
    return saleLineValue(line, [](const auto &l) { return l.priceDecimal; });
}

std::optional<double> SaleFunctionHelper::getSaleDetailDiscount(const SaleDetail &line)
{
    // Rounded to two decimals, unlike the raw discount used by getSaleDetailNetPrice. A discount
    // of 33.3333 reads as 33.33 here, so recomputing a net price from this value can differ
    // slightly.
    return saleLineRoundedToCents(saleLineValue(line, [](const auto &l) { return l.discount; }));
}

std::optional<double> SaleFunctionHelper::getSaleDetailPriceExcludingTax(const SaleDetail &line)
{
    return saleLineValue(line, [](const auto &l) { return l.priceExcludingTax; });
}

std::optional<double> SaleFunctionHelper::getSaleDetailAmountExcludingTax(const SaleDetail &line)
{
    // An amount of 99.999 reads as 100, and an absent amount stays absent.
    return saleLineRoundedToCents(
        saleLineValue(line, [](const auto &l) { return l.amountExcludingTax; }));
}

std::optional<double> SaleFunctionHelper::getSaleDetailPurchasePrice(const SaleDetail &line,
                                                                    const QString &status)
{
    // The override allows reading another layer than the current one: "N" on a confirmed line
    // gives the order snapshot's purchase price, or none without that snapshot. The VAT rate
    // getter works alike.
    return saleLineValue(line, [](const auto &l) { return l.purchasePrice; }, status);
}

std::optional<double> SaleFunctionHelper::getSaleDetailCostExtendedPrice(const SaleDetail &line)
{
    return saleLineValue(line, [](const auto &l) { return l.costExtendedPrice; });
}

std::optional<double> SaleFunctionHelper::getSaleDetailVatRate(const SaleDetail &line,
                                                              const QString &status)
{
    return saleLineValue(line, [](const auto &l) { return l.vatRate; }, status);
}

bool SaleFunctionHelper::getSaleDetailIsNetWeightPrice(const SaleDetail &line)
{
    // No snapshot and an unset flag both read as false.
    return saleLineValue(line,
                         [](const auto &l) -> std::optional<bool> { return l.isNetWeightPrice; })
        .value_or(false);
}

// ---- single-line actions ---------------------------------------------------------
namespace {

// Runs the change under the loading overlay; true once the server made it. A
// refusal, or an answer that does not carry the change, gets a red notice.
template<class T, class Send>
QFuture<bool> saleLineChangeUnderOverlay(QPointer<QWidget> context, Send send)
{
    // The ticket is taken before the request starts and identifies the overlay to close when the
    // reply arrives.
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(context.data());
    return send().then([context, ticket](const ZavoResponseDTO<T> &reply) {
        // The overlay goes first, so that a notice raised by changeMade does not appear beneath
        // it.
        DialogHelper::hideLoadingDialog(ticket);
        return changeMade(reply, context.data());
    });
}

} // namespace

bool SaleFunctionHelper::isConfirmedLine(const SaleDetail &line)
{
    return line.status == u"C" || line.status == u"R";
}

std::optional<LineValidationError> SaleFunctionHelper::firstBlockingError(
    const QList<LineValidationError> &errors)
{
    // Errors are taken in list order. A list of "lot_required" then "negative_price" gives
    // "negative_price"; a list with only "lot_required" gives none, so a line still waiting for
    // its lot is not blocked.
    for (const LineValidationError &error : errors)
        if (error.code != u"lot_required")
            return error;
    return std::nullopt;
}

QFuture<void> SaleFunctionHelper::showBlockingError(QWidget *context,
                                                    const LineValidationError &error,
                                                    const QString &message)
{
    // The field is tested before the codes, so an error on the quantity shows the caller's message
    // whatever its code. The other branches ignore that message and use their own text.
    if (error.field == u"quantity")
        return DialogHelper::error(context, message, document_line::nothingTitle());
    if (error.code == u"zero_price_not_free")
        return DialogHelper::error(context,
                                   QStringLiteral("Le prix unitaire ne peut pas être à zéro. "
                                                  "Activez « Gratuit » pour une ligne offerte."),
                                   QStringLiteral("Prix requis"));
    if (error.code == u"negative_price")
        return DialogHelper::error(context,
                                   tx("The unit price cannot be negative: check the price and the "
                                      "conditions of the customer's tariff.",
                                      "Le prix unitaire ne peut pas être négatif : vérifiez le prix et "
                                      "les conditions du tarif du client."),
                                   tx("Invalid price", "Prix invalide"));
    if (error.code == u"discount_out_of_range")
        return DialogHelper::error(context, discountRangeMessage(), tx("Discount", "Remise"));
    // A code without a text of its own is shown as it stands.
    return DialogHelper::error(context, error.code, tx("Error", "Erreur"));
}

QFuture<bool> SaleFunctionHelper::confirmAndResetDetail(QWidget *context, const SaleDetail &line)
{
    QPointer<QWidget> guard(context);
    // The id is copied because the line is only a reference and may be gone by the time the user
    // answers.
    const qint64 lineId = line.id;
    auto reset = [guard, lineId]() -> QFuture<bool> {
        // The widget may have been destroyed while the question was open; then nothing is sent and
        // the result is false.
        if (!guard)
            return QtFuture::makeReadyFuture(false);
        return saleLineChangeUnderOverlay<SaleDetail>(guard, [lineId] { return SaleService::resetDetail(lineId); });
    };
    // Only a line whose original status is "C" needs the question, since resetting it deletes it.
    // Others are reset at once.
    if (line.statusOrigin != u"C")
        return reset();
    const QString message = tx("The line has been created and confirmed, it will be deleted.",
                               "La ligne a été créé en confirmé, elle sera supprimée.")
                            + QLatin1Char('\n') + tx("Continue ?", "Continuer ?");
    return DialogHelper::confirm(context, message, QStringLiteral("Confirmation"))
        .then([reset](std::optional<bool> answer) {
            // A refusal and a dialog closed without an answer both give false. Each branch returns
            // a future, so the nested result is flattened by unwrap into the one the caller waits
            // for.
            return answer == true ? reset() : QtFuture::makeReadyFuture(false);
        })
        .unwrap();
}

QFuture<bool> SaleFunctionHelper::confirmAndDeleteDetail(QWidget *context, qint64 detailId)
{
    QPointer<QWidget> guard(context);
    return DialogHelper::confirm(context,
                                 tx("Are you sure you want to delete this line?",
                                    "Voulez-vous vraiment supprimer cette ligne ?"),
                                 QStringLiteral("Confirmation"))
        .then([guard, detailId](std::optional<bool> answer) -> QFuture<bool> {
            // An empty answer also differs from true, so only an explicit yes with the widget
            // still alive reaches the server.
            if (answer != true || !guard)
                return QtFuture::makeReadyFuture(false);
            return saleLineChangeUnderOverlay<bool>(guard,
                                                    [detailId] { return SaleService::deleteSaleDetail(detailId); });
        })
        .unwrap();
}

} // namespace zavo
