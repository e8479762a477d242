/*
 * Builds the table columns for the lines of a sales document and registers each under a settings
 * name. The column methods fill a config through the builders in the anonymous namespace, which
 * fix the key prefix, the width and the alignment in one place. When a row is drawn, the stored
 * cell builder passes its SaleDetail to a lambda that reads the line, largely through
 * SaleFunctionHelper, and formats it with list_cells. No line data is kept between calls. A
 * column's settings name (sellQuantity) and its key (sale_det-sell_quantity) are separate strings,
 * so changing one does not change the other.
 */
#include "components/data_list/columns/sale_detail_columns.h"

#include "components/data_list/columns/list_cells.h"
#include "extensions/scale.h"
#include "helpers/document_code_labels.h"
#include "helpers/sale_function_helper.h"
#include "l10n/tx.h"
#include "notifier/app_context.h"
#include "notifier/providers/module_provider.h"

#include <cmath>

namespace zavo {

namespace {

using SaleDetailColumn = SaleDetailColumns::Column;
using SaleLines = SaleFunctionHelper;

// These are 0xAARRGGBB values with a full FF alpha. QColor::fromRgba keeps the alpha byte, so a
// colour written here without the leading FF would come out transparent.
constexpr QRgb kSaleLineQuoteRed = 0xFFDC2626;
constexpr QRgb kSaleLineOrderedYellow = 0xFFEAB308;
constexpr QRgb kSaleLineGreen = 0xFF22C55E;
constexpr QRgb kSaleLineBlue = 0xFF3B82F6;
constexpr QRgb kSaleLineOrange = 0xFFF97316;
constexpr QRgb kSaleLineFinalRed = 0xFFEF4444;
constexpr QRgb kSaleLinePendingOrange = 0xFFFD7F0B;

// Common base of the columns below. The code must be plain Latin-1 text: "sell_unit" becomes the
// key "sale_det-sell_unit". Size and width are independent options: text columns pass a relative
// size, number columns a scaled fixed width, and status passes both. The cell function must not be
// empty, because calling an empty std::function throws.
SaleDetailColumn saleDetailColumn(const char *code,
                                  const QString &label,
                                  std::optional<ZavoColumnSize> size,
                                  std::optional<double> width,
                                  std::function<ZavoDataCell(const SaleDetail &)> cell)
{
    SaleDetailColumn column;
    column.key = QStringLiteral("sale_det-") + QString::fromLatin1(code);
    column.label = label;
    column.size = size;
    column.fixedWidth = width;
    // The config expects a builder that takes a widget and a selection row, while the column
    // lambdas need just the line, so this adapter unwraps row.item. The function is moved into the
    // closure, which keeps it alive as long as the column.
    column.cellBuilder = [cell = std::move(cell)](QWidget *, const SelectionItem<SaleDetail> &row) {
        return cell(row.item);
    };
    return column;
}

// Formats with a fixed number of decimals, taking the fallback when the line gives none: 1.5 with
// no decimals and a fallback of 3 gives "1.500", with decimals of 1 it gives "1.5". A missing
// value gives an empty string, whereas a real zero is printed, as "0.000", so the two stay
// distinct on screen.
QString saleLineFixed(std::optional<double> value, std::optional<qint64> decimals, int fallback)
{
    if (!value)
        return QString();
    // QString::number ignores the user's locale, so the decimal separator is a point and there is
    // no thousands grouping.
    return QString::number(*value, 'f', int(decimals.value_or(fallback)));
}

// Builds a right-aligned column of scaled width 100. The text function decides both the format and
// when the cell stays blank, by returning an empty string. The label goes through fromUtf8 because
// titles such as "Quantité" hold accented letters.
SaleDetailColumn saleLineNumberColumn(QWidget *context,
                                      const char *code,
                                      const char *label,
                                      std::function<QString(const SaleDetail &)> text)
{
    SaleDetailColumn column = saleDetailColumn(code,
                                               QString::fromUtf8(label),
                                               std::nullopt,
                                               Scale::of(context).sw(100),
                                               [text = std::move(text)](const SaleDetail &line) {
                                                   return list_cells::rightAligned(text(line));
                                               });
    // The cell aligns itself through rightAligned; the column's own alignment is set to match, so
    // both must be changed together.
    column.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return column;
}

// The pointer to member selects which name of the extension record is shown, so supplier,
// category, family and sub-family share one lambda. It is captured by value and applied to the
// line's extension at each draw.
SaleDetailColumn saleLineExtensionText(const char *code,
                                       const char *label,
                                       std::optional<QString> SaleDetailExtension::*field)
{
    return saleDetailColumn(code,
                            QString::fromUtf8(label),
                            ZavoColumnSize::medium,
                            std::nullopt,
                            [field](const SaleDetail &line) {
                                // A line may have no extension; the cell then gets nullopt, the
                                // same value as an extension whose field is unset.
                                const auto extension = SaleLines::getSaleDetailExtension(line);
                                return list_cells::semiBold(extension ? (*extension).*field
                                                                      : std::nullopt);
                            });
}

// The installed-modules record names the customs module once it knows it.
template<class Modules>
bool customsEnabledIn(const Modules &modules)
{
    // The check has to sit in a template: there a missing member makes the requires expression
    // false and discards the first branch, while in an ordinary function it would be a compile
    // error. For the same reason, renaming the customs member would still compile and simply make
    // this return false.
    if constexpr (requires { modules.customs; })
        return modules.customs && modules.customs->enabled;
    else
        return false;
}

// Reads the module record afresh at each call. Without a current AppContext the answer is false,
// so the column that depends on it is hidden.
bool customsModuleEnabled()
{
    const AppContext *context = AppContext::current();
    return context && customsEnabledIn(context->modules().modules());
}

} // namespace

// Holds the text shared by the two instruction columns, which append " 1" and " 2". The language
// is chosen when this is called, so a column already built keeps its title until it is built
// again. The other titles in this class are fixed strings.
QString SaleDetailColumns::preparationInstructionsLabel()
{
    return tx("Preparation instructions", "Instructions de préparation");
}

// A net price of 8 and a purchase price of 6 give (8 - 6) / 8 * 100, shown as "25.00". The result
// may be negative: a net price of 10 against a purchase price of 12 gives "-20.00".
QString SaleDetailColumns::marginText(const SaleDetail &line)
{
    if (SaleLines::getSaleDetailIsFree(line))
        return QString();
    const auto net = SaleLines::getSaleDetailNetPrice(line);
    const auto purchase = SaleLines::getSaleDetailPurchasePrice(line);
    // Both optionals are tested before either is dereferenced, and the zero test keeps the
    // division below from producing infinity or NaN.
    if (!net || !purchase || *net == 0)
        return QString();
    return QString::number((*net - *purchase) / *net * 100.0, 'f', 2);
}

// The width is computed from the context when the column is built, so a later change of scale
// needs a new column.
SaleDetailColumn SaleDetailColumns::code(QWidget *context)
{
    return saleDetailColumn("code",
                            QStringLiteral("Code"),
                            std::nullopt,
                            Scale::of(context).sw(100),
                            [](const SaleDetail &line) {
                                return list_cells::semiBold(
                                    SaleLines::getSaleDetailProductCode(line));
                            });
}

// Takes no context because its width is a relative size, with nothing to scale. The constructor
// wraps such methods in a lambda to fit the catalogue's signature.
SaleDetailColumn SaleDetailColumns::label1()
{
    return saleDetailColumn("label1",
                            QStringLiteral("Designation"),
                            ZavoColumnSize::large,
                            std::nullopt,
                            [](const SaleDetail &line) {
                                return list_cells::semiBold(SaleLines::getSaleDetailLabel1(line));
                            });
}

SaleDetailColumn SaleDetailColumns::preparationInstructions1()
{
    return saleDetailColumn("preparation_instructions1",
                            preparationInstructionsLabel() + QStringLiteral(" 1"),
                            ZavoColumnSize::medium,
                            std::nullopt,
                            [](const SaleDetail &line) {
                                return list_cells::semiBold(
                                    SaleLines::getSaleDetailPreparationInstructions1(line));
                            });
}

SaleDetailColumn SaleDetailColumns::preparationInstructions2()
{
    return saleDetailColumn("preparation_instructions2",
                            preparationInstructionsLabel() + QStringLiteral(" 2"),
                            ZavoColumnSize::medium,
                            std::nullopt,
                            [](const SaleDetail &line) {
                                return list_cells::semiBold(
                                    SaleLines::getSaleDetailPreparationInstructions2(line));
                            });
}

SaleDetailColumn SaleDetailColumns::supplier()
{
    return saleLineExtensionText("supplier", "Fournisseur", &SaleDetailExtension::supplierName);
}

SaleDetailColumn SaleDetailColumns::category()
{
    return saleLineExtensionText("category", "Catégorie", &SaleDetailExtension::categoryName);
}

SaleDetailColumn SaleDetailColumns::family()
{
    return saleLineExtensionText("family", "Famille", &SaleDetailExtension::familyName);
}

SaleDetailColumn SaleDetailColumns::subFamily()
{
    return saleLineExtensionText("sub_family", "Sous-famille", &SaleDetailExtension::subFamilyName);
}

SaleDetailColumn SaleDetailColumns::lot()
{
    return saleDetailColumn("lot",
                            QStringLiteral("Lot"),
                            ZavoColumnSize::small,
                            std::nullopt,
                            [](const SaleDetail &line) {
                                // Without a lot the cell shows an empty string.
                                const auto lot = SaleLines::getSaleDetailLot(line);
                                return list_cells::semiBold(lot ? lot->lotCode : QString());
                            });
}

// Combines two independent signals: the text colour follows the line's status, and the marker
// tells how a remainder stands. A line without remainderDetail gets no marker, whatever its
// status.
SaleDetailColumn SaleDetailColumns::status(QWidget *context)
{
    return saleDetailColumn(
        "status",
        QStringLiteral("Status"),
        ZavoColumnSize::small,
        Scale::of(context).sw(130),
        [](const SaleDetail &line) {
            // A status code the label helper does not know is shown as it is, so a new code stays
            // visible instead of leaving the cell blank.
            const QString known = DocumentCodeLabels::lineStatusLabel(line.status, true);
            const QString label = known.isEmpty() ? line.status : known;
            // Left unset for codes other than Q, N, C and R, in which case the cell keeps the
            // foreground semiBold gave it.
            std::optional<QRgb> colour;
            if (line.status == u"Q")
                colour = kSaleLineQuoteRed;
            else if (line.status == u"N")
                colour = kSaleLineOrderedYellow;
            else if (line.status == u"C" || line.status == u"R")
                colour = kSaleLineGreen;
            ZavoDataCell cell = list_cells::semiBold(label);
            if (colour)
                cell.foreground = QColor::fromRgba(*colour);
            if (line.remainderDetail) {
                // The remainder type may be absent, and is then treated as not final, which gives
                // the orange marker.
                const bool final = line.remainderDetail->remainderType
                                   && line.remainderDetail->remainderType->isFinal;
                // The circle is full when the sell quantity is exactly 0 and half otherwise. A
                // final remainder with a quantity of 0 thus shows a full red circle, and a pending
                // one with a quantity of 4 a half orange one.
                const bool nothingLeft = SaleLines::getSaleDetailSellQuantity(line) == 0.0;
                cell.marker = ZavoCellMarker{QColor::fromRgba(final ? kSaleLineFinalRed
                                                                    : kSaleLinePendingOrange),
                                             10,
                                             nothingLeft ? ZavoCircleFill::full
                                                         : ZavoCircleFill::half};
            }
            return cell;
        });
}

SaleDetailColumn SaleDetailColumns::lotFiscalStatus()
{
    SaleDetailColumn column
        = saleDetailColumn("lot_fiscal_status",
                           QStringLiteral("Status Fiscal Lot"),
                           ZavoColumnSize::small,
                           std::nullopt,
                           [](const SaleDetail &line) {
                               const QString type = line.warehouse ? line.warehouse->warehouseType
                                                                   : QString();
                               // A line with no warehouse, or whose warehouse has no type, gets a
                               // blank cell instead of an empty chip.
                               if (type.isEmpty())
                                   return ZavoDataCell();
                               // E1 is blue and E2 orange; any other non-empty type falls through
                               // to green and is still shown under its own code.
                               const QRgb colour = type == u"E1"   ? kSaleLineBlue
                                                   : type == u"E2" ? kSaleLineOrange
                                                                   : kSaleLineGreen;
                               return list_cells::outlinedChip(type, colour);
                           });
    // The module state is looked up when the predicate is called, not when the column is built, so
    // the column can follow a module being switched on or off.
    column.isVisible = [](QWidget *) -> std::optional<bool> { return customsModuleEnabled(); };
    return column;
}

SaleDetailColumn SaleDetailColumns::supplierLot()
{
    return saleDetailColumn("supplier_lot",
                            QStringLiteral("Lot Fourn."),
                            ZavoColumnSize::small,
                            std::nullopt,
                            [](const SaleDetail &line) {
                                const auto lot = SaleLines::getSaleDetailLot(line);
                                // The supplier's lot number is itself optional, so a missing lot
                                // and a lot without that number both end as nullopt.
                                return list_cells::semiBold(lot ? lot->supplierLot : std::nullopt);
                            });
}

SaleDetailColumn SaleDetailColumns::sellUnit(QWidget *context)
{
    SaleDetailColumn column = saleDetailColumn("sell_unit",
                                               QStringLiteral("Unité V."),
                                               std::nullopt,
                                               Scale::of(context).sw(100),
                                               [](const SaleDetail &line) {
                                                   // The alignment is set on the cell and, below, on
                                                   // the column, so the two agree.
                                                   ZavoDataCell cell = list_cells::semiBold(
                                                       SaleLines::getSaleDetailSellUnitName(line));
                                                   cell.alignment = Qt::AlignCenter;
                                                   return cell;
                                               });
    column.alignment = Qt::AlignCenter;
    return column;
}

SaleDetailColumn SaleDetailColumns::sellQuantity(QWidget *context)
{
    // Three decimals are used when the line gives no precision: a quantity of 2 then reads
    // "2.000". The box, piece and weight columns follow the same rule, each with its own precision
    // getter.
    return saleLineNumberColumn(context, "sell_quantity", "Quantité", [](const SaleDetail &line) {
        return saleLineFixed(SaleLines::getSaleDetailSellQuantity(line),
                             SaleLines::getSaleDetailSellQuantityDecimal(line),
                             3);
    });
}

SaleDetailColumn SaleDetailColumns::box(QWidget *context)
{
    return saleLineNumberColumn(context, "box", "Colis", [](const SaleDetail &line) {
        return saleLineFixed(SaleLines::getSaleDetailBox(line),
                             SaleLines::getSaleDetailBoxDecimal(line),
                             3);
    });
}

SaleDetailColumn SaleDetailColumns::unit(QWidget *context)
{
    return saleLineNumberColumn(context, "unit", "Pièces", [](const SaleDetail &line) {
        return saleLineFixed(SaleLines::getSaleDetailUnit(line),
                             SaleLines::getSaleDetailUnitDecimal(line),
                             3);
    });
}

SaleDetailColumn SaleDetailColumns::weight(QWidget *context)
{
    return saleLineNumberColumn(context, "weight", "Poids", [](const SaleDetail &line) {
        return saleLineFixed(SaleLines::getSaleDetailWeight(line),
                             SaleLines::getSaleDetailWeightDecimal(line),
                             3);
    });
}

// A free line is left blank instead of showing a price; the total column is the one that marks it
// as free. Entered and net price share one precision getter with a fallback of 2, so both show the
// same number of decimals on a line.
SaleDetailColumn SaleDetailColumns::priceEntry(QWidget *context)
{
    return saleLineNumberColumn(context, "price_entry", "Prix", [](const SaleDetail &line) {
        if (SaleLines::getSaleDetailIsFree(line))
            return QString();
        return saleLineFixed(SaleLines::getSaleDetailPriceEntry(line),
                             SaleLines::getSaleDetailPriceDecimal(line),
                             2);
    });
}

SaleDetailColumn SaleDetailColumns::netPrice(QWidget *context)
{
    return saleLineNumberColumn(context, "net_price", "PU NET", [](const SaleDetail &line) {
        if (SaleLines::getSaleDetailIsFree(line))
            return QString();
        return saleLineFixed(SaleLines::getSaleDetailNetPrice(line),
                             SaleLines::getSaleDetailPriceDecimal(line),
                             2);
    });
}

SaleDetailColumn SaleDetailColumns::discount(QWidget *context)
{
    return saleLineNumberColumn(context, "discount", "Remise", [](const SaleDetail &line) {
        if (SaleLines::getSaleDetailIsFree(line))
            return QString();
        // The precision is fixed at 2, so the fallback argument never comes into play.
        return saleLineFixed(SaleLines::getSaleDetailDiscount(line), 2, 2);
    });
}

SaleDetailColumn SaleDetailColumns::margin(QWidget *context)
{
    // marginText already has the signature of the text function, so its empty results become blank
    // right-aligned cells.
    SaleDetailColumn column = saleLineNumberColumn(context, "margin", "Marge", &marginText);
    column.isVisible = [](QWidget *) -> std::optional<bool> { return true; };
    return column;
}

// Starts from a number column to get its key, width and alignment, then replaces the cell builder,
// because a text function can return only a string and a free line needs a chip. The placeholder
// text function is never called once the builder is replaced.
SaleDetailColumn SaleDetailColumns::total(QWidget *context)
{
    SaleDetailColumn column = saleLineNumberColumn(context,
                                                   "total",
                                                   "Mnt Tot",
                                                   [](const SaleDetail &) { return QString(); });
    column.cellBuilder = [](QWidget *, const SelectionItem<SaleDetail> &row) {
        if (SaleLines::getSaleDetailIsFree(row.item)) {
            ZavoDataCell cell = list_cells::tintedChip(QStringLiteral("GRATUIT"), kSaleLineGreen);
            // The chip does not pass through rightAligned, so it is aligned here to line up with
            // the amounts.
            cell.alignment = Qt::AlignRight | Qt::AlignVCenter;
            return cell;
        }
        return list_cells::rightAligned(
            saleLineFixed(SaleLines::getSaleDetailAmountExcludingTax(row.item), 2, 2));
    };
    return column;
}

// These must be the catalogue names registered in the constructor, not the column codes:
// "sellQuantity", not "sell_quantity". The order here differs from the registration order, for
// instance with status before lot.
QStringList SaleDetailColumns::defaultNames()
{
    return {QStringLiteral("code"),
            QStringLiteral("label1"),
            QStringLiteral("status"),
            QStringLiteral("lot"),
            QStringLiteral("sellQuantity"),
            QStringLiteral("sellUnit"),
            QStringLiteral("priceEntry"),
            QStringLiteral("netPrice"),
            QStringLiteral("total")};
}

// Maps each settings name to a factory taking a widget. Methods that need the context are passed
// directly, the others through a lambda that drops it. The names are stored in settings, so
// renaming one would break its match with saved choices. defaultNames is static, so calling it
// before the base class is constructed is valid.
SaleDetailColumns::SaleDetailColumns()
    : ZavoTableColumnCatalogue<SaleDetail>(
        {
            {QStringLiteral("code"), &SaleDetailColumns::code},
            {QStringLiteral("label1"), [](QWidget *) { return label1(); }},
            {QStringLiteral("preparationInstructions1"),
             [](QWidget *) { return preparationInstructions1(); }},
            {QStringLiteral("preparationInstructions2"),
             [](QWidget *) { return preparationInstructions2(); }},
            {QStringLiteral("supplier"), [](QWidget *) { return supplier(); }},
            {QStringLiteral("category"), [](QWidget *) { return category(); }},
            {QStringLiteral("family"), [](QWidget *) { return family(); }},
            {QStringLiteral("subFamily"), [](QWidget *) { return subFamily(); }},
            {QStringLiteral("lot"), [](QWidget *) { return lot(); }},
            {QStringLiteral("status"), &SaleDetailColumns::status},
            {QStringLiteral("lotFiscalStatus"), [](QWidget *) { return lotFiscalStatus(); }},
            {QStringLiteral("supplierLot"), [](QWidget *) { return supplierLot(); }},
            {QStringLiteral("sellUnit"), &SaleDetailColumns::sellUnit},
            {QStringLiteral("sellQuantity"), &SaleDetailColumns::sellQuantity},
            {QStringLiteral("box"), &SaleDetailColumns::box},
            {QStringLiteral("unit"), &SaleDetailColumns::unit},
            {QStringLiteral("weight"), &SaleDetailColumns::weight},
            {QStringLiteral("priceEntry"), &SaleDetailColumns::priceEntry},
            {QStringLiteral("netPrice"), &SaleDetailColumns::netPrice},
            {QStringLiteral("discount"), &SaleDetailColumns::discount},
            {QStringLiteral("margin"), &SaleDetailColumns::margin},
            {QStringLiteral("total"), &SaleDetailColumns::total},
        },
        defaultNames())
{}

} // namespace zavo
