/*
 * Reads the values of a purchase line from one of three records: its quote snapshot, its order
 * snapshot or the line itself. arrivalLineLayerOf chooses the record from an optional status
 * override and the line's status, and arrivalLineValue applies a getter's accessor to it. Getters
 * without a status parameter follow the line's status. When the chosen snapshot is missing, the
 * line's own figures do not take its place, except for the product code and the first label.
 */
#include "helpers/arrival_function_helper.h"

#include "notifier/arrival/arrival_detail_change_notifier.h"

namespace zavo {

namespace {

// Tells which record of a line is read: quoteDetail, orderDetail or the line's own fields.
enum class ArrivalLineLayer { quote, order, own };

// An explicit "Q", "N" or "C" names the layer; any other text leaves the
// choice to the line's status.
ArrivalLineLayer arrivalLineLayerOf(const ArrivalDetail &line, const QString &status = {})
{
    if (status == u"Q")
        return ArrivalLineLayer::quote;
    if (status == u"N")
        return ArrivalLineLayer::order;
    if (status == u"C")
        return ArrivalLineLayer::own;
    if (line.status == u"Q")
        return ArrivalLineLayer::quote;
    if (line.status == u"N")
        return ArrivalLineLayer::order;
    // Every remaining status, "V" and "C" included, reads the line itself.
    return ArrivalLineLayer::own;
}

// The member of the chosen layer; a missing snapshot gives nothing. The
// three records name the shared fields alike, so one accessor serves them.
template<class Read>
auto arrivalLineValue(const ArrivalDetail &line, Read read, const QString &status = {})
    -> decltype(read(line))
{
    // The return type is what the accessor gives for the line itself, and the empty braces build
    // its default value. An accessor therefore has to return an optional if a missing snapshot is
    // to be told apart from a real value.
    switch (arrivalLineLayerOf(line, status)) {
    case ArrivalLineLayer::quote:
        if (line.quoteDetail)
            return read(*line.quoteDetail);
        return {};
    case ArrivalLineLayer::order:
        if (line.orderDetail)
            return read(*line.orderDetail);
        return {};
    case ArrivalLineLayer::own:
        break;
    }
    return read(line);
}

// Takes the discount as a percentage of the entered price: 200 with a discount of 15 gives 200 -
// 0.15 * 200 = 170. The result is not rounded. Without a price there is no net price, even if a
// discount is set; without a discount the entered price is returned unchanged.
template<class Layer>
std::optional<double> arrivalLayerNetPrice(const Layer &layer)
{
    if (!layer.priceEntry)
        return std::nullopt;
    if (!layer.discount)
        return layer.priceEntry;
    const double price = *layer.priceEntry;
    return price - (*layer.discount / 100) * price;
}

// A line without an extension gives a null string, which matches no base letter, so the buy
// quantity getters then return nothing.
QString arrivalBuyUnitBase(const ArrivalDetail &line)
{
    return line.detailExtension ? line.detailExtension->defaultBuyUnitBase : QString();
}

} // namespace

// False as well while the notifier holds no document. arrivalDetailFromProduct relies on this test
// to choose the status of a new line.
bool ArrivalFunctionHelper::isQuote(const ArrivalDetailChangeNotifier &editState)
{
    return editState.object() && editState.object()->status == u"Q";
}

bool ArrivalFunctionHelper::isValidated(const ArrivalDetailChangeNotifier &editState)
{
    return editState.object() && editState.object()->status == u"V";
}

QString ArrivalFunctionHelper::getArrivalDetailProductCode(const ArrivalDetail &line,
                                                           const QString &status)
{
    // The explicit optional return type wraps the line's plain string too, so a missing snapshot
    // arrives as an empty optional and the fallback below can test for it.
    const auto code = arrivalLineValue(
        line, [](const auto &l) -> std::optional<QString> { return l.productCode; }, status);
    return code && !code->isEmpty() ? *code : line.productCode; // a snapshot keeps "" for none
}

std::optional<QString> ArrivalFunctionHelper::getArrivalDetailLabel1(const ArrivalDetail &line,
                                                                     const QString &status)
{
    const auto label = arrivalLineValue(line, [](const auto &l) { return l.label1; }, status);
    // Unlike the product code, a label that is present but blank is kept; the line's label
    // replaces an absent one only.
    return label ? label : line.label1;
}

// No fallback here: an order line whose snapshot lacks a second label gives nothing, even if the
// line has one.
std::optional<QString> ArrivalFunctionHelper::getArrivalDetailLabel2(const ArrivalDetail &line)
{
    return arrivalLineValue(line, [](const auto &l) { return l.label2; });
}

std::optional<QString> ArrivalFunctionHelper::getArrivalDetailSupplierLot(const ArrivalDetail &line)
{
    return arrivalLineValue(line, [](const auto &l) { return l.supplierLot; });
}

// Has its own switch because a quote is answered without reading its snapshot.
std::optional<QString> ArrivalFunctionHelper::getArrivalDetailLotCode(const ArrivalDetail &line,
                                                                      const QString &status)
{
    switch (arrivalLineLayerOf(line, status)) {
    case ArrivalLineLayer::quote:
        // This is a present but blank value, so has_value() is true here, whereas an order line
        // without its snapshot gives nullopt.
        return QString(); // a quote has no lot
    case ArrivalLineLayer::order:
        return line.orderDetail ? line.orderDetail->lotCode : std::nullopt;
    case ArrivalLineLayer::own:
        break;
    }
    return line.lotCode;
}

std::optional<QString> ArrivalFunctionHelper::getArrivalDetailFiscalStatus(const ArrivalDetail &line)
{
    return arrivalLineValue(line,
                            [](const auto &l) -> std::optional<QString> { return l.fiscalStatus; });
}

// As with the unit, weight, tare and volume getters below, an empty result means that the chosen
// record has no figure; it is not turned into 0.
std::optional<double> ArrivalFunctionHelper::getArrivalDetailBox(const ArrivalDetail &line)
{
    return arrivalLineValue(line, [](const auto &l) { return l.box; });
}

std::optional<double> ArrivalFunctionHelper::getArrivalDetailUnit(const ArrivalDetail &line)
{
    return arrivalLineValue(line, [](const auto &l) { return l.unit; });
}

std::optional<double> ArrivalFunctionHelper::getArrivalDetailWeight(const ArrivalDetail &line)
{
    return arrivalLineValue(line, [](const auto &l) { return l.weight; });
}

std::optional<double> ArrivalFunctionHelper::getArrivalDetailTare(const ArrivalDetail &line)
{
    return arrivalLineValue(line, [](const auto &l) { return l.tare; });
}

std::optional<double> ArrivalFunctionHelper::getArrivalDetailVolume(const ArrivalDetail &line)
{
    return arrivalLineValue(line, [](const auto &l) { return l.volume; });
}

std::optional<double> ArrivalFunctionHelper::getArrivalDetailBuyQuantity(const ArrivalDetail &line,
                                                                        const QString &status)
{
    // The base is the line's own product snapshot's, whatever the layer.
    const QString base = arrivalBuyUnitBase(line);
    // With base "W", an order snapshot of weight 12.5 and box 3 gives 12.5. A base other than the
    // four letters gives nothing. The accessor runs before arrivalLineValue returns, so capturing
    // base by reference is enough.
    return arrivalLineValue(
        line,
        [&base](const auto &l) -> std::optional<double> {
            if (base == u"W")
                return l.weight;
            if (base == u"B")
                return l.box;
            if (base == u"U")
                return l.unit;
            if (base == u"V")
                return l.volume;
            return std::nullopt;
        },
        status);
}

// Pairs each base letter with the decimal field of the same measure as
// getArrivalDetailBuyQuantity. It takes no status, so the two read the same record only if that
// getter is called without an override or with one naming the line's current layer.
std::optional<qint64> ArrivalFunctionHelper::getArrivalDetailBuyQuantityDecimal(
    const ArrivalDetail &line)
{
    const QString base = arrivalBuyUnitBase(line);
    return arrivalLineValue(line, [&base](const auto &l) -> std::optional<qint64> {
        if (base == u"W")
            return l.weightDecimal;
        if (base == u"B")
            return l.boxDecimal;
        if (base == u"U")
            return l.unitDecimal;
        if (base == u"V")
            return l.volumeDecimal;
        return std::nullopt;
    });
}

// The price as entered, before the discount; getArrivalDetailNetPrice applies the discount.
std::optional<double> ArrivalFunctionHelper::getArrivalDetailPriceEntry(const ArrivalDetail &line)
{
    return arrivalLineValue(line, [](const auto &l) { return l.priceEntry; });
}

std::optional<double> ArrivalFunctionHelper::getArrivalDetailDiscount(const ArrivalDetail &line)
{
    return arrivalLineValue(line, [](const auto &l) { return l.discount; });
}

// Price and discount come from the same record, so a quote's price is never combined with the
// discount of the order.
std::optional<double> ArrivalFunctionHelper::getArrivalDetailNetPrice(const ArrivalDetail &line,
                                                                     const QString &status)
{
    return arrivalLineValue(
        line, [](const auto &l) { return arrivalLayerNetPrice(l); }, status);
}

std::optional<qint64> ArrivalFunctionHelper::getArrivalDetailPriceDecimal(const ArrivalDetail &line)
{
    return arrivalLineValue(line, [](const auto &l) { return l.priceDecimal; });
}

bool ArrivalFunctionHelper::getArrivalDetailIsFree(const ArrivalDetail &line)
{
    // A missing snapshot or an unset flag counts as not free.
    return arrivalLineValue(line, [](const auto &l) -> std::optional<bool> { return l.isFree; })
        .value_or(false);
}

std::optional<double> ArrivalFunctionHelper::getArrivalDetailVatRate(const ArrivalDetail &line)
{
    return arrivalLineValue(line, [](const auto &l) { return l.vatRate; });
}

// Returned as stored, not computed from quantity and price, so a change to those shows here only
// once the stored amount is updated. The same holds for the three price getters below.
std::optional<double> ArrivalFunctionHelper::getArrivalDetailAmountExcludingVat(
    const ArrivalDetail &line)
{
    return arrivalLineValue(line, [](const auto &l) { return l.amountExcludingVat; });
}

std::optional<double> ArrivalFunctionHelper::getArrivalDetailPriceExcludingVat(
    const ArrivalDetail &line)
{
    return arrivalLineValue(line, [](const auto &l) { return l.priceExcludingVat; });
}

std::optional<double> ArrivalFunctionHelper::getArrivalDetailPriceExcludingVatAndTax(
    const ArrivalDetail &line)
{
    return arrivalLineValue(line, [](const auto &l) { return l.priceExcludingVatAndTax; });
}

std::optional<double> ArrivalFunctionHelper::getArrivalDetailPriceExcludingVatIncludingTax(
    const ArrivalDetail &line)
{
    return arrivalLineValue(line, [](const auto &l) { return l.priceExcludingVatIncludingTax; });
}

} // namespace zavo
