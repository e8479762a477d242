#include "components/data_list/columns/sale_header_columns.h"

#include "components/data_list/columns/ai_analysis_cell.h"
#include "components/data_list/columns/list_cells.h"
#include "extensions/scale.h"
#include "helpers/order_source_helper.h"
#include "helpers/order_status_helper.h"
#include "theme/icons/kit_icons.h"

namespace zavo {

namespace {

using SaleHeaderColumn = SaleHeaderColumns::Column;

constexpr QRgb kSaleCreditNotePurple = 0xFFA855F7;
constexpr QRgb kSaleOrderBlue = 0xFF3B82F6;
constexpr QRgb kSalePrintedGreen = 0xFF22C55E;
constexpr QRgb kSaleNotPrintedRed = 0xFFEF4444;

SaleHeaderColumn saleHeaderColumn(const char *key,
                                  const QString &label,
                                  std::optional<ZavoColumnSize> size,
                                  std::optional<double> width,
                                  std::optional<const char *> sortKey,
                                  std::function<ZavoDataCell(const SaleHeader &)> cell)
{
    SaleHeaderColumn column;
    column.key = QStringLiteral("sale_hdr-") + QString::fromLatin1(key);
    column.label = label;
    column.size = size;
    column.fixedWidth = width;
    if (sortKey)
        column.sortKey = QString::fromLatin1(*sortKey);
    column.cellBuilder = [cell = std::move(cell)](QWidget *, const SelectionItem<SaleHeader> &row) {
        return cell(row.item);
    };
    return column;
}

SaleHeaderColumn saleHeaderAmount(const char *key,
                                  const char *label,
                                  const char *sortKey,
                                  std::function<std::optional<double>(const SaleHeader &)> value)
{
    SaleHeaderColumn column
        = saleHeaderColumn(key,
                           QString::fromUtf8(label),
                           ZavoColumnSize::small,
                           std::nullopt,
                           sortKey,
                           [value = std::move(value)](const SaleHeader &header) {
                               const auto amount = value(header);
                               return list_cells::rightAligned(amount ? list_cells::amount(*amount)
                                                                      : QString());
                           });
    column.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return column;
}

// A check-circle when the document was printed as `kind`, a cancel mark when not.
SaleHeaderColumn saleHeaderPrintedMark(QWidget *context,
                                       const char *kind,
                                       const char *label,
                                       std::optional<ZavoDateTime> SaleHeader::*date)
{
    const double iconSize = Scale::of(context).sf(20);
    const QString sortKey = QStringLiteral("print_") + QString::fromLatin1(kind)
                            + QStringLiteral("_date");
    SaleHeaderColumn column
        = saleHeaderColumn((std::string(kind) + "_printed").c_str(),
                           QString::fromUtf8(label),
                           ZavoColumnSize::small,
                           Scale::of(context).sw(90),
                           std::nullopt,
                           [date, iconSize](const SaleHeader &header) {
                               ZavoDataCell cell;
                               const auto &printed = header.*date;
                               if (printed) {
                                   cell.icon = kitIcon(KitIcon::checkCircle,
                                                       QColor::fromRgba(kSalePrintedGreen),
                                                       int(iconSize));
                                   cell.tooltip = QStringLiteral("Édité le ")
                                                  + list_cells::dayMonthYear(*printed);
                               } else {
                                   cell.icon = kitIcon(KitIcon::cross,
                                                       QColor::fromRgba(kSaleNotPrintedRed),
                                                       int(iconSize));
                                   cell.tooltip = QStringLiteral("Non édité");
                               }
                               return cell;
                           });
    column.sortKey = sortKey;
    return column;
}

ZavoDataCell saleHeaderStatusChip(const QString &status, bool invoiced)
{
    return list_cells::tintedChip(OrderStatusHelper::getStatusLabel(status, invoiced),
                                  OrderStatusHelper::getStatusColor(status, invoiced));
}

} // namespace

std::optional<double> SaleHeaderColumns::amountExcludingTax(const SaleHeader &header)
{
    if (!header.totalAmount || !header.totalAmountVat)
        return std::nullopt;
    return *header.totalAmount - *header.totalAmountVat - header.totalAmountDeposit.value_or(0.0);
}

SaleHeaderColumn SaleHeaderColumns::code(QWidget *context)
{
    return saleHeaderColumn("code",
                            QStringLiteral("Code"),
                            ZavoColumnSize::small,
                            Scale::of(context).sw(150),
                            "code",
                            [](const SaleHeader &header) {
                                return list_cells::semiBold(header.header);
                            });
}

SaleHeaderColumn SaleHeaderColumns::orderReference()
{
    return saleHeaderColumn("order_reference",
                            QStringLiteral("Ref commande"),
                            ZavoColumnSize::small,
                            std::nullopt,
                            std::nullopt,
                            [](const SaleHeader &header) {
                                return list_cells::semiBold(header.orderReference);
                            });
}

SaleHeaderColumn SaleHeaderColumns::deliveryDate(QWidget *context)
{
    return saleHeaderColumn("delivery_date",
                            QStringLiteral("Date Livraison"),
                            ZavoColumnSize::small,
                            Scale::of(context).sw(150),
                            "delivery_date",
                            [](const SaleHeader &header) {
                                return list_cells::semiBold(
                                    header.deliveryDate
                                        ? list_cells::dayMonthYear(*header.deliveryDate)
                                        : QStringLiteral("Erreur"));
                            });
}

SaleHeaderColumn SaleHeaderColumns::customerCode()
{
    return saleHeaderColumn("customer_code",
                            QStringLiteral("Code Client"),
                            ZavoColumnSize::small,
                            std::nullopt,
                            "customer_code",
                            [](const SaleHeader &header) {
                                return list_cells::semiBold(header.customerCode);
                            });
}

SaleHeaderColumn SaleHeaderColumns::customerCompanyName()
{
    return saleHeaderColumn("customer_company_name",
                            QStringLiteral("Nom Client"),
                            ZavoColumnSize::small,
                            std::nullopt,
                            "customer_company_name",
                            [](const SaleHeader &header) {
                                return list_cells::semiBold(header.customerCompanyName);
                            });
}

SaleHeaderColumn SaleHeaderColumns::deliveryAddress1()
{
    return saleHeaderColumn("delivery_address1",
                            QStringLiteral("Adresse"),
                            ZavoColumnSize::large,
                            std::nullopt,
                            "delivery_address1",
                            [](const SaleHeader &header) {
                                return list_cells::semiBold(header.deliveryAddress1);
                            });
}

SaleHeaderColumn SaleHeaderColumns::deliveryCity()
{
    return saleHeaderColumn("delivery_city",
                            QStringLiteral("Ville"),
                            ZavoColumnSize::small,
                            std::nullopt,
                            "delivery_city",
                            [](const SaleHeader &header) {
                                return list_cells::semiBold(header.deliveryCity);
                            });
}

SaleHeaderColumn SaleHeaderColumns::deliveryZipCode()
{
    return saleHeaderColumn("delivery_zipcode",
                            QStringLiteral("Code Postal"),
                            ZavoColumnSize::small,
                            std::nullopt,
                            "delivery_zipcode",
                            [](const SaleHeader &header) {
                                return list_cells::semiBold(header.deliveryZipCode);
                            });
}

SaleHeaderColumn SaleHeaderColumns::segment()
{
    return saleHeaderColumn("segment",
                            QStringLiteral("Segment"),
                            ZavoColumnSize::small,
                            std::nullopt,
                            std::nullopt,
                            [](const SaleHeader &header) {
                                return list_cells::semiBold(header.segmentName);
                            });
}

SaleHeaderColumn SaleHeaderColumns::type(QWidget *context)
{
    return saleHeaderColumn("type",
                            QStringLiteral("Type"),
                            ZavoColumnSize::small,
                            Scale::of(context).sw(130),
                            "type",
                            [](const SaleHeader &header) {
                                if (header.type == u"CREDIT_NOTE")
                                    return list_cells::tintedChip(QStringLiteral("Avoir"),
                                                                  kSaleCreditNotePurple);
                                if (header.type == u"ORDER")
                                    return list_cells::tintedChip(QStringLiteral("Commande"),
                                                                  kSaleOrderBlue);
                                return list_cells::semiBold(header.type);
                            });
}

SaleHeaderColumn SaleHeaderColumns::source(QWidget *context)
{
    return saleHeaderColumn("source",
                            QStringLiteral("Origine"),
                            ZavoColumnSize::small,
                            Scale::of(context).sw(110),
                            "source",
                            [](const SaleHeader &header) {
                                return list_cells::tintedChip(OrderSourceHelper::getSourceLabel(
                                                                  header.source),
                                                              OrderSourceHelper::getSourceColor(
                                                                  header.source));
                            });
}

SaleHeaderColumn SaleHeaderColumns::invoice(QWidget *context)
{
    return saleHeaderColumn("invoice",
                            QStringLiteral("Facture"),
                            std::nullopt,
                            Scale::of(context).sw(150),
                            "invoice_number",
                            [](const SaleHeader &header) {
                                return list_cells::semiBold(
                                    header.invoice ? header.invoice->invoiceReference : QString());
                            });
}

SaleHeaderColumn SaleHeaderColumns::invoiceDate()
{
    return saleHeaderColumn("invoice_date",
                            QStringLiteral("Date Facture"),
                            ZavoColumnSize::small,
                            std::nullopt,
                            "invoice_date",
                            [](const SaleHeader &header) {
                                ZavoDataCell cell(header.invoice ? list_cells::slashDate(
                                                      header.invoice->invoiceDate)
                                                                 : QString());
                                cell.bold = true;
                                return cell;
                            });
}

SaleHeaderColumn SaleHeaderColumns::totalHT()
{
    return saleHeaderAmount("total_ht", "Total HT", "total_amount_ht", &amountExcludingTax);
}

SaleHeaderColumn SaleHeaderColumns::totalTTC()
{
    return saleHeaderAmount("total_ttc", "Total TTC", "total_amount", [](const SaleHeader &h) {
        return h.totalAmount;
    });
}

SaleHeaderColumn SaleHeaderColumns::invoiceTotalTTC()
{
    return saleHeaderAmount("invoice_total_ttc",
                            "TTC Facture",
                            "invoice_amount",
                            [](const SaleHeader &h) -> std::optional<double> {
                                if (!h.invoice)
                                    return std::nullopt;
                                return h.invoice->amount;
                            });
}

SaleHeaderColumn SaleHeaderColumns::status(QWidget *context)
{
    return saleHeaderColumn("status",
                            QStringLiteral("Etat"),
                            ZavoColumnSize::small,
                            Scale::of(context).sw(120),
                            "status",
                            [](const SaleHeader &header) {
                                return saleHeaderStatusChip(header.status,
                                                            header.invoiceId.has_value());
                            });
}

SaleHeaderColumn SaleHeaderColumns::quotePrinted(QWidget *context)
{
    return saleHeaderPrintedMark(context, "quote", "Devis édité", &SaleHeader::printQuoteDate);
}

SaleHeaderColumn SaleHeaderColumns::orderPrinted(QWidget *context)
{
    return saleHeaderPrintedMark(context, "order", "BC édité", &SaleHeader::printOrderDate);
}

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
    const double iconSize = Scale::of(context).sw(16);
    return saleHeaderColumn("ai_analysis",
                            AiAnalysisCell::columnLabel(),
                            ZavoColumnSize::small,
                            Scale::of(context).sw(60),
                            std::nullopt,
                            [iconSize](const SaleHeader &header) {
                                return AiAnalysisCell::build({header.aiStatus,
                                                              header.aiScore,
                                                              header.aiShortComment,
                                                              header.aiLongComment,
                                                              header.aiAnalysisDate,
                                                              header.aiEmbeddingOutdated,
                                                              header.aiCommentOutdated},
                                                             iconSize);
                            });
}

SaleHeaderColumn SaleHeaderColumns::statusOrigin(QWidget *context)
{
    return saleHeaderColumn("status_origin",
                            QStringLiteral("État d'origine"),
                            ZavoColumnSize::small,
                            Scale::of(context).sw(120),
                            std::nullopt,
                            [](const SaleHeader &header) {
                                return saleHeaderStatusChip(header.statusOrigin, false);
                            });
}

SaleHeaderColumn SaleHeaderColumns::deliveryRound()
{
    return saleHeaderColumn("delivery_round",
                            QStringLiteral("Tournée"),
                            ZavoColumnSize::small,
                            std::nullopt,
                            std::nullopt,
                            [](const SaleHeader &header) {
                                return list_cells::semiBold(header.deliveryRoundName);
                            });
}

SaleHeaderColumn SaleHeaderColumns::customerFamily()
{
    return saleHeaderColumn("customer_family",
                            QStringLiteral("Famille Client"),
                            ZavoColumnSize::small,
                            std::nullopt,
                            std::nullopt,
                            [](const SaleHeader &header) {
                                return list_cells::semiBold(header.customerFamilyName);
                            });
}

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
