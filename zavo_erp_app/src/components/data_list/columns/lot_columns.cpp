/*
 * Builds the columns a lot list can show and registers them by name in the catalogue's
 * constructor. Each builder sets a key, a header and a sizing, and hands over a small function
 * that turns a lot into a cell; that function runs later, when a row's cell is wanted. Values held
 * on the lot go straight into semi-bold text, while box, unit, weight, warehouse and fiscal status
 * are gathered from the lot's stock rows. There is no shared mutable state, but widths depend on
 * the widget given when a column is built.
 */
#include "components/data_list/columns/lot_columns.h"

#include "components/data_list/columns/list_cells.h"
#include "extensions/scale.h"
#include "models/stock/lot_state.h"

#include <QLocale>

namespace zavo {

namespace {

using LotColumn = LotColumns::Column;

// Both constants carry a full FF alpha byte, which the chip builder keeps. The grey also serves
// state codes that are not recognised.
constexpr QRgb kLotActiveGreen = 0xFF00B243;
constexpr QRgb kLotSettledGrey = 0xFF737373;

// Fills the parts common to the lot columns. A size, a fixed width or both may be given, and
// std::nullopt leaves that one unset. There is no parameter for a sort key, so the sortable
// columns (lot code, product code and origin) set it on the returned value.
LotColumn lotColumn(const char *key,
                    const char *label,
                    std::optional<ZavoColumnSize> size,
                    std::optional<double> width,
                    std::function<ZavoDataCell(const Lot &)> cell)
{
    LotColumn column;
    column.key = QString::fromLatin1(key);
    // Labels hold accented French text, so they are read as UTF-8; Latin-1 would turn
    // "Désignation" into garbled characters. Keys are plain ASCII.
    column.label = QString::fromUtf8(label);
    column.size = size;
    column.fixedWidth = width;
    // Adapts a function of a lot to the signature the table expects, dropping the widget and
    // unwrapping the lot from its selection item. The function is moved into the lambda, so the
    // column can outlive this call.
    column.cellBuilder = [cell = std::move(cell)](QWidget *, const SelectionItem<Lot> &row) {
        return cell(row.item);
    };
    return column;
}

// A sum over the lot's stock rows with 2 decimals; empty without stock rows.
ZavoDataCell lotStockSum(const Lot &lot, double Stock::*measure)
{
    // Only an absent list gives an empty cell. A list that is present with no rows sums to 0 and
    // shows "0.00".
    if (!lot.stocks)
        return list_cells::semiBold(QString());
    // The sum is kept in full precision and rounded once at the end: two rows of 0.004 show
    // "0.01", whereas rounding each row first would give "0.00".
    double total = 0;
    for (const Stock &row : *lot.stocks)
        total += row.*measure;
    return list_cells::semiBold(QString::number(total, 'f', 2));
}

// Repeats the text as a tooltip, because names joined over several stock rows can grow longer than
// a small column.
ZavoDataCell lotTextWithTooltip(const QString &text)
{
    ZavoDataCell cell = list_cells::semiBold(text);
    cell.tooltip = text;
    return cell;
}

// Joins one part per stock row, in row order, without removing duplicates. A row without a
// warehouse still adds an empty part, so rows in A, none and A give "A, , A". Thus two texts built
// from the same lot stay aligned position by position.
QString lotJoinedOverStocks(const Lot &lot, const std::function<QString(const Warehouse &)> &part)
{
    if (!lot.stocks)
        return QString();
    QStringList parts;
    for (const Stock &row : *lot.stocks)
        parts << (row.warehouse ? part(*row.warehouse) : QString());
    return parts.join(QStringLiteral(", "));
}

} // namespace

QPair<QString, QRgb> LotColumns::stateDisplay(const QString &state)
{
    const auto known = lotStateFromCode(state);
    // An unknown code becomes its own label, so an unexpected value stays visible in the list
    // rather than vanishing.
    if (!known)
        return {state, kLotSettledGrey};
    // Every recognised state other than active gets the grey, so a state added to the enum would
    // be grey until it is given a colour here.
    return {lotStateLabel(*known),
            *known == LotStateEnum::active ? kLotActiveGreen : kLotSettledGrey};
}

ZavoDataCell LotColumns::stateChip(const QString &state)
{
    const auto [label, colour] = stateDisplay(state);
    return list_cells::tintedChip(label, colour);
}

QString LotColumns::warehouseNames(const Lot &lot)
{
    return lotJoinedOverStocks(lot, [](const Warehouse &warehouse) { return warehouse.name; });
}

// The fiscal status is the type of the warehouse, not a field of the lot. Its n-th entry belongs
// to the n-th name in warehouseNames, as both walk the same stock rows.
QString LotColumns::fiscalStatuses(const Lot &lot)
{
    return lotJoinedOverStocks(lot,
                               [](const Warehouse &warehouse) { return warehouse.warehouseType; });
}

// Shows a price with as many decimals as it needs and at least one: 12 gives "12.0 €", 12.5 gives
// "12.5 €" and 3.456 gives "3.456 €". This differs from list_cells::amount, which fixes two
// decimals. A price of zero gives an empty text, so it cannot be told apart from having no price.
QString LotColumns::buyPriceText(double price)
{
    if (price == 0)
        return QString();
    QString text = QString::number(price, 'f', QLocale::FloatingPointShortest);
    // QString::number ignores the interface language and writes a point, so looking for '.' is
    // enough to spot a whole number.
    if (!text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text + QStringLiteral(" €");
}

// Has a fixed width and no size class. The width is worked out from the context's scale at this
// moment, so a later change of scale needs the column to be built again.
LotColumn LotColumns::lotCode(QWidget *context)
{
    LotColumn column = lotColumn("lot-code",
                                 "Code lot",
                                 std::nullopt,
                                 Scale::of(context).sw(110),
                                 [](const Lot &lot) { return list_cells::semiBold(lot.lotCode); });
    column.sortKey = QStringLiteral("lot_code");
    return column;
}

LotColumn LotColumns::date(QWidget *context)
{
    return lotColumn("lot-arr_date",
                     "Date",
                     std::nullopt,
                     Scale::of(context).sw(110),
                     [](const Lot &lot) {
                         // A lot without a delivery date shows a dash, whereas the limit date
                         // column leaves its cell empty in that case.
                         return list_cells::semiBold(
                             lot.deliveryDate ? list_cells::dayMonthYear(*lot.deliveryDate)
                                              : QStringLiteral("-"));
                     });
}

LotColumn LotColumns::supplierCode()
{
    return lotColumn("lot-supplier_code",
                     "Code fournisseur",
                     ZavoColumnSize::small,
                     std::nullopt,
                     [](const Lot &lot) { return list_cells::semiBold(lot.supplierCode); });
}

LotColumn LotColumns::supplierLot()
{
    return lotColumn("lot-supplier_lot",
                     "Lot fournisseur",
                     ZavoColumnSize::medium,
                     std::nullopt,
                     [](const Lot &lot) { return list_cells::semiBold(lot.supplierLot); });
}

LotColumn LotColumns::productCode()
{
    // The key starts with "prd-" like the code column of the product catalogue, although the value
    // is read from the lot.
    LotColumn column = lotColumn("prd-code",
                                 "Code article",
                                 ZavoColumnSize::small,
                                 std::nullopt,
                                 [](const Lot &lot) {
                                     return list_cells::semiBold(lot.productCode);
                                 });
    column.sortKey = QStringLiteral("product_code");
    return column;
}

LotColumn LotColumns::label1()
{
    return lotColumn("lot-label1",
                     "Désignation",
                     ZavoColumnSize::large,
                     std::nullopt,
                     [](const Lot &lot) { return list_cells::semiBold(lot.label1); });
}

LotColumn LotColumns::label2()
{
    return lotColumn("lot-label2",
                     "Sous-désignation",
                     ZavoColumnSize::large,
                     std::nullopt,
                     [](const Lot &lot) { return list_cells::semiBold(lot.label2); });
}

LotColumn LotColumns::defaultBuyUnit(QWidget *context)
{
    return lotColumn("lot-buy_unit_name",
                     "Un. Achat",
                     ZavoColumnSize::small,
                     Scale::of(context).sw(100),
                     [](const Lot &lot) {
                         // Two levels can be missing here, the extension and the name inside it;
                         // either one gives an empty cell.
                         return list_cells::semiBold(
                             lot.lotExtension
                                 ? lot.lotExtension->defaultBuyUnitName.value_or(QString())
                                 : QString());
                     });
}

LotColumn LotColumns::quantity(QWidget *context)
{
    return lotColumn("lot-stock_quantity",
                     "Quantité",
                     ZavoColumnSize::small,
                     Scale::of(context).sw(100),
                     [](const Lot &lot) {
                         // The quantity is computed by the lot and may be absent. Absent gives an
                         // empty cell, while a real zero shows "0.00".
                         const auto quantity = lot.buyUnitQuantity();
                         return list_cells::semiBold(quantity ? QString::number(*quantity, 'f', 2)
                                                              : QString());
                     });
}

LotColumn LotColumns::supplierCompanyName()
{
    return lotColumn("lot-supplier_name",
                     "Fournisseur",
                     ZavoColumnSize::large,
                     std::nullopt,
                     [](const Lot &lot) { return list_cells::semiBold(lot.supplierCompanyName); });
}

LotColumn LotColumns::warehouse()
{
    return lotColumn("lot-warehouse",
                     "Entrepôt",
                     ZavoColumnSize::small,
                     std::nullopt,
                     [](const Lot &lot) { return lotTextWithTooltip(warehouseNames(lot)); });
}

LotColumn LotColumns::lotOrigin()
{
    LotColumn column = lotColumn("lot-origin",
                                 "Origine",
                                 ZavoColumnSize::medium,
                                 std::nullopt,
                                 [](const Lot &lot) {
                                     // Only these two codes are translated. Any other origin gives
                                     // an empty cell, unlike an unknown state, whose raw code is
                                     // shown.
                                     if (lot.lotOrigin == u"ARRIVAL")
                                         return list_cells::semiBold(QStringLiteral("Arrivage"));
                                     if (lot.lotOrigin == u"PRODUCTION")
                                         return list_cells::semiBold(QStringLiteral("Production"));
                                     return list_cells::semiBold(QString());
                                 });
    column.sortKey = QStringLiteral("lot_origin");
    return column;
}

LotColumn LotColumns::durationDate()
{
    return lotColumn("lot-duration_date",
                     "Date limite",
                     ZavoColumnSize::medium,
                     std::nullopt,
                     [](const Lot &lot) {
                         return list_cells::semiBold(
                             lot.durationDate ? list_cells::dayMonthYear(*lot.durationDate)
                                              : QString());
                     });
}

// Passes a pointer to the stock field to add up, so this column and those for units and weight
// share one loop. Counts get two decimals too: 3 boxes show "3.00".
LotColumn LotColumns::box(QWidget *context)
{
    return lotColumn("lot-box",
                     "Colis",
                     ZavoColumnSize::small,
                     Scale::of(context).sw(100),
                     [](const Lot &lot) { return lotStockSum(lot, &Stock::totalBox); });
}

LotColumn LotColumns::unit(QWidget *context)
{
    return lotColumn("lot-unit",
                     "Pièces",
                     ZavoColumnSize::small,
                     Scale::of(context).sw(100),
                     [](const Lot &lot) { return lotStockSum(lot, &Stock::totalUnit); });
}

LotColumn LotColumns::weight(QWidget *context)
{
    return lotColumn("lot-weight",
                     "Poids",
                     ZavoColumnSize::small,
                     Scale::of(context).sw(100),
                     [](const Lot &lot) { return lotStockSum(lot, &Stock::totalWeight); });
}

LotColumn LotColumns::fiscalStatus(QWidget *context)
{
    return lotColumn("lot-fiscal_status",
                     "Status Fiscal",
                     ZavoColumnSize::small,
                     Scale::of(context).sw(100),
                     [](const Lot &lot) { return lotTextWithTooltip(fiscalStatuses(lot)); });
}

LotColumn LotColumns::state(QWidget *context)
{
    return lotColumn("lot-state",
                     "État",
                     ZavoColumnSize::small,
                     Scale::of(context).sw(110),
                     [](const Lot &lot) { return stateChip(lot.state); });
}

LotColumn LotColumns::buyPrice(QWidget *context)
{
    return lotColumn("lot-arr_price",
                     "Prix achat",
                     ZavoColumnSize::small,
                     Scale::of(context).sw(100),
                     [](const Lot &lot) {
                         // Shows the price before VAT, left blank when it is zero.
                         return list_cells::semiBold(buyPriceText(lot.priceExcludingVat));
                     });
}

// These are catalogue names, not column keys: "date" stands for the column whose key is
// "lot-arr_date". Each one also appears in the constructor's table, so a rename has to be made in
// both places.
QStringList LotColumns::defaultNames()
{
    return {QStringLiteral("lotCode"),
            QStringLiteral("date"),
            QStringLiteral("supplierCode"),
            QStringLiteral("productCode"),
            QStringLiteral("label1"),
            QStringLiteral("defaultBuyUnit"),
            QStringLiteral("quantity"),
            QStringLiteral("fiscalStatus")};
}

// Pairs each name with a builder that takes a widget. Builders that need it for scaling are listed
// by address; the others take no argument and are wrapped in a lambda that drops the widget, so
// the entries share one signature. Since the names are what the setting stores, renaming one would
// leave saved choices pointing at the old name.
LotColumns::LotColumns()
    : ZavoTableColumnCatalogue<Lot>(
        {
            {QStringLiteral("lotCode"), &LotColumns::lotCode},
            {QStringLiteral("date"), &LotColumns::date},
            {QStringLiteral("supplierCode"), [](QWidget *) { return supplierCode(); }},
            {QStringLiteral("supplierLot"), [](QWidget *) { return supplierLot(); }},
            {QStringLiteral("productCode"), [](QWidget *) { return productCode(); }},
            {QStringLiteral("label1"), [](QWidget *) { return label1(); }},
            {QStringLiteral("label2"), [](QWidget *) { return label2(); }},
            {QStringLiteral("defaultBuyUnit"), &LotColumns::defaultBuyUnit},
            {QStringLiteral("quantity"), &LotColumns::quantity},
            {QStringLiteral("supplierCompanyName"), [](QWidget *) { return supplierCompanyName(); }},
            {QStringLiteral("warehouse"), [](QWidget *) { return warehouse(); }},
            {QStringLiteral("lotOrigin"), [](QWidget *) { return lotOrigin(); }},
            {QStringLiteral("durationDate"), [](QWidget *) { return durationDate(); }},
            {QStringLiteral("box"), &LotColumns::box},
            {QStringLiteral("unit"), &LotColumns::unit},
            {QStringLiteral("weight"), &LotColumns::weight},
            {QStringLiteral("fiscalStatus"), &LotColumns::fiscalStatus},
            {QStringLiteral("state"), &LotColumns::state},
            {QStringLiteral("buyPrice"), &LotColumns::buyPrice},
        },
        defaultNames())
{}

} // namespace zavo
