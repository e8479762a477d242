/*
 * Binds the arrival models to JSON: search filters, credit note and duplication requests, supplier
 * invoices, the invoice preview with its control parameters, and the accounting journal request.
 * It works in two passes, first describing the members and bases of the structs inside their
 * namespace, then attaching wire names and modes through the policy and codec macros, which build
 * on those descriptions. Large records are composed from smaller base structs, so a wire name set
 * on a base concerns the records that inherit it. The one ordinary function, at the end, fills a
 * journal request and replaces absent bounds with very wide ones.
 */
#include "models/arrival/arrival_filter.h"
#include "models/arrival/arrival_invoice.h"
#include "models/arrival/arrival_invoice_control_parameters.h"
#include "models/arrival/arrival_invoice_preview.h"
#include "models/arrival/arrival_requests.h"
#include "models/arrival/arrival_synthesis.h"
#include "models/json/codec.h"
#include "models/trade_document/document_filters_codec.h"
#include "models/trade_document/document_invoice_blocks_codec.h"
#include "models/trade_document/document_requests_codec.h"

namespace zavo {
// The second argument lists the bases and the third the struct's own members; a base or member
// left out compiles but stays unknown to code that walks the descriptors. ArrivalInvoiceDetail
// therefore has an empty member list on purpose: its content comes from its three bases, with the
// price columns in ArrivalInvoiceLinePrice. Likewise ArrivalInvoice names just headers and details
// itself, while the supplier columns arrive through ArrivalInvoiceSupplier. When a field is added
// to one of these structs, add it to the list of the struct that declares it, not to the derived
// one.
BOOST_DESCRIBE_STRUCT(ArrivalSearchCriteria,
                      (),
                      (search,
                       status,
                       source,
                       supplierCode,
                       product,
                       createDateFrom,
                       createDateTo,
                       deliveryDateFrom,
                       deliveryDateTo))
BOOST_DESCRIBE_STRUCT(
    ArrivalFilter,
    (SearchPaging, ArrivalSearchCriteria, DocumentAmountCriteria, DocumentInvoiceCriteria),
    (withAiAnalysis))
BOOST_DESCRIBE_STRUCT(
    ArrivalCreditNoteCreate,
    (),
    (supplierId, deliveryDate, documentLanguageIdentifier, creditNoteType, creditNoteReasonId, state))
BOOST_DESCRIBE_STRUCT(ArrivalDuplicateParameters,
                      (),
                      (headerId, supplierId, deliveryDate, targetStatus))
BOOST_DESCRIBE_STRUCT(ArrivalInvoiceHeader,
                      (InvoicedDocumentRow),
                      (type,
                       arrivalDate,
                       deliveryDate,
                       amount,
                       supplierFamilyId,
                       supplierFamilyCode,
                       supplierFamilyName,
                       deliveryRoundId,
                       deliveryRoundCode,
                       deliveryRoundName,
                       creditNoteType,
                       creditNoteReasonId,
                       creditNoteReasonCode,
                       creditNoteReasonName))
BOOST_DESCRIBE_STRUCT(ArrivalInvoiceLinePrice,
                      (),
                      (buyUnit,
                       buyUnitCode,
                       buyUnitName,
                       isFree,
                       price,
                       discount,
                       priceExcludingVatAndTax,
                       priceExcludingVatIncludingTax,
                       amountExcludingVat))
BOOST_DESCRIBE_STRUCT(ArrivalInvoiceDetail,
                      (DocumentInvoiceLineGoods,
                       ArrivalInvoiceLinePrice,
                       DocumentInvoiceLineAccounting),
                      ())
BOOST_DESCRIBE_STRUCT(ArrivalInvoiceSupplier,
                      (),
                      (paymentConditionId,
                       paymentConditionCode,
                       paymentConditionName,
                       dueDate,
                       supplierInvoice,
                       journalCode,
                       supplierId,
                       supplierCode,
                       supplierCompanyName,
                       supplierCommercialName,
                       supplierSiret,
                       supplierVatIntracom,
                       supplierTaxProfileId,
                       supplierTaxProfileCode,
                       supplierTaxProfileName,
                       supplierVatApplianceId,
                       supplierVatApplianceCode,
                       supplierVatApplianceName,
                       supplierAccountingChargeId,
                       supplierAccountingChargeCode,
                       supplierAccountingChargeName,
                       supplierAddress1,
                       supplierAddress2,
                       supplierAddress3,
                       supplierZipCode,
                       supplierCity,
                       supplierCountryId,
                       supplierCountryCode,
                       supplierCountryName))
BOOST_DESCRIBE_STRUCT(ArrivalInvoice,
                      (InvoiceNumbering, ArrivalInvoiceSupplier, InvoiceBankDetails, InvoiceTotals),
                      (headers, details))
BOOST_DESCRIBE_STRUCT(ArrivalInvoiceSearchCriteria, (), (search, type, supplierCode))
BOOST_DESCRIBE_STRUCT(ArrivalInvoiceFilter,
                      (SearchPagingWithSortMap, ArrivalInvoiceSearchCriteria, InvoiceSearchRanges),
                      (exported))
BOOST_DESCRIBE_STRUCT(ArrivalToInvoiceFilter, (), (supplierId, deliveryDateFrom, deliveryDateTo))
BOOST_DESCRIBE_STRUCT(ArrivalDeliveryNoteToInvoice,
                      (),
                      (id,
                       header,
                       headerChrono,
                       type,
                       status,
                       deliveryDate,
                       orderReference,
                       receptionInfo,
                       dueDate,
                       amountExcludingTax))
BOOST_DESCRIBE_STRUCT(ArrivalInvoicePreviewParameters, (), (deliveryNotesIds, invoiceDate))
BOOST_DESCRIBE_STRUCT(ArrivalInvoicePreviewBreakdown,
                      (),
                      (accountingNumberId,
                       accountingNumberCode,
                       accountingNumberName,
                       amount,
                       vatRateId,
                       vatRate,
                       vatAccountId,
                       vatAccountCode,
                       vatAccountName))
BOOST_DESCRIBE_STRUCT(ArrivalInvoicePreviewVat,
                      (),
                      (vatRateId,
                       vatRate,
                       accountingNumberId,
                       accountingNumberCode,
                       accountingNumberName,
                       vatBase,
                       vatAmount))
BOOST_DESCRIBE_STRUCT(ArrivalInvoicePreview,
                      (),
                      (deliveryNotesCount,
                       amountExcludingTax,
                       vatAmount,
                       amountDeposit,
                       amount,
                       dueDate,
                       paymentConditionCode,
                       paymentConditionName,
                       nextInvoiceNumber,
                       accountingBreakdowns,
                       vatBreakdowns))
BOOST_DESCRIBE_STRUCT(ArrivalInvoiceBreakdownLine, (), (accountingNumberId, amount))
BOOST_DESCRIBE_STRUCT(ArrivalInvoiceVatLine, (), (vatRateId, accountingNumberId, vatBase, vatAmount))
BOOST_DESCRIBE_STRUCT(ArrivalInvoiceControlParameters,
                      (),
                      (deliveryNotesIds,
                       invoiceDate,
                       dueDate,
                       supplierInvoice,
                       manuallyModified,
                       accountingBreakdowns,
                       vatBreakdowns))
BOOST_DESCRIBE_STRUCT(ArrivalJournalParameters,
                      (),
                      (dateFrom, dateTo, supplierCodeFrom, supplierCodeTo, exported))
} // namespace zavo

