/*
 * Binds the sales requests, filters, invoices and statements to JSON and converts sales enums from
 * codes and to text. The structs are first described to Boost.Describe, then the policy and codec
 * macros refer to those fields to set how they are read and which key they use. The codec for a
 * nested page stands before both, because a template specialization has to be declared before
 * anything instantiates it. The enum functions at the end share two helpers: one turns an optional
 * code into an enumerator with a fallback, the other looks up the display text in the enum's code
 * table.
 */
#include "models/common/zavo_list_json.h"
#include "models/json/codec.h"
#include "models/sale/sale_enums.h"
#include "models/sale/sale_filters.h"
#include "models/sale/sale_invoice.h"
#include "models/sale/sale_invoice_statement.h"
#include "models/sale/sale_requests.h"
#include "models/sale/sale_synthesis.h"
#include "models/trade_document/document_filters_codec.h"
#include "models/trade_document/document_invoice_blocks_codec.h"
#include "models/trade_document/document_requests_codec.h"

namespace zavo::json {
// A page nested in a record (the statement answer carries one).
template<class T>
struct ValueCodec<ZavoList<T>>
{
    // The options of the field that holds the page are left unnamed and unused, so a policy set on
    // that field does not reach the elements through here. J is a template parameter so that the
    // same code accepts more than one nlohmann JSON type.
    template<class J>
    static void read(const J &j, ZavoList<T> &out, const Opt &)
    {
        // A page has to be a JSON object; a bare array of elements, a null or a scalar is reported
        // here, before readZavoList gets to see it.
        if (!j.is_object())
            detail::failType("an object", j);
        // The conversion gives readZavoList a plain nlohmann::json whatever J is, at the price of
        // copying the whole page. Keep the parentheses: with braces, nlohmann may take the value
        // as an initializer list and wrap it in a one-element array.
        out = readZavoList<T>(nlohmann::json(j));
    }
    // Returns ordered_json, which keeps keys in the order they were inserted, where plain
    // nlohmann::json would sort them.
    static nlohmann::ordered_json write(const ZavoList<T> &v, const Opt &)
    {
        // The lambda supplies the encoding of one element, so writeZavoList handles the page
        // around it while T goes through its own codec, without the options of the enclosing
        // field.
        return writeZavoList(v, [](const T &element) { return encode<T>(element); });
    }
};
} // namespace zavo::json

