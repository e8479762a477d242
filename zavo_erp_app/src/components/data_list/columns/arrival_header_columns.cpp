/*
 * Defines the purchase document header columns by handing keys, labels and fields to the shared
 * DocumentHeaderColumnSet builders. Only the supplier columns and the total before tax are
 * specified in detail here; the rest pass little more than a key. The constructor then registers
 * each factory under its setting name, along with the default selection. The column key and the
 * setting name are separate identifiers, and a new column needs both.
 */
#include "components/data_list/columns/arrival_header_columns.h"

#include "components/data_list/columns/document_header_columns.h"

namespace zavo {

namespace {

using ArrivalHeaderColumn = ArrivalHeaderColumns::Column;
using ArrivalColumnSet = DocumentHeaderColumnSet<ArrivalHeader>;

// Puts the common prefix before a column key, so "code" becomes "arr_hdr-code". The name is read
// as Latin-1, so keep it to plain ASCII.
QString arrHdr(const char *name)
{
    return QStringLiteral("arr_hdr-") + QString::fromLatin1(name);
}

} // namespace

// Computes the figure from the three stored totals instead of reading a stored one. A total of 120
// with 20 of VAT and a deposit of 5 gives 95. A header with VAT but no total gives a negative
// result, since the missing total counts as 0.
double ArrivalHeaderColumns::amountExcludingTax(const ArrivalHeader &header)
{
    return header.totalAmount.value_or(0.0) - header.totalAmountVat.value_or(0.0)
           - header.totalAmountDeposit.value_or(0.0);
}

ArrivalHeaderColumn ArrivalHeaderColumns::code(QWidget *context)
{
    return ArrivalColumnSet::code(arrHdr("code"), context);
}

ArrivalHeaderColumn ArrivalHeaderColumns::deliveryDate(QWidget *context)
{
    return ArrivalColumnSet::deliveryDate(arrHdr("delivery_date"), context);
}

ArrivalHeaderColumn ArrivalHeaderColumns::orderReference()
{
    // The second argument is left unset here, while invoice() passes a small size and leaves its
    // last argument unset.
    return ArrivalColumnSet::orderReference(arrHdr("order_reference"), std::nullopt);
}

// Uses the generic text builder, to which the field is given as a pointer to member. The key, the
// label and the "supplier_code" argument are independent strings, so changing one does not change
// the others.
ArrivalHeaderColumn ArrivalHeaderColumns::supplierCode()
{
    return ArrivalColumnSet::text(arrHdr("supplier_code"),
                                  "Code Fournisseur",
                                  ZavoColumnSize::small,
                                  "supplier_code",
                                  &ArrivalHeader::supplierCode);
}

ArrivalHeaderColumn ArrivalHeaderColumns::supplierCompanyName()
{
    return ArrivalColumnSet::text(arrHdr("supplier_company_name"),
                                  "Nom Fournisseur",
                                  ZavoColumnSize::small,
                                  "supplier_company_name",
                                  &ArrivalHeader::supplierCompanyName);
}

ArrivalHeaderColumn ArrivalHeaderColumns::deliveryAddress1()
{
    return ArrivalColumnSet::deliveryAddress1(arrHdr("delivery_address1"));
}

ArrivalHeaderColumn ArrivalHeaderColumns::deliveryCity()
{
    return ArrivalColumnSet::deliveryCity(arrHdr("delivery_city"));
}

ArrivalHeaderColumn ArrivalHeaderColumns::deliveryZipCode()
{
    return ArrivalColumnSet::deliveryZipCode(arrHdr("delivery_zipcode"));
}

// The invoice columns use the same prefix and shared builders as the delivery ones, but none of
// them is in the default selection.
ArrivalHeaderColumn ArrivalHeaderColumns::invoice()
{
    return ArrivalColumnSet::invoice(arrHdr("invoice"), ZavoColumnSize::small, std::nullopt);
}

ArrivalHeaderColumn ArrivalHeaderColumns::invoiceDate()
{
    return ArrivalColumnSet::invoiceDate(arrHdr("invoice_date"));
}

// Needs a function rather than a field pointer, because the amount is derived from several fields
// of the header.
ArrivalHeaderColumn ArrivalHeaderColumns::totalHT()
{
    return ArrivalColumnSet::amount(arrHdr("total_ht"),
                                    "Total HT",
                                    "total_amount_ht",
                                    [](const ArrivalHeader &header) -> std::optional<double> {
                                        // The optional always holds a value, so a header without
                                        // any totals yields 0.0 and not nullopt.
                                        return amountExcludingTax(header);
                                    });
}

// Unlike totalHT, the label and the source of the amount are left to the shared builder; only the
// key is chosen here.
ArrivalHeaderColumn ArrivalHeaderColumns::totalTTC()
{
    return ArrivalColumnSet::totalTTC(arrHdr("total_ttc"));
}

ArrivalHeaderColumn ArrivalHeaderColumns::invoiceTotalTTC()
{
    return ArrivalColumnSet::invoiceTotalTTC(arrHdr("invoice_total_ttc"));
}

// The factories from here down pass the widget on to the shared builder, so they can be registered
// without a wrapping lambda.
ArrivalHeaderColumn ArrivalHeaderColumns::status(QWidget *context)
{
    return ArrivalColumnSet::status(arrHdr("status"), context);
}

ArrivalHeaderColumn ArrivalHeaderColumns::type(QWidget *context)
{
    // This one key was named with the long prefix; saved settings hold names, not keys.
    return ArrivalColumnSet::type(QStringLiteral("arrival_hdr-type"), context);
}

ArrivalHeaderColumn ArrivalHeaderColumns::source(QWidget *context)
{
    return ArrivalColumnSet::source(arrHdr("source"), context);
}

ArrivalHeaderColumn ArrivalHeaderColumns::aiAnalysis(QWidget *context)
{
    return ArrivalColumnSet::aiAnalysis(arrHdr("ai_analysis"), context);
}

// Nine of the seventeen registered columns, in their default order. No amount or invoice column is
// among them. Each string must match a name registered in the constructor exactly, including case.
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

// Maps setting names to factories. The lambdas adapt the factories that take no widget to the
// common signature. Factories run only when called through the map, so no widget is needed to
// construct the catalogue. defaultNames() is static, so it can be called while the base class is
// still being initialised.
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