// Structs that serve here as bases, such as ArrivalSearchCriteria, get a policy, and the records
// built from them get a codec. Wire names are not uniform, so copy them exactly: the creation
// dates start with an underscore ("_create_date_from"), the delivery dates do not
// ("delivery_date_from"). An on(Default, ...) entry singles out members from the mode that
// all(Truncate) sets for the record, and it may name an inherited member, as ArrivalInvoiceDetail
// does with isFree. The two credit note requests made from a sale or an invoice go through a
// shared macro and have no description above.
ZAVO_JSON_POLICY(zavo::ArrivalSearchCriteria,
                 on(key("supplier_code"), &ArrivalSearchCriteria::supplierCode),
                 on(key("_create_date_from"), &ArrivalSearchCriteria::createDateFrom),
                 on(key("_create_date_to"), &ArrivalSearchCriteria::createDateTo),
                 on(key("delivery_date_from"), &ArrivalSearchCriteria::deliveryDateFrom),
                 on(key("delivery_date_to"), &ArrivalSearchCriteria::deliveryDateTo))
ZAVO_JSON_FILTER_CODEC(zavo::ArrivalFilter,
                       all(Truncate),
                       on(Default | key("with_ai_analysis"), &ArrivalFilter::withAiAnalysis))
ZAVO_JSON_CODEC(zavo::ArrivalCreditNoteCreate, all(Truncate))
ZAVO_DOCUMENT_CREDIT_NOTE_REQUESTS(ArrivalNewCreditNoteFromSale, ArrivalNewCreditNoteFromInvoice)
ZAVO_JSON_CODEC(zavo::ArrivalDuplicateParameters, all(Truncate))
ZAVO_JSON_CODEC(zavo::ArrivalInvoiceHeader, all(Truncate))
ZAVO_JSON_POLICY(zavo::ArrivalInvoiceLinePrice)
ZAVO_JSON_CODEC(zavo::ArrivalInvoiceDetail,
                all(Truncate),
                on(Default,
                   &ArrivalInvoiceDetail::isFree,
                   &ArrivalInvoiceDetail::priceExcludingVatIncludingTax))
ZAVO_JSON_POLICY(zavo::ArrivalInvoiceSupplier)
ZAVO_JSON_POLICY(zavo::ArrivalInvoiceSearchCriteria,
                 on(key("supplier_code"), &ArrivalInvoiceSearchCriteria::supplierCode))