namespace zavo {
// Boost.Describe finds these descriptions by argument-dependent lookup, so they have to stand in
// the namespace of the structs. The second argument lists the direct bases and the third only the
// struct's own members: SaleInvoiceDetail adds none and gets its fields wholly from three bases. A
// new field has to be added to its list here, since reflection cannot see a member that is left
// out.
BOOST_DESCRIBE_STRUCT(SaleDuplicateParameters,
                      (),
                      (headerId, customerId, deliveryDate, targetStatus))
BOOST_DESCRIBE_STRUCT(SaleChangeCustomerParameters,
                      (),
                      (headerId, newCustomerId, desiredDeliveryDate, keepDeliveryAddress))
BOOST_DESCRIBE_STRUCT(
    SaleCreditNoteCreate,
    (),
    (customerId, deliveryDate, documentLanguageIdentifier, creditNoteType, creditNoteReasonId, state))
BOOST_DESCRIBE_STRUCT(SaleInvoiceParameters, (), (deliveryNotesIds, invoiceDate, customerCode))
BOOST_DESCRIBE_STRUCT(SaleJournalParameters,
                      (),
                      (dateFrom, dateTo, customerCodeFrom, customerCodeTo, exported))
BOOST_DESCRIBE_STRUCT(SaleMassPreparationParameters, (), (date, groupingMode))
BOOST_DESCRIBE_STRUCT(SaleHistory,
                      (),
                      (customerId,
                       productId,
                       supplierCode,
                       sellUnitName,
                       header,
                       deliveryDate,
                       box,
                       unit,
                       weight,
                       priceExcludingTax,
                       amountExcludingTax))
BOOST_DESCRIBE_STRUCT(SaleInvoiceHeader,
                      (InvoicedDocumentRow),
                      (deliveryDate,
                       amount,
                       representativeId,
                       representativeCode,
                       representativeName,
                       discount,
                       createdById,
                       createdByUsername,
                       orderReference,
                       customerFamilyId,
                       customerFamilyCode,
                       customerFamilyName,
                       deliveryRoundId,
                       deliveryRoundCode,
                       deliveryRoundName,
                       creditNoteType,
                       creditNoteReasonId,
                       creditNoteReasonCode,
                       creditNoteReasonName))
BOOST_DESCRIBE_STRUCT(SaleInvoiceLinePrice,
                      (),
                      (sellUnit,
                       sellUnitCode,
                       sellUnitName,
                       isFree,
                       price,
                       discount,
                       totalLineFees,
                       totalHeaderFees,
                       priceExcludingTax,
                       amountExcludingTax))
BOOST_DESCRIBE_STRUCT(SaleInvoiceDetail,
                      (DocumentInvoiceLineGoods,
                       SaleInvoiceLinePrice,
                       DocumentInvoiceLineAccounting),
                      ())
BOOST_DESCRIBE_STRUCT(SaleInvoiceCustomer,
                      (),
                      (type,
                       paymentConditionId,
                       paymentConditionCode,
                       paymentConditionName,
                       dueDate,
                       customerInvoice,
                       journalCode,
                       customerId,
                       customerCode,
                       customerCompanyName,
                       customerCommercialName,
                       customerSiret,
                       customerVatIntracom,
                       customerTaxProfileId,
                       customerTaxProfileCode,
                       customerTaxProfileName,
                       customerVatApplianceId,
                       customerVatApplianceCode,
                       customerVatApplianceName,
                       customerAccountingChargeId,
                       customerAccountingChargeCode,
                       customerAccountingChargeName,
                       customerAddress1,
                       customerAddress2,
                       customerAddress3,
                       customerZipCode,
                       customerCity,
                       customerCountryId,
                       customerCountryCode,
                       customerCountryName))
BOOST_DESCRIBE_STRUCT(SaleInvoiceDelivery,
                      (),
                      (deliveryName,
                       deliveryAddress1,
                       deliveryAddress2,
                       deliveryAddress3,
                       deliveryZipCode,
                       deliveryCity,
                       deliveryCountryId,
                       deliveryCountryCode,
                       deliveryCountryName))
BOOST_DESCRIBE_STRUCT(
    SaleInvoice,
    (InvoiceNumbering, SaleInvoiceCustomer, InvoiceBankDetails, SaleInvoiceDelivery, InvoiceTotals),
    (headers, details))
BOOST_DESCRIBE_STRUCT(SaleSearchCriteria,
                      (),
                      (search,
                       status,
                       statusOrigin,
                       source,
                       product,
                       createDateFrom,
                       createDateTo,
                       customerCode,
                       customerFamilyCode,
                       customerBillingPeriodCode,
                       deliveryDate,
                       deliveryDateFrom,
                       deliveryDateTo,
                       deliveryRoundCode,
                       deliveryRoundCodes))
BOOST_DESCRIBE_STRUCT(SaleSearchSegments, (), (segment))
BOOST_DESCRIBE_STRUCT(SaleFilter,
                      (SearchPaging,
                       SaleSearchCriteria,
                       DocumentAmountCriteria,
                       SaleSearchSegments,
                       DocumentInvoiceCriteria),
                      (deliveryRoundInstanceId,
                       withAiAnalysis,
                       quoteAlreadyEdited,
                       orderAlreadyEdited,
                       pickingNoteAlreadyEdited,
                       deliveryNoteAlreadyEdited,
                       invoiceAlreadyEdited))
BOOST_DESCRIBE_STRUCT(SaleDetailFilter,
                      (SearchPaging),
                      (search,
                       headerId,
                       customerId,
                       productId,
                       productCode,
                       parentId,
                       workshopId,
                       deliveryRoundId,
                       status,
                       deliveryDateFrom,
                       deliveryDateTo,
                       preparationPinsExported))
BOOST_DESCRIBE_STRUCT(SaleInvoiceSearchCriteria, (), (search, type, customerCode))
BOOST_DESCRIBE_STRUCT(SaleInvoiceFilters,
                      (SearchPaging, SaleInvoiceSearchCriteria, InvoiceSearchRanges),
                      ())
BOOST_DESCRIBE_STRUCT(SaleInvoiceStatement,
                      (),
                      (customerId,
                       code,
                       companyName,
                       commercialName,
                       statementEmail,
                       amountExcludingTax,
                       vatAmount,
                       amount))
BOOST_DESCRIBE_STRUCT(SaleInvoiceStatementList,
                      (),
                      (statements, totalAmountExcludingTax, totalVatAmount, totalAmount))
BOOST_DESCRIBE_STRUCT(SaleInvoiceStatementFilters,
                      (SearchPaging),
                      (invoiceDateFrom, invoiceDateTo, search, billingPeriods, statementPeriods))
} // namespace zavo

