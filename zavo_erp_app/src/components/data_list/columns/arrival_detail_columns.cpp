/*
 * Builds the table columns for purchase document lines. Two private builders give the columns
 * their common shape: one wraps a function from line to cell, the other wraps a function from line
 * to text and aligns it right. The public factories pass in small lambdas that mostly read
 * line.shown(), and the number columns take their strings from quantityText, priceText and
 * totalText. The constructor registers the factories by name in the catalogue, together with the
 * default selection. Cells are computed from the row's item each time a cell builder runs, so a
 * column holds no line data.
 */
#include "components/data_list/columns/arrival_detail_columns.h"

#include "components/data_list/columns/list_cells.h"
#include "extensions/scale.h"
#include "extensions/zavo_double_extension.h"
#include "helpers/document_code_labels.h"
#include "notifier/app_context.h"
#include "notifier/providers/module_provider.h"

namespace zavo {

namespace {

using ArrivalDetailColumn = ArrivalDetailColumns::Column;

// Opaque ARGB values. Some serve two purposes: blue marks line status C and fiscal status E1,
// while green marks the remaining fiscal codes and the free-line chip, so changing one shifts
// both.
constexpr QRgb kArrivalLineQuoteRed = 0xFFDC2626;
constexpr QRgb kArrivalLineOrderedYellow = 0xFFEAB308;
constexpr QRgb kArrivalLineBlue = 0xFF3B82F6;
constexpr QRgb kArrivalLineGreen = 0xFF22C55E;
constexpr QRgb kArrivalLineOrange = 0xFFF97316;

// Common base of the columns here. A size of nullopt is passed by the callers that set fixedWidth
// on the result instead.
ArrivalDetailColumn arrivalDetailColumn(const QString &key,
                                        const QString &label,
                                        std::optional<ZavoColumnSize> size,
                                        std::function<ZavoDataCell(const ArrivalDetail &)> cell)
{
    ArrivalDetailColumn column;
    column.key = key;
    column.label = label;
    column.size = size;
    // The function is moved into the closure because the builder runs long after this call has
    // returned. The widget and the selection state of the row are dropped: cells depend on the
    // line alone.
    column.cellBuilder = [cell = std::move(cell)](QWidget *,
                                                  const SelectionItem<ArrivalDetail> &row) {
        return cell(row.item);
    };
    return column;
}

// Takes text rather than a cell, so number columns share one alignment. An empty string from the
// text function gives a blank cell, which is how missing values are shown.
ArrivalDetailColumn arrivalNumberColumn(const QString &key,
                                        const QString &label,
                                        std::function<QString(const ArrivalDetail &)> text)
{
    ArrivalDetailColumn column = arrivalDetailColumn(key, label, ZavoColumnSize::small,
                                                     [text = std::move(text)](const ArrivalDetail &line) {
                                                         return list_cells::rightAligned(text(line));
                                                     });
    // Alignment is set on the column as well as on each cell; keep the two the same when changing
    // either.
    column.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return column;
}

// Has to be a template: the requires test below is resolved per type only when Modules is a
// template parameter. With a concrete type, a missing customs member would be a compile error
// instead of false.
template<class Modules>
bool arrivalCustomsEnabledIn(const Modules &modules)
{
    // A module set without a customs member takes the other branch at compile time and counts as
    // disabled. With the member present, it must be both set and enabled.
    if constexpr (requires { modules.customs; })
        return modules.customs && modules.customs->enabled;
    else
        return false;
}

bool arrivalCustomsModuleEnabled()
{
    const AppContext *context = AppContext::current();
    // Without a current application context the answer is false, so the fiscal columns stay hidden
    // rather than dereferencing null.
    return context && arrivalCustomsEnabledIn(context->modules().modules());
}

// Shared by both fiscal columns. E1 is blue, E2 orange and every other non-empty code green, so an
// unknown code still shows its own text.
ZavoDataCell arrivalFiscalChip(const QString &status)
{
    // An empty status gives a default cell, not a chip with an empty outline.
    if (status.isEmpty())
        return ZavoDataCell();
    const QRgb colour = status == u"E1"   ? kArrivalLineBlue
                        : status == u"E2" ? kArrivalLineOrange
                                          : kArrivalLineGreen;
    return list_cells::outlinedChip(status, colour);
}

// The decimals of the buy quantity: those of the measure the buy unit counts.
std::optional<qint64> arrivalBuyQuantityDecimal(const ArrivalDetail &line)
{
    // The extension is optional, and the base code is read through it. No extension, an unlisted
    // base or an unset decimal count all end as nullopt, leaving the fallback to quantityText.
    if (!line.detailExtension)
        return std::nullopt;
    const QString &base = line.detailExtension->defaultBuyUnitBase;
    if (base == u"W")
        return line.weightDecimal;
    if (base == u"B")
        return line.boxDecimal;
    if (base == u"U")
        return line.unitDecimal;
    if (base == u"V")
        return line.volumeDecimal;
    return std::nullopt;
}

} // namespace

QString ArrivalDetailColumns::quantityText(const ArrivalDetail &line)
{
    const auto quantity = line.shown().buyQuantity;
    if (!quantity)
        return QString();
    // Falls back to 3 decimals. A quantity of 12.5 with base W and a weightDecimal of 2 gives
    // "12.50"; with no known base it gives "12.500". QString::number ignores the locale, so the
    // separator is always a point.
    return QString::number(*quantity, 'f', int(arrivalBuyQuantityDecimal(line).value_or(3)));
}

// Used for the entered price, the discount and the net price. The value comes from the caller, but
// the free flag and the number of decimals come from the line's shown values.
QString ArrivalDetailColumns::priceText(const ArrivalDetail &line, std::optional<double> value)
{
    const ArrivalDetailValues shown = line.shown();
    // A free line blanks the text even when a value is present, so its price, discount and net
    // price cells are all empty.
    if (shown.isFree || !value)
        return QString();
    return QString::number(*value, 'f', shown.priceDecimal);
}

QString ArrivalDetailColumns::totalText(const ArrivalDetail &line)
{
    const auto amount = line.shown().amountExcludingVat;
    if (!amount)
        return QString();
    // The amount goes through amountRounding before formatting, so the two decimals are printed
    // from the rounded value. An amount of 0 prints "0.00"; only a missing one is blank.
    return QString::number(ZavoDoubleExtension::amountRounding(*amount), 'f', 2);
}

ArrivalDetailColumn ArrivalDetailColumns::code()
{
    return arrivalDetailColumn(QStringLiteral("prd-code"), QStringLiteral("Code"),
                               ZavoColumnSize::small, [](const ArrivalDetail &line) {
                                   return list_cells::semiBold(line.shown().productCode);
                               });
}

ArrivalDetailColumn ArrivalDetailColumns::label1()
{
    return arrivalDetailColumn(QStringLiteral("arr-label1"), QStringLiteral("Designation"),
                               ZavoColumnSize::large, [](const ArrivalDetail &line) {
                                   return list_cells::semiBold(line.shown().label1);
                               });
}

ArrivalDetailColumn ArrivalDetailColumns::lot()
{
    return arrivalDetailColumn(QStringLiteral("arr-lot"), QStringLiteral("Lot"),
                               ZavoColumnSize::medium, [](const ArrivalDetail &line) {
                                   return list_cells::semiBold(line.shown().lotCode);
                               });
}

ArrivalDetailColumn ArrivalDetailColumns::supplierLot()
{
    return arrivalDetailColumn(QStringLiteral("arr-supplier_lot"), QStringLiteral("Lot Fourn."),
                               ZavoColumnSize::medium, [](const ArrivalDetail &line) {
                                   return list_cells::semiBold(line.shown().supplierLot);
                               });
}

// Chooses the chip colour from the raw status code, while the text comes from the shared document
// labels. The code is read from the line itself, not from shown().
ArrivalDetailColumn ArrivalDetailColumns::status(QWidget *context)
{
    ArrivalDetailColumn column
        = arrivalDetailColumn(QStringLiteral("arr_det-status"),
                              QStringLiteral("Status"),
                              std::nullopt,
                              [](const ArrivalDetail &line) {
                                  const QString label
                                      = DocumentCodeLabels::lineStatusLabel(line.status, true);
                                  if (line.status == u"Q")
                                      return list_cells::tintedChip(label, kArrivalLineQuoteRed);
                                  if (line.status == u"N")
                                      return list_cells::tintedChip(label,
                                                                    kArrivalLineOrderedYellow);
                                  if (line.status == u"C")
                                      return list_cells::tintedChip(label, kArrivalLineBlue);
                                  // An unrecognised status shows its raw code in place of the
                                  // label, with a colour whose alpha is 0.
                                  return list_cells::tintedChip(line.status, 0x00000000);
                              });
    // Scaling needs the widget, which is why this factory takes a context. The size was left as
    // nullopt above, so the width comes from here.
    column.fixedWidth = Scale::of(context).sw(130);
    return column;
}

// Reads fiscalStatus directly on the line, whereas detailFiscalStatus reads the one in shown().
// The two can therefore differ on the same row.
ArrivalDetailColumn ArrivalDetailColumns::lotFiscalStatus()
{
    ArrivalDetailColumn column = arrivalDetailColumn(QStringLiteral("lot-fiscal_status"),
                                                     QStringLiteral("Status Fiscal Lot"),
                                                     ZavoColumnSize::small,
                                                     [](const ArrivalDetail &line) {
                                                         return arrivalFiscalChip(line.fiscalStatus);
                                                     });
    // Visibility is a callback, so the module state is looked up when the column is asked, not
    // when it is built. The optional always holds a value here.
    column.isVisible = [](QWidget *) -> std::optional<bool> { return arrivalCustomsModuleEnabled(); };
    return column;
}

ArrivalDetailColumn ArrivalDetailColumns::detailFiscalStatus()
{
    ArrivalDetailColumn column = arrivalDetailColumn(
        QStringLiteral("arr-fiscal_status"), QStringLiteral("Status Fiscal"), ZavoColumnSize::small,
        [](const ArrivalDetail &line) {
            // A missing status becomes an empty string, which arrivalFiscalChip turns into an
            // empty cell.
            return arrivalFiscalChip(line.shown().fiscalStatus.value_or(QString()));
        });
    column.isVisible = [](QWidget *) -> std::optional<bool> { return arrivalCustomsModuleEnabled(); };
    return column;
}

ArrivalDetailColumn ArrivalDetailColumns::quantity()
{
    return arrivalNumberColumn(QStringLiteral("arr-qte"), QStringLiteral("Quantity"), &quantityText);
}

ArrivalDetailColumn ArrivalDetailColumns::buyUnit(QWidget *context)
{
    ArrivalDetailColumn column = arrivalDetailColumn(
        QStringLiteral("arr-unit"), QStringLiteral("Unité A."), std::nullopt,
        [](const ArrivalDetail &line) {
            // The unit name lives in the optional extension; without it nullopt is passed on as
            // the cell's text.
            ZavoDataCell cell = list_cells::semiBold(
                line.detailExtension ? line.detailExtension->defaultBuyUnitName : std::nullopt);
            cell.alignment = Qt::AlignCenter;
            return cell;
        });
    column.fixedWidth = Scale::of(context).sw(100);
    column.alignment = Qt::AlignCenter;
    return column;
}

ArrivalDetailColumn ArrivalDetailColumns::priceEntry()
{
    return arrivalNumberColumn(QStringLiteral("arr-unit_price"), QStringLiteral("PU"),
                               [](const ArrivalDetail &line) {
                                   return priceText(line, line.shown().priceEntry);
                               });
}

// The discount is a percentage, as netPrice uses it, yet it is printed with the price's decimals
// and without a percent sign.
ArrivalDetailColumn ArrivalDetailColumns::discount()
{
    return arrivalNumberColumn(QStringLiteral("arr-discount"), QStringLiteral("Remise"),
                               [](const ArrivalDetail &line) {
                                   return priceText(line, line.shown().discount);
                               });
}

ArrivalDetailColumn ArrivalDetailColumns::netPrice()
{
    return arrivalNumberColumn(QStringLiteral("arr-price_net"), QStringLiteral("PU NET"),
                               [](const ArrivalDetail &line) {
                                   const ArrivalDetailValues shown = line.shown();
                                   std::optional<double> net = shown.priceEntry;
                                   // Without a discount the net price equals the entered price;
                                   // without a price it stays empty. An entry of 200 with a
                                   // discount of 10 gives 200 - 0.1 * 200 = 180. Nothing is
                                   // rounded here; priceText formats the result.
                                   if (net && shown.discount)
                                       net = *net - (*shown.discount / 100.0) * *net;
                                   return priceText(line, net);
                               });
}

ArrivalDetailColumn ArrivalDetailColumns::total()
{
    ArrivalDetailColumn column = arrivalNumberColumn(QStringLiteral("arr-amount"),
                                                     QStringLiteral("Mnt Tot"), &totalText);
    // Replaces the builder set by arrivalNumberColumn, because a free line needs a chip and the
    // text function can only supply a string. The column's right alignment is kept, and the chip
    // is aligned to match. Other lines still go through totalText.
    column.cellBuilder = [](QWidget *, const SelectionItem<ArrivalDetail> &row) {
        if (row.item.shown().isFree) {
            ZavoDataCell cell = list_cells::tintedChip(QStringLiteral("GRATUIT"), kArrivalLineGreen);
            cell.alignment = Qt::AlignRight | Qt::AlignVCenter;
            return cell;
        }
        return list_cells::rightAligned(totalText(row.item));
    };
    return column;
}

// Names, not column keys: each must match an entry registered in the constructor. The order here
// differs from the registration order, and the discount and both fiscal columns are left out.
QStringList ArrivalDetailColumns::defaultNames()
{
    return {QStringLiteral("code"),     QStringLiteral("label1"),     QStringLiteral("status"),
            QStringLiteral("lot"),      QStringLiteral("supplierLot"), QStringLiteral("quantity"),
            QStringLiteral("buyUnit"),  QStringLiteral("priceEntry"), QStringLiteral("netPrice"),
            QStringLiteral("total")};
}

// The quoted names are what saved settings refer to, so renaming one cuts it off from stored
// choices; the keys inside the columns, such as "prd-code" for "code", are separate. Factories
// that take a widget are registered directly, the others through a lambda that ignores it.
ArrivalDetailColumns::ArrivalDetailColumns()
    : ZavoTableColumnCatalogue<ArrivalDetail>(
        {
            {QStringLiteral("code"), [](QWidget *) { return code(); }},
            {QStringLiteral("label1"), [](QWidget *) { return label1(); }},
            {QStringLiteral("lot"), [](QWidget *) { return lot(); }},
            {QStringLiteral("supplierLot"), [](QWidget *) { return supplierLot(); }},
            {QStringLiteral("status"), &ArrivalDetailColumns::status},
            {QStringLiteral("lotFiscalStatus"), [](QWidget *) { return lotFiscalStatus(); }},
            {QStringLiteral("detailFiscalStatus"), [](QWidget *) { return detailFiscalStatus(); }},
            {QStringLiteral("quantity"), [](QWidget *) { return quantity(); }},
            {QStringLiteral("buyUnit"), &ArrivalDetailColumns::buyUnit},
            {QStringLiteral("priceEntry"), [](QWidget *) { return priceEntry(); }},
            {QStringLiteral("discount"), [](QWidget *) { return discount(); }},
            {QStringLiteral("netPrice"), [](QWidget *) { return netPrice(); }},
            {QStringLiteral("total"), [](QWidget *) { return total(); }},
        },
        defaultNames())
{}

} // namespace zavo