ZAVO_JSON_CODEC(zavo::ArrivalInvoice, all(Truncate))
ZAVO_JSON_FILTER_CODEC(zavo::ArrivalInvoiceFilter, all(Truncate))
ZAVO_JSON_CODEC(zavo::ArrivalToInvoiceFilter,
                all(Truncate),
                on(key("supplier_id"), &ArrivalToInvoiceFilter::supplierId),
                on(key("delivery_date_from"), &ArrivalToInvoiceFilter::deliveryDateFrom),
                on(key("delivery_date_to"), &ArrivalToInvoiceFilter::deliveryDateTo))
ZAVO_JSON_CODEC(zavo::ArrivalDeliveryNoteToInvoice,
                all(Truncate),
                on(Default,
                   &ArrivalDeliveryNoteToInvoice::orderReference,
                   &ArrivalDeliveryNoteToInvoice::receptionInfo))
ZAVO_JSON_CODEC(zavo::ArrivalInvoicePreviewParameters, all(Truncate))
ZAVO_JSON_CODEC(zavo::ArrivalInvoicePreviewBreakdown,
                all(Truncate),
                on(Default,
                   &ArrivalInvoicePreviewBreakdown::accountingNumberCode,
                   &ArrivalInvoicePreviewBreakdown::accountingNumberName,
                   &ArrivalInvoicePreviewBreakdown::vatRateId,
                   &ArrivalInvoicePreviewBreakdown::vatRate,
                   &ArrivalInvoicePreviewBreakdown::vatAccountId,
                   &ArrivalInvoicePreviewBreakdown::vatAccountCode,
                   &ArrivalInvoicePreviewBreakdown::vatAccountName))
ZAVO_JSON_CODEC(zavo::ArrivalInvoicePreviewVat,
                all(Truncate),
                on(Default,
                   &ArrivalInvoicePreviewVat::accountingNumberCode,
                   &ArrivalInvoicePreviewVat::accountingNumberName))
ZAVO_JSON_CODEC(zavo::ArrivalInvoicePreview,
                all(Truncate),
                on(Default,
                   &ArrivalInvoicePreview::paymentConditionCode,
                   &ArrivalInvoicePreview::paymentConditionName))
ZAVO_JSON_CODEC(zavo::ArrivalInvoiceBreakdownLine, all(Truncate))
ZAVO_JSON_CODEC(zavo::ArrivalInvoiceVatLine, all(Truncate))
ZAVO_JSON_CODEC(zavo::ArrivalInvoiceControlParameters, all(Truncate))
ZAVO_JSON_CODEC(zavo::ArrivalJournalParameters)

namespace zavo {

// Builds the journal request so that both dates and both supplier codes are filled even when the
// caller has no limits to give. Each bound is defaulted on its own, so a caller may set one end
// and leave the other open. The bounds are not compared with each other: a start later than the
// end, or a first code above the last, goes into the request as given.
ArrivalJournalParameters ArrivalJournalParameters::create(const std::optional<ZavoDateTime> &dateFrom,
                                                          const std::optional<ZavoDateTime> &dateTo,
                                                          const QString &supplierCodeFrom,
                                                          const QString &supplierCodeTo,
                                                          std::optional<bool> exported)
{
    // 24 × 60 × 60 × 1,000,000 microseconds. The 64-bit type is needed here and in the product
    // below, since one day in microseconds already exceeds a 32-bit integer.
    constexpr qint64 kMicrosPerDay = 86'400'000'000LL;
    ArrivalJournalParameters body;
    // Without a start date the range begins on the first day of year 1, which in practice means no
    // lower limit.
    body.dateFrom = dateFrom ? *dateFrom : ZavoDateTime::local(1, 1, 1);
    // A given end date is used exactly as passed, with its time of day; it is not extended to the
    // end of that day.
    if (dateTo) {
        body.dateTo = *dateTo;
    } else {
        // The open end is relative to the moment of the call, so two requests built without an end
        // date differ in dateTo. Code that compares or caches such requests has to allow for that.
        const ZavoDateTime now = ZavoDateTime::currentLocal();
        // 3650 days is ten years less the leap days: from 1 March 2021 it reaches 27 February
        // 2031. Entries dated beyond that need an explicit end date. The sum is made on the raw
        // microseconds of a local time and turned back with the local constructor, so both steps
        // must keep using the same kind of time.
        body.dateTo = ZavoDateTime::fromLocalMicros(now.rawMicros() + 3650 * kMicrosPerDay);
    }
    // Trimming serves the emptiness test alone. A code of blanks counts as missing and becomes
    // "0", but a code such as " 42 " is passed on with its spaces.
    body.supplierCodeFrom = supplierCodeFrom.trimmed().isEmpty() ? QStringLiteral("0")
                                                                 : supplierCodeFrom;
    // Same rule for the upper code, with a run of z as the open end. These defaults are text, not
    // numbers, and they form a wide range only where codes are compared as text and sort between
    // "0" and that run.
    body.supplierCodeTo = supplierCodeTo.trimmed().isEmpty() ? QStringLiteral("zzzzzzzzzzzzzzz")
                                                             : supplierCodeTo;
    // Unlike the bounds, this one gets no default: an absent value stays absent in the request,
    // distinct from both true and false.
    body.exported = exported;
    return body;
}

} // namespace zavo