// The policies take their field pointers from the descriptions above. Where a struct is a base of
// another record, such as SaleInvoiceCustomer, it gets a policy macro, and the codec macro goes to
// the record built from it. In the filters, key(...) gives the JSON name of a field:
// deliveryRoundCodes travels as "delivery_round_codes", and the creation dates keep a leading
// underscore, as in "_create_date_from". Flags and a key can be joined with |, as withAiAnalysis
// does.
ZAVO_JSON_CODEC(zavo::SaleDuplicateParameters, all(Truncate))
ZAVO_JSON_CODEC(zavo::SaleChangeCustomerParameters, all(Truncate))
ZAVO_JSON_CODEC(zavo::SaleCreditNoteCreate, all(Truncate))
ZAVO_DOCUMENT_CREDIT_NOTE_REQUESTS(SaleNewCreditNoteFromSale, SaleNewCreditNoteFromInvoice)
ZAVO_JSON_CODEC(zavo::SaleInvoiceParameters, all(Truncate))
ZAVO_JSON_CODEC(zavo::SaleJournalParameters)
ZAVO_JSON_CODEC(zavo::SaleMassPreparationParameters)
ZAVO_JSON_CODEC(zavo::SaleHistory,
                all(Truncate),
                on(Default, &SaleHistory::sellUnitName, &SaleHistory::amountExcludingTax))
// A delivery note billed by an invoice has no credit-note reason.
ZAVO_JSON_CODEC(zavo::SaleInvoiceHeader,
                all(Truncate),
                on(Default,
                   &SaleInvoiceHeader::creditNoteReasonCode,
                   &SaleInvoiceHeader::creditNoteReasonName))
ZAVO_JSON_POLICY(zavo::SaleInvoiceLinePrice)
ZAVO_JSON_CODEC(zavo::SaleInvoiceDetail, all(Truncate), on(Default, &SaleInvoiceDetail::isFree))
// Customers without address lines or bank details are common: those texts
// read "" when null instead of failing the invoice and its whole page.
ZAVO_JSON_POLICY(zavo::SaleInvoiceCustomer)
ZAVO_JSON_POLICY(zavo::SaleInvoiceDelivery)
ZAVO_JSON_CODEC(zavo::SaleInvoice,
                all(Truncate),
                on(Default,
                   &SaleInvoice::customerAddress1,
                   &SaleInvoice::customerAddress2,
                   &SaleInvoice::customerAddress3,
                   &SaleInvoice::customerZipCode,
                   &SaleInvoice::customerCity,
                   &SaleInvoice::bank,
                   &SaleInvoice::bankCounter,
                   &SaleInvoice::bankAccount,
                   &SaleInvoice::bankKey,
                   &SaleInvoice::bankIban,
                   &SaleInvoice::bankBic,
                   &SaleInvoice::bankDomiciliation1,
                   &SaleInvoice::bankDomiciliation2))
