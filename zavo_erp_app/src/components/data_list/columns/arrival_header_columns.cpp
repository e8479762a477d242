#include "components/data_list/columns/arrival_header_columns.h"

#include "components/data_list/columns/ai_analysis_cell.h"
#include "components/data_list/columns/list_cells.h"
#include "extensions/scale.h"
#include "helpers/order_source_helper.h"
#include "helpers/order_status_helper.h"

namespace zavo {

namespace {

using ArrivalHeaderColumn = ArrivalHeaderColumns::Column;

constexpr QRgb kArrivalCreditNotePurple = 0xFFA855F7;
constexpr QRgb kArrivalOrderBlue = 0xFF3B82F6;

ArrivalHeaderColumn arrivalHeaderColumn(const QString &key,
                                        const QString &label,
                                        ZavoColumnSize size,
                                        std::optional<double> width,
                                        std::optional<const char *> sortKey,
                                        std::function<ZavoDataCell(const ArrivalHeader &)> cell)
{
    ArrivalHeaderColumn column;
    column.key = key;
    column.label = label;
    column.size = size;
    column.fixedWidth = width;
    if (sortKey)
        column.sortKey = QString::fromLatin1(*sortKey);
    column.cellBuilder = [cell = std::move(cell)](QWidget *,
                                                  const SelectionItem<ArrivalHeader> &row) {
        return cell(row.item);
    };
    return column;
}

QString arrHdr(const char *name)
{
    return QStringLiteral("arr_hdr-") + QString::fromLatin1(name);
}

ArrivalHeaderColumn arrivalAmount(const char *key,
                                  const char *label,
                                  const char *sortKey,
                                  std::function<std::optional<double>(const ArrivalHeader &)> value)
{
    ArrivalHeaderColumn column
        = arrivalHeaderColumn(arrHdr(key),
                              QString::fromUtf8(label),
                              ZavoColumnSize::small,
                              std::nullopt,
                              sortKey,
                              [value = std::move(value)](const ArrivalHeader &header) {
                                  const auto amount = value(header);
                                  return list_cells::rightAligned(
                                      amount ? list_cells::amount(*amount) : QString());
                              });
    column.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return column;
}

} // namespace

double ArrivalHeaderColumns::amountExcludingTax(const ArrivalHeader &header)
{
    return header.totalAmount.value_or(0.0) - header.totalAmountVat.value_or(0.0)
           - header.totalAmountDeposit.value_or(0.0);
}

ArrivalHeaderColumn ArrivalHeaderColumns::code(QWidget *context)
{
    return arrivalHeaderColumn(arrHdr("code"),
                               QStringLiteral("Code"),
                               ZavoColumnSize::small,
                               Scale::of(context).sw(150),
                               "code",
                               [](const ArrivalHeader &header) {
                                   return list_cells::semiBold(header.header);
                               });
}

ArrivalHeaderColumn ArrivalHeaderColumns::deliveryDate(QWidget *context)
{
    return arrivalHeaderColumn(arrHdr("delivery_date"),
                               QStringLiteral("Date Livraison"),
                               ZavoColumnSize::small,
                               Scale::of(context).sw(150),
                               "delivery_date",
                               [](const ArrivalHeader &header) {
                                   return list_cells::semiBold(
                                       header.deliveryDate
                                           ? list_cells::dayMonthYear(*header.deliveryDate)
                                           : QStringLiteral("Erreur"));
                               });
}

ArrivalHeaderColumn ArrivalHeaderColumns::orderReference()
{
    return arrivalHeaderColumn(arrHdr("order_reference"),
                               QStringLiteral("Ref commande"),
                               ZavoColumnSize::small,
                               std::nullopt,
                               std::nullopt,
                               [](const ArrivalHeader &header) {
                                   return list_cells::semiBold(header.orderReference);
                               });
}

ArrivalHeaderColumn ArrivalHeaderColumns::supplierCode()
{
    return arrivalHeaderColumn(arrHdr("supplier_code"),
                               QStringLiteral("Code Fournisseur"),
                               ZavoColumnSize::small,
                               std::nullopt,
                               "supplier_code",
                               [](const ArrivalHeader &header) {
                                   return list_cells::semiBold(header.supplierCode);
                               });
}

ArrivalHeaderColumn ArrivalHeaderColumns::supplierCompanyName()
{
    return arrivalHeaderColumn(arrHdr("supplier_company_name"),
                               QStringLiteral("Nom Fournisseur"),
                               ZavoColumnSize::small,
                               std::nullopt,
                               "supplier_company_name",
                               [](const ArrivalHeader &header) {
                                   return list_cells::semiBold(header.supplierCompanyName);
                               });
}

ArrivalHeaderColumn ArrivalHeaderColumns::deliveryAddress1()
{
    return arrivalHeaderColumn(arrHdr("delivery_address1"),
                               QStringLiteral("Adresse"),
                               ZavoColumnSize::large,
                               std::nullopt,
                               "delivery_address1",
                               [](const ArrivalHeader &header) {
                                   return list_cells::semiBold(header.deliveryAddress1);
                               });
}

ArrivalHeaderColumn ArrivalHeaderColumns::deliveryCity()
{
    return arrivalHeaderColumn(arrHdr("delivery_city"),
                               QStringLiteral("Ville"),
                               ZavoColumnSize::small,
                               std::nullopt,
                               "delivery_city",
                               [](const ArrivalHeader &header) {
                                   return list_cells::semiBold(header.deliveryCity);
                               });
}

ArrivalHeaderColumn ArrivalHeaderColumns::deliveryZipCode()
{
    return arrivalHeaderColumn(arrHdr("delivery_zipcode"),
                               QStringLiteral("Code Postal"),
                               ZavoColumnSize::small,
                               std::nullopt,
                               "delivery_zipcode",
                               [](const ArrivalHeader &header) {
                                   return list_cells::semiBold(header.deliveryZipCode);
                               });
}

ArrivalHeaderColumn ArrivalHeaderColumns::invoice()
{
    return arrivalHeaderColumn(arrHdr("invoice"),
                               QStringLiteral("Facture"),
                               ZavoColumnSize::small,
                               std::nullopt,
                               "invoice_number",
                               [](const ArrivalHeader &header) {
                                   return list_cells::semiBold(
                                       header.invoice ? header.invoice->invoiceReference
                                                      : QString());
                               });
}

ArrivalHeaderColumn ArrivalHeaderColumns::invoiceDate()
{
    return arrivalHeaderColumn(arrHdr("invoice_date"),
                               QStringLiteral("Date Facture"),
                               ZavoColumnSize::small,
                               std::nullopt,
                               "invoice_date",
                               [](const ArrivalHeader &header) {
                                   ZavoDataCell cell(header.invoice ? list_cells::slashDate(
                                                         header.invoice->invoiceDate)
                                                                    : QString());
                                   cell.bold = true;
                                   return cell;
                               });
}

ArrivalHeaderColumn ArrivalHeaderColumns::totalHT()
{
    return arrivalAmount("total_ht",
                         "Total HT",
                         "total_amount_ht",
                         [](const ArrivalHeader &header) -> std::optional<double> {
                             return amountExcludingTax(header);
                         });
}

ArrivalHeaderColumn ArrivalHeaderColumns::totalTTC()
{
    return arrivalAmount("total_ttc", "Total TTC", "total_amount", [](const ArrivalHeader &h) {
        return h.totalAmount;
    });
}

ArrivalHeaderColumn ArrivalHeaderColumns::invoiceTotalTTC()
{
    return arrivalAmount("invoice_total_ttc",
                         "TTC Facture",
                         "invoice_amount",
                         [](const ArrivalHeader &h) -> std::optional<double> {
                             if (!h.invoice)
                                 return std::nullopt;
                             return h.invoice->amount;
                         });
}

ArrivalHeaderColumn ArrivalHeaderColumns::status(QWidget *context)
{
    return arrivalHeaderColumn(arrHdr("status"),
                               QStringLiteral("Etat"),
                               ZavoColumnSize::small,
                               Scale::of(context).sw(120),
                               "status",
                               [](const ArrivalHeader &header) {
                                   const bool invoiced = header.invoiceId.has_value();
                                   return list_cells::tintedChip(
                                       OrderStatusHelper::getStatusLabel(header.status, invoiced),
                                       OrderStatusHelper::getStatusColor(header.status, invoiced));
                               });
}

ArrivalHeaderColumn ArrivalHeaderColumns::type(QWidget *context)
{
    // This one key was named with the long prefix; saved settings hold names, not keys.
    return arrivalHeaderColumn(QStringLiteral("arrival_hdr-type"),
                               QStringLiteral("Type"),
                               ZavoColumnSize::small,
                               Scale::of(context).sw(130),
                               "type",
                               [](const ArrivalHeader &header) {
                                   if (header.type == u"CREDIT_NOTE")
                                       return list_cells::tintedChip(QStringLiteral("Avoir"),
                                                                     kArrivalCreditNotePurple);
                                   if (header.type == u"ORDER")
                                       return list_cells::tintedChip(QStringLiteral("Commande"),
                                                                     kArrivalOrderBlue);
                                   return list_cells::semiBold(header.type);
                               });
}

ArrivalHeaderColumn ArrivalHeaderColumns::source(QWidget *context)
{
    return arrivalHeaderColumn(arrHdr("source"),
                               QStringLiteral("Origine"),
                               ZavoColumnSize::small,
                               Scale::of(context).sw(110),
                               "source",
                               [](const ArrivalHeader &header) {
                                   return list_cells::tintedChip(OrderSourceHelper::getSourceLabel(
                                                                     header.source),
                                                                 OrderSourceHelper::getSourceColor(
                                                                     header.source));
                               });
}

ArrivalHeaderColumn ArrivalHeaderColumns::aiAnalysis(QWidget *context)
{
    const double iconSize = Scale::of(context).sw(16);
    return arrivalHeaderColumn(arrHdr("ai_analysis"),
                               AiAnalysisCell::columnLabel(),
                               ZavoColumnSize::small,
                               Scale::of(context).sw(60),
                               std::nullopt,
                               [iconSize](const ArrivalHeader &header) {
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

QStringList ArrivalHeaderColumns::defaultNames()
{
    return {QStringLiteral("code"),
            QStringLiteral("deliveryDate"),
            QStringLiteral("orderReference"),
            QStringLiteral("supplierCode"),
            QStringLiteral("supplierCompanyName"),
            QStringLiteral("deliveryCity"),
            QStringLiteral("status"),
            QStringLiteral("source"),
            QStringLiteral("aiAnalysis")};
}

ArrivalHeaderColumns::ArrivalHeaderColumns()
    : ZavoTableColumnCatalogue<ArrivalHeader>(
        {
            {QStringLiteral("code"), &ArrivalHeaderColumns::code},
            {QStringLiteral("deliveryDate"), &ArrivalHeaderColumns::deliveryDate},
            {QStringLiteral("orderReference"), [](QWidget *) { return orderReference(); }},
            {QStringLiteral("supplierCode"), [](QWidget *) { return supplierCode(); }},
            {QStringLiteral("supplierCompanyName"), [](QWidget *) { return supplierCompanyName(); }},
            {QStringLiteral("deliveryAddress1"), [](QWidget *) { return deliveryAddress1(); }},
            {QStringLiteral("deliveryCity"), [](QWidget *) { return deliveryCity(); }},
            {QStringLiteral("deliveryZipCode"), [](QWidget *) { return deliveryZipCode(); }},
            {QStringLiteral("invoice"), [](QWidget *) { return invoice(); }},
            {QStringLiteral("invoiceDate"), [](QWidget *) { return invoiceDate(); }},
            {QStringLiteral("totalHT"), [](QWidget *) { return totalHT(); }},
            {QStringLiteral("totalTTC"), [](QWidget *) { return totalTTC(); }},
            {QStringLiteral("invoiceTotalTTC"), [](QWidget *) { return invoiceTotalTTC(); }},
            {QStringLiteral("status"), &ArrivalHeaderColumns::status},
            {QStringLiteral("type"), &ArrivalHeaderColumns::type},
            {QStringLiteral("source"), &ArrivalHeaderColumns::source},
            {QStringLiteral("aiAnalysis"), &ArrivalHeaderColumns::aiAnalysis},
        },
        defaultNames())
{}

} // namespace zavo
