/*
 * Builds the table columns for sales documents as a whole and registers them by settings name.
 * Columns common to document headers come from DocumentHeaderColumnSet, instantiated for
 * SaleHeader; this code supplies their keys and adds the sales-specific ones, such as the customer
 * fields and the printed marks. The printed marks share one builder that derives the column key
 * and the sort key from a single document kind. Cell values are read from the SaleHeader given at
 * draw time, while scaled sizes are fixed when the column is built.
 */
#include "components/data_list/columns/sale_header_columns.h"

#include "components/data_list/columns/document_header_columns.h"
#include "components/data_list/columns/list_cells.h"
#include "extensions/scale.h"
#include "helpers/order_status_helper.h"
#include "theme/icons/kit_icons.h"

namespace zavo {

namespace {

using SaleHeaderColumn = SaleHeaderColumns::Column;
using SaleColumnSet = DocumentHeaderColumnSet<SaleHeader>;

constexpr QRgb kSalePrintedGreen = 0xFF22C55E;
constexpr QRgb kSaleNotPrintedRed = 0xFFEF4444;

// Prefixes a column key, so "status" becomes "sale_hdr-status". The result is a QString with its
// own copy of the text, so the caller's buffer need not outlive the call.
QString saleKey(const char *name)
{
    return QStringLiteral("sale_hdr-") + QString::fromLatin1(name);
}

// A check-circle when the document was printed as `kind`, a cancel mark when not.
SaleHeaderColumn saleHeaderPrintedMark(QWidget *context,
                                       const char *kind,
                                       const char *label,
                                       std::optional<ZavoDateTime> SaleHeader::*date)
{
    // Read once here and captured by the cell lambda, so the lambda needs no widget; a later
    // change of scale takes effect only in a newly built column.
    const double iconSize = Scale::of(context).sf(20);
    // For the kind "picking_note" this gives "print_picking_note_date", while the column key
    // becomes "sale_hdr-picking_note_printed". The kind must name the same document as the date
    // member passed in, or the icon and the sort would speak of different documents; the compiler
    // cannot check this.
    const QString sortKey = QStringLiteral("print_") + QString::fromLatin1(kind)
                            + QStringLiteral("_date");
    // The temporary std::string lives until the end of this whole statement, so the pointer from
    // c_str() is valid while saleKey copies it.
    SaleHeaderColumn column
        = SaleColumnSet::column(saleKey((std::string(kind) + "_printed").c_str()),
                                QString::fromUtf8(label),
                                ZavoColumnSize::small,
                                Scale::of(context).sw(90),
                                std::nullopt,
                                [date, iconSize](const SaleHeader &header) {
                                    ZavoDataCell cell;
                                    // The date member is bound by reference and used only within
                                    // this call. Whether it holds a value is the whole test for
                                    // "printed"; there is no separate flag.
                                    const auto &printed = header.*date;
                                    if (printed) {
                                        cell.icon = kitIcon(KitIcon::checkCircle,
                                                            QColor::fromRgba(kSalePrintedGreen),
                                                            int(iconSize));
                                        cell.tooltip = QStringLiteral("Édité le ")
                                                       + list_cells::dayMonthYear(*printed);
                                    } else {
                                        // The absent case gets its own icon and tooltip instead of
                                        // a blank cell, so an unprinted document is stated as
                                        // such.
                                        cell.icon = kitIcon(KitIcon::cross,
                                                            QColor::fromRgba(kSaleNotPrintedRed),
                                                            int(iconSize));
                                        cell.tooltip = QStringLiteral("Non édité");
                                    }
                                    return cell;
                                });
    // Set after construction because the sort key is built from the kind, apart from the column
    // key.
    column.sortKey = sortKey;
    return column;
}

} // namespace

// A total of 120 with 20 of VAT and a deposit of 5 gives 95. A missing deposit counts as 0, giving
// 100, but a missing total or VAT gives no amount at all: treating an absent VAT as 0 would pass
// off the full total as the amount before tax.
std::optional<double> SaleHeaderColumns::amountExcludingTax(const SaleHeader &header)
{
    if (!header.totalAmount || !header.totalAmountVat)
        return std::nullopt;
    return *header.totalAmount - *header.totalAmountVat - header.totalAmountDeposit.value_or(0.0);
}

// Delegates to the shared column set and supplies only the key and the context. A change to the
// look of such a column belongs in the shared set, where it also reaches other document types that
// use it.
SaleHeaderColumn SaleHeaderColumns::code(QWidget *context)
{
    return SaleColumnSet::code(saleKey("code"), context);
}

SaleHeaderColumn SaleHeaderColumns::orderReference()
{
    return SaleColumnSet::orderReference(saleKey("order_reference"), std::nullopt);
}

SaleHeaderColumn SaleHeaderColumns::deliveryDate(QWidget *context)
{
    return SaleColumnSet::deliveryDate(saleKey("delivery_date"), context);
}

// The pointer to member tells the shared text builder which SaleHeader field to show, so no lambda
// is needed. The key passed to saleKey and the bare "customer_code" are separate arguments: only
// the first carries the "sale_hdr-" prefix.
SaleHeaderColumn SaleHeaderColumns::customerCode()
{
    return SaleColumnSet::text(saleKey("customer_code"),
                               "Code Client",
                               ZavoColumnSize::small,
                               "customer_code",
                               &SaleHeader::customerCode);
}

SaleHeaderColumn SaleHeaderColumns::customerCompanyName()
{
    return SaleColumnSet::text(saleKey("customer_company_name"),
                               "Nom Client",
                               ZavoColumnSize::small,
                               "customer_company_name",
                               &SaleHeader::customerCompanyName);
}

SaleHeaderColumn SaleHeaderColumns::deliveryAddress1()
{
    return SaleColumnSet::deliveryAddress1(saleKey("delivery_address1"));
}

SaleHeaderColumn SaleHeaderColumns::deliveryCity()
{
    return SaleColumnSet::deliveryCity(saleKey("delivery_city"));
}

SaleHeaderColumn SaleHeaderColumns::deliveryZipCode()
{
    return SaleColumnSet::deliveryZipCode(saleKey("delivery_zipcode"));
}

SaleHeaderColumn SaleHeaderColumns::segment()
{
    return SaleColumnSet::text(saleKey("segment"),
                               "Segment",
                               ZavoColumnSize::small,
                               std::nullopt,
                               &SaleHeader::segmentName);
}

SaleHeaderColumn SaleHeaderColumns::type(QWidget *context)
{
    return SaleColumnSet::type(saleKey("type"), context);
}

SaleHeaderColumn SaleHeaderColumns::source(QWidget *context)
{
    return SaleColumnSet::source(saleKey("source"), context);
}

SaleHeaderColumn SaleHeaderColumns::invoice(QWidget *context)
{
    return SaleColumnSet::invoice(saleKey("invoice"), std::nullopt, Scale::of(context).sw(150));
}

SaleHeaderColumn SaleHeaderColumns::invoiceDate()
{
    return SaleColumnSet::invoiceDate(saleKey("invoice_date"));
}

// The displayed amount is computed by amountExcludingTax from three header fields, so it has no
// value when the total or the VAT is missing. A change to that formula changes this column too.
SaleHeaderColumn SaleHeaderColumns::totalHT()
{
    return SaleColumnSet::amount(saleKey("total_ht"),
                                 "Total HT",
                                 "total_amount_ht",
                                 &amountExcludingTax);
}

SaleHeaderColumn SaleHeaderColumns::totalTTC()
{
    return SaleColumnSet::totalTTC(saleKey("total_ttc"));
}

SaleHeaderColumn SaleHeaderColumns::invoiceTotalTTC()
{
    return SaleColumnSet::invoiceTotalTTC(saleKey("invoice_total_ttc"));
}

SaleHeaderColumn SaleHeaderColumns::status(QWidget *context)
{
    return SaleColumnSet::status(saleKey("status"), context);
}

// The five printed columns differ only in kind, title and date member. Here the kind "quote" gives
// the key "sale_hdr-quote_printed" and the sort key "print_quote_date".
SaleHeaderColumn SaleHeaderColumns::quotePrinted(QWidget *context)
{
    return saleHeaderPrintedMark(context, "quote", "Devis édité", &SaleHeader::printQuoteDate);
}

SaleHeaderColumn SaleHeaderColumns::orderPrinted(QWidget *context)
{
    return saleHeaderPrintedMark(context, "order", "BC édité", &SaleHeader::printOrderDate);
}

// The kind is written with an underscore because it is pasted unchanged into both the column key
// and the sort key; the user sees only the title.
SaleHeaderColumn SaleHeaderColumns::pickingNotePrinted(QWidget *context)
{
    return saleHeaderPrintedMark(context,
                                 "picking_note",
                                 "BP édité",
                                 &SaleHeader::printPickingNoteDate);
}

SaleHeaderColumn SaleHeaderColumns::deliveryNotePrinted(QWidget *context)
{
    return saleHeaderPrintedMark(context,
                                 "delivery_note",
                                 "BL édité",
                                 &SaleHeader::printDeliveryNoteDate);
}

SaleHeaderColumn SaleHeaderColumns::invoicePrinted(QWidget *context)
{
    return saleHeaderPrintedMark(context,
                                 "invoice",
                                 "Facture éditée",
                                 &SaleHeader::printInvoiceDate);
}

SaleHeaderColumn SaleHeaderColumns::aiAnalysis(QWidget *context)
{
    return SaleColumnSet::aiAnalysis(saleKey("ai_analysis"), context);
}

// Label and colour are looked up separately, so both calls must receive the same status and the
// same flag, or the chip's text and tint could disagree. The width is scaled when the column is
// built.
SaleHeaderColumn SaleHeaderColumns::statusOrigin(QWidget *context)
{
    return SaleColumnSet::column(saleKey("status_origin"),
                                 QStringLiteral("État d'origine"),
                                 ZavoColumnSize::small,
                                 Scale::of(context).sw(120),
                                 std::nullopt,
                                 [](const SaleHeader &header) {
                                     return list_cells::tintedChip(
                                         OrderStatusHelper::getStatusLabel(header.statusOrigin,
                                                                           false),
                                         OrderStatusHelper::getStatusColor(header.statusOrigin,
                                                                           false));
                                 });
}

// Shows the name already carried by the header, so drawing a cell needs no lookup of the round
// itself.
SaleHeaderColumn SaleHeaderColumns::deliveryRound()
{
    return SaleColumnSet::text(saleKey("delivery_round"),
                               "Tournée",
                               ZavoColumnSize::small,
                               std::nullopt,
                               &SaleHeader::deliveryRoundName);
}

SaleHeaderColumn SaleHeaderColumns::customerFamily()
{
    return SaleColumnSet::text(saleKey("customer_family"),
                               "Famille Client",
                               ZavoColumnSize::small,
                               std::nullopt,
                               &SaleHeader::customerFamilyName);
}

// Each entry must match a name registered in the constructor, letter for letter: "deliveryDate",
// not the key part "delivery_date". The order is chosen separately from the registration order;
// status comes before source here and after it there.
QStringList SaleHeaderColumns::defaultNames()
{
    return {QStringLiteral("code"),
            QStringLiteral("deliveryDate"),
            QStringLiteral("customerCode"),
            QStringLiteral("customerCompanyName"),
            QStringLiteral("deliveryCity"),
            QStringLiteral("totalHT"),
            QStringLiteral("status"),
            QStringLiteral("source"),
            QStringLiteral("aiAnalysis")};
}

// Each name is paired with a factory taking a widget, so methods without a parameter are wrapped
// in a lambda that ignores it. A new column needs its method and an entry here, and a place in
// defaultNames only if it belongs to the default set. defaultNames can be called in this
// initializer because it is static and touches no member of the object being built.
SaleHeaderColumns::SaleHeaderColumns()
    : ZavoTableColumnCatalogue<SaleHeader>(
        {
            {QStringLiteral("code"), &SaleHeaderColumns::code},
            {QStringLiteral("orderReference"), [](QWidget *) { return orderReference(); }},
            {QStringLiteral("deliveryDate"), &SaleHeaderColumns::deliveryDate},
            {QStringLiteral("customerCode"), [](QWidget *) { return customerCode(); }},
            {QStringLiteral("customerCompanyName"), [](QWidget *) { return customerCompanyName(); }},
            {QStringLiteral("deliveryAddress1"), [](QWidget *) { return deliveryAddress1(); }},
            {QStringLiteral("deliveryCity"), [](QWidget *) { return deliveryCity(); }},
            {QStringLiteral("deliveryZipCode"), [](QWidget *) { return deliveryZipCode(); }},
            {QStringLiteral("segment"), [](QWidget *) { return segment(); }},
            {QStringLiteral("type"), &SaleHeaderColumns::type},
            {QStringLiteral("source"), &SaleHeaderColumns::source},
            {QStringLiteral("invoice"), &SaleHeaderColumns::invoice},
            {QStringLiteral("invoiceDate"), [](QWidget *) { return invoiceDate(); }},
            {QStringLiteral("totalHT"), [](QWidget *) { return totalHT(); }},
            {QStringLiteral("totalTTC"), [](QWidget *) { return totalTTC(); }},
            {QStringLiteral("invoiceTotalTTC"), [](QWidget *) { return invoiceTotalTTC(); }},
            {QStringLiteral("status"), &SaleHeaderColumns::status},
            {QStringLiteral("quotePrinted"), &SaleHeaderColumns::quotePrinted},
            {QStringLiteral("orderPrinted"), &SaleHeaderColumns::orderPrinted},
            {QStringLiteral("pickingNotePrinted"), &SaleHeaderColumns::pickingNotePrinted},
            {QStringLiteral("deliveryNotePrinted"), &SaleHeaderColumns::deliveryNotePrinted},
            {QStringLiteral("invoicePrinted"), &SaleHeaderColumns::invoicePrinted},
            {QStringLiteral("aiAnalysis"), &SaleHeaderColumns::aiAnalysis},
        },
        defaultNames())
{}

} // namespace zavo