ZAVO_JSON_FILTER_CODEC(
    zavo::SaleFilter,
    all(Truncate),
    on(key("status_origin"), &SaleFilter::statusOrigin),
    on(key("_create_date_from"), &SaleFilter::createDateFrom),
    on(key("_create_date_to"), &SaleFilter::createDateTo),
    on(key("customer_code"), &SaleFilter::customerCode),
    on(key("customer_family_code"), &SaleFilter::customerFamilyCode),
    on(key("customer_billing_period_code"), &SaleFilter::customerBillingPeriodCode),
    on(key("delivery_date"), &SaleFilter::deliveryDate),
    on(key("delivery_date_from"), &SaleFilter::deliveryDateFrom),
    on(key("delivery_date_to"), &SaleFilter::deliveryDateTo),
    on(key("delivery_round_code"), &SaleFilter::deliveryRoundCode),
    on(key("delivery_round_codes"), &SaleFilter::deliveryRoundCodes),
    on(key("delivery_round_instance_id"), &SaleFilter::deliveryRoundInstanceId),
    on(Default | key("with_ai_analysis"), &SaleFilter::withAiAnalysis),
    on(key("quote_already_edited"), &SaleFilter::quoteAlreadyEdited),
    on(key("order_already_edited"), &SaleFilter::orderAlreadyEdited),
    on(key("picking_note_already_edited"), &SaleFilter::pickingNoteAlreadyEdited),
    on(key("delivery_note_already_edited"), &SaleFilter::deliveryNoteAlreadyEdited),
    on(key("invoice_already_edited"), &SaleFilter::invoiceAlreadyEdited))
ZAVO_JSON_FILTER_CODEC(zavo::SaleDetailFilter, all(Truncate))
ZAVO_JSON_POLICY(zavo::SaleInvoiceSearchCriteria,
                 on(key("customer_code"), &SaleInvoiceSearchCriteria::customerCode))
ZAVO_JSON_FILTER_CODEC(zavo::SaleInvoiceFilters, all(Truncate))
ZAVO_JSON_CODEC(zavo::SaleInvoiceStatement,
                all(Truncate),
                on(Default,
                   &SaleInvoiceStatement::code,
                   &SaleInvoiceStatement::companyName,
                   &SaleInvoiceStatement::commercialName,
                   &SaleInvoiceStatement::amountExcludingTax,
                   &SaleInvoiceStatement::vatAmount,
                   &SaleInvoiceStatement::amount))
ZAVO_JSON_CODEC(zavo::SaleInvoiceStatementList,
                on(Default,
                   &SaleInvoiceStatementList::totalAmountExcludingTax,
                   &SaleInvoiceStatementList::totalVatAmount,
                   &SaleInvoiceStatementList::totalAmount))
ZAVO_JSON_FILTER_CODEC(zavo::SaleInvoiceStatementFilters,
                       all(Truncate),
                       on(key("invoice_date_from"), &SaleInvoiceStatementFilters::invoiceDateFrom),
                       on(key("invoice_date_to"), &SaleInvoiceStatementFilters::invoiceDateTo),
                       on(key("billing_periods"), &SaleInvoiceStatementFilters::billingPeriods),
                       on(key("statement_periods"), &SaleInvoiceStatementFilters::statementPeriods))

namespace zavo {

namespace {
// Reads an optional code into an enumerator and cannot fail: a null code and a code that
// enumFromCode does not recognise both end in the fallback. The caller cannot tell these two cases
// apart, nor either of them from the fallback's own code.
template<class E>
E fromCodeOr(const std::optional<QString> &code, E fallback)
{
    // Has to come first, since the code is dereferenced below and an empty optional must not be.
    if (!code)
        return fallback;
    // toStdString() yields UTF-8. enumFromCode answers with an optional, so value_or covers the
    // unknown code without a second test.
    return json::enumFromCode<E>(code->toStdString()).value_or(fallback);
}

// Builds the text "EnumName.label" by scanning the same kind of code table that belongs to the
// enum's JSON codes. With enumName "OrderStatusEnum" and an entry labelled "abc", the result is
// "OrderStatusEnum.abc". The enum's name is passed in because C++ offers no way here to derive it
// from E.
template<class E>
QString constantText(const char *enumName, E value)
{
    // A linear search in which the first entry with an equal value wins. The label is converted
    // with its explicit length, so it does not need a terminating zero.
    for (const auto &entry : json::EnumCodes<E>::table)
        if (entry.value == value)
            return QLatin1String(enumName) + QLatin1Char('.')
                   + QString::fromUtf8(entry.labelKey.data(), qsizetype(entry.labelKey.size()));
    // Reached when the table has no entry for the value, for example after a cast from an unlisted
    // integer; the result is then the bare enum name, without a dot.
    return QLatin1String(enumName);
}
} // namespace

// A null or unknown code counts as no substitution, so a line with a code this client does not
// know still loads.
SaleLotSubstitutionEnum saleLotSubstitutionFromValue(const std::optional<QString> &code)
{
    return fromCodeOr(code, SaleLotSubstitutionEnum::none);
}

// A null or unknown code gives the normal seizure type.
SaleSeizureTypeEnum saleSeizureTypeFromValue(const std::optional<QString> &code)
{
    return fromCodeOr(code, SaleSeizureTypeEnum::normal);
}

// A null or unknown code gives pmps, so a caller receives a usable cost base in every case.
SaleMarginCostBase saleMarginCostBaseFromCode(const std::optional<QString> &code)
{
    return fromCodeOr(code, SaleMarginCostBase::pmps);
}

// Unlike the three conversions above, this one has no fallback: a null code and an unknown code
// both give null, and the caller has to handle the absence of a type.
std::optional<OrderCreditNoteTypeEnum> orderCreditNoteTypeFromCode(const std::optional<QString> &code)
{
    // Guards the dereference below; an absent code stays absent.
    if (!code)
        return std::nullopt;
    // The optional from enumFromCode is passed on as it is, so an unknown code comes out as null
    // instead of being replaced by a type.
    return json::enumFromCode<OrderCreditNoteTypeEnum>(code->toStdString());
}

// The part after the dot is the labelKey of the table entry, so changing a label in the table
// changes this text as well. The three overloads that follow work the same way.
QString toString(OrderStatusEnum value)
{
    return constantText("OrderStatusEnum", value);
}
QString toString(OrderCreditNoteTypeEnum value)
{
    return constantText("OrderCreditNoteTypeEnum", value);
}
QString toString(SaleLotSubstitutionEnum value)
{
    return constantText("SaleLotSubstitutionEnum", value);
}
QString toString(SaleSeizureTypeEnum value)
{
    return constantText("SaleSeizureTypeEnum", value);
}
// Takes its text from a local list instead of the code table, so a change to the table's labels
// does not reach it.
QString toString(SaleMarginCostBase value)
{
    // The array is indexed by the enumerator's integer value, so its order has to follow the enum
    // declaration and the value has to lie between 0 and 3. Index 1, for example, gives
    // "SaleMarginCostBase.pmps". An enumerator that is added or moved needs the same change here,
    // because nothing checks the index.
    static const char *const names[] = {"pmpa", "pmps", "prixRevient", "tarifBase"};
    return QStringLiteral("SaleMarginCostBase.") + QLatin1String(names[int(value)]);
}

// Maps the grouping mode to an upper-case code by an explicit switch, independent of the enum's
// JSON code table and its labels.
QString printSaleDetailGroupingModeCode(PrintSaleDetailGroupingModeEnum value)
{
    // There is no default branch, which lets compilers that check switches warn when a new
    // enumerator is not handled.
    switch (value) {
    case PrintSaleDetailGroupingModeEnum::category:
        return QStringLiteral("CATEGORY");
    case PrintSaleDetailGroupingModeEnum::family:
        return QStringLiteral("FAMILY");
    // Leaves the switch for the return below, which thereby serves both this mode and a value
    // outside the enumerators.
    case PrintSaleDetailGroupingModeEnum::workshop:
        break;
    }
    // Standing after the switch, this return makes sure that every path yields a code; a mode
    // added without its own case would also print as "WORKSHOP".
    return QStringLiteral("WORKSHOP");
}

} // namespace zavo
